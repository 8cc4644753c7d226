#pragma once
// ICU's internationalisation library (collation, time zones), opened on the first call that
// needs it rather than by the dynamic loader at start: a text program that never collates or
// asks for a zone starts without mapping and relocating it. Private to Platform/.

#include <unicode/ucal.h>
#include <unicode/ucol.h>

#include <memory>

namespace qvplat {

// The entry points the platform calls, resolved once from the library ICU's headers name.
struct IcuI18n {
    decltype(&ucol_open) openCollator = nullptr;
    decltype(&ucol_close) closeCollator = nullptr;
    decltype(&ucol_setAttribute) setCollatorAttribute = nullptr;
    decltype(&ucol_strcoll) collate = nullptr;
    decltype(&ucal_getHostTimeZone) hostZoneID = nullptr;
    decltype(&ucal_open) openCalendar = nullptr;
    decltype(&ucal_close) closeCalendar = nullptr;
    decltype(&ucal_getTimeZoneID) zoneID = nullptr;
    decltype(&ucal_setMillis) setMillis = nullptr;
    decltype(&ucal_get) field = nullptr;
    decltype(&ucal_equivalentTo) equivalent = nullptr;

    // Opens the library on the first call. ICU is as much a requirement as when the loader
    // mapped it: without it the process ends, saying what is missing.
    static const IcuI18n& the();
};

// A collator opened through IcuI18n, closed through it.
struct CollatorCloser {
    void operator()(UCollator* collator) const { IcuI18n::the().closeCollator(collator); }
};
using OwnedCollator = std::unique_ptr<UCollator, CollatorCloser>;

struct CalendarCloser {
    void operator()(UCalendar* calendar) const { IcuI18n::the().closeCalendar(calendar); }
};
using OwnedCalendar = std::unique_ptr<UCalendar, CalendarCloser>;

}  // namespace qvplat
