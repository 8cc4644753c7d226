#include "Tools/qvtext/WidthFilter.h"

#include <cstring>

#include "QV_Lib/Strings/QV_Zenkaku.h"

namespace qvtext {

namespace {

using Conversion = int (*)(const char*, std::string&, int, long*, long*);

Conversion conversionFor(WidthForm form) {
    switch (form) {
        case WidthForm::Half:
            return ZenkakuToHankaku;
        case WidthForm::Full:
            return HankakuToZenkaku;
        case WidthForm::Hiragana:
            return HankakuToHiragana;
    }
    return HankakuToZenkaku;
}

}  // namespace

void WidthFilter::filter(std::string_view text, std::string& out) {
    // The conversions read text up to a NUL, and a NUL converts to nothing else: the runs
    // between NULs are converted each.
    while (!text.empty()) {
        const void* nul = std::memchr(text.data(), 0, text.size());
        const std::size_t run = nul ? static_cast<const char*>(nul) - text.data() : text.size();
        convertRun(text.substr(0, run), out);
        if (!nul) return;
        out += '\0';
        text.remove_prefix(run + 1);
    }
}

void WidthFilter::convertRun(std::string_view run, std::string& out) {
    // A length of 0 would mean "up to the NUL", which the run does not have.
    if (run.empty()) return;
    const int changed = conversionFor(form_)(run.data(), converted_, static_cast<int>(run.size()),
                                             nullptr, nullptr);
    // Unchanged, ZenkakuToHankaku leaves its output as it was.
    out += changed ? std::string_view(converted_) : run;
}

}  // namespace qvtext
