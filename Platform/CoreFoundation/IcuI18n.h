#pragma once
// ICU's internationalisation library (collation, time zones), opened on the first call that
// needs it rather than by the dynamic loader at start: a text program that never collates or
// asks for a zone starts without mapping and relocating it. Private to Platform/.

#include <unicode/timezone.h>
#include <unicode/ucol.h>

#include <memory>

namespace qvplat {

// The entry points the platform calls, resolved once from the library ICU's headers name.
struct IcuI18n {
    decltype(&ucol_open) openCollator = nullptr;
    decltype(&ucol_close) closeCollator = nullptr;
    decltype(&ucol_setAttribute) setCollatorAttribute = nullptr;
    decltype(&ucol_strcoll) collate = nullptr;
    icu::TimeZone* (*detectHostTimeZone)() = nullptr;
    icu::TimeZone* (*createTimeZone)(const icu::UnicodeString& id) = nullptr;

    // Opens the library on the first call. ICU is as much a requirement as when the loader
    // mapped it: without it the process ends, saying what is missing.
    static const IcuI18n& the();
};

// A collator opened through IcuI18n, closed through it.
struct CollatorCloser {
    void operator()(UCollator* collator) const { IcuI18n::the().closeCollator(collator); }
};
using OwnedCollator = std::unique_ptr<UCollator, CollatorCloser>;

}  // namespace qvplat
