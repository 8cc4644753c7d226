#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

#include <algorithm>

QV_SpecialChars* gSpecialChars = nullptr;

void QV_SpecialChars::SetSpecialChars(QV_SpecialChars* chars) { gSpecialChars = chars; }

bool QV_SpecialChars::IsSpecCharEnabled() { return gSpecialChars && gSpecialChars->mCharSet; }

bool QV_SpecialChars::IsAnySpecChar(int code) { return code >= 0xF000 && code < 0xFA00; }

void QV_SpecialChars::IndexCodes() {
    for (std::int32_t i = 0; i < mCharSet->count; ++i)
        mCodeIndex.emplace(mCharSet->codes[i].code, i);
}

// Every tool carries its own copy of the framework and the host hands its object over, so the
// record may stand in another copy's table: the set is known by the glyph sheet it names,
// which every copy's table gives alike, not by the record's address.
int QV_SpecialChars::GetCharSet() const {
    if (!mCharSet) return -1;
    const auto sets = QV_SpecCharSets();
    const auto same = std::find_if(sets.begin(), sets.end(), [this](const auto& set) {
        return set.pictureID == mCharSet->pictureID;
    });
    return same == sets.end() ? -1 : static_cast<int>(same - sets.begin());
}

int QV_SpecialChars::GetCodeList(const QV_SpecCode*& list) const {
    list = mCharSet ? mCharSet->codes : nullptr;
    return mCharSet ? mCharSet->count : 0;
}

bool QV_SpecialChars::IsSpecChar(int code) const {
    if (!mCharSet) return IsAnySpecChar(code);
    return mCodeIndex.contains(static_cast<std::uint16_t>(code));
}

bool QV_SpecialChars::IsSpecTextChar(const char* text, int offset) const {
    const auto lead = static_cast<unsigned char>(text[offset]);
    const auto trail = static_cast<unsigned char>(text[offset + 1]);
    return IsSpecChar(lead * 256 + trail);
}

int QV_SpecialChars::GetSpecCharIndex(int code) const {
    const auto found = mCodeIndex.find(static_cast<std::uint16_t>(code));
    return found == mCodeIndex.end() ? -1 : found->second;
}

int QV_SpecialChars::GetSpecCharCode(int index) const {
    for (const auto& [code, cell] : mCodeIndex) {
        if (cell == index) return code;
    }
    return 0;
}
