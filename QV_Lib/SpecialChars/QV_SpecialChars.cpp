#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

#include <algorithm>

#include "Platform/Files/Resources.h"
#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Windows/QV_DrawingScopes.h"

QV_SpecialChars* gSpecialChars = nullptr;

QV_SpecialChars::QV_SpecialChars() {
    mDrawTextUPP = NewQDTextUPP(SpecCharDrawText);
    mMeasTextUPP = NewQDTxMeasUPP(SpecCharMeasText);
    SetStdCProcs(&mProcs);
    mProcs.textProc = mDrawTextUPP;
    mProcs.txMeasProc = mMeasTextUPP;
    // A resource's handle is shared by every reader and goes with its file: the object keeps a
    // copy of its own, which neither another object's release nor the file's closing takes.
    mFallbackPicture = GetPicture(kSpecCharFallbackPictureID);
    if (mFallbackPicture) DetachResource(reinterpret_cast<Handle>(mFallbackPicture));
}

QV_SpecialChars::~QV_SpecialChars() {
    ClearCharSet();
    if (mFallbackPicture) DisposeHandle(reinterpret_cast<Handle>(mFallbackPicture));
    DisposeQDTextUPP(mDrawTextUPP);
    DisposeQDTxMeasUPP(mMeasTextUPP);
}

void QV_SpecialChars::CreateSpecialChars(int set) {
    if (gSpecialChars) {
        if (gSpecialChars->GetCharSet() != set) gSpecialChars->SetCharSet(set);
        return;
    }
    gSpecialChars = new QV_SpecialChars;
    gSpecialChars->SetCharSet(set);
}

void QV_SpecialChars::FreeSpecialChars() {
    delete gSpecialChars;
    gSpecialChars = nullptr;
}

void QV_SpecialChars::SetSpecialChars(QV_SpecialChars* chars) { gSpecialChars = chars; }

bool QV_SpecialChars::IsSpecCharEnabled() { return gSpecialChars && gSpecialChars->mCharSet; }

bool QV_SpecialChars::IsAnySpecChar(int code) { return code >= 0xF000 && code < 0xFA00; }

void QV_SpecialChars::SetCharSet(int set) {
    // Compared unsigned, so every negative number is no set as well.
    if (static_cast<unsigned>(set) >= static_cast<unsigned>(kSpecCharSetCount)) set = -1;
    if (set == GetCharSet()) return;
    ClearCharSet();
    if (set == -1) return;
    mCharSet = &QV_SpecCharSets()[static_cast<std::size_t>(set)];
    // Without its sheet the set stays selected with no codes, so every code it has is drawn
    // as the fallback; selecting it again does not retry.
    PicHandle picture = GetPicture(static_cast<short>(mCharSet->pictureID));
    if (!picture) return;
    DrawGlyphSheet(picture);
    IndexCodes();
}

void QV_SpecialChars::DrawGlyphSheet(PicHandle picture) {
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    OffsetRect(&frame, static_cast<short>(-frame.left), static_cast<short>(-frame.top));
    const QV_FocusGD saved(nullptr, nullptr);
    const OSErr status = NewGWorld(&mGlyphSheet, 8, &frame, nullptr, nullptr, 0);
    if (status != noErr) {
        mGlyphSheet = nullptr;
        ReleaseResource(reinterpret_cast<Handle>(picture));
        throw static_cast<int>(status);
    }
    {
        const QV_LockGD locked(mGlyphSheet);
        SetGWorld(mGlyphSheet, nullptr);
        DrawPicture(picture, &frame);
    }
    ReleaseResource(reinterpret_cast<Handle>(picture));
}

void QV_SpecialChars::IndexCodes() {
    for (std::int32_t i = 0; i < mCharSet->count; ++i)
        mCodeIndex.emplace(mCharSet->codes[i].code, i);
}

void QV_SpecialChars::ClearCharSet() {
    mCharSet = nullptr;
    mCodeIndex.clear();
    if (mGlyphSheet) {
        DisposeGWorld(mGlyphSheet);
        mGlyphSheet = nullptr;
    }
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
