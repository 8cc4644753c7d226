#include "Tools/qvtext/WidthFilter.h"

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
    // A length of 0 would mean "up to the NUL", which an empty piece does not have.
    if (text.empty()) return;
    const int changed = conversionFor(form_)(text.data(), converted_, static_cast<int>(text.size()),
                                             nullptr, nullptr);
    // Unchanged, ZenkakuToHankaku leaves its output as it was.
    out += changed ? std::string_view(converted_) : text;
}

}  // namespace qvtext
