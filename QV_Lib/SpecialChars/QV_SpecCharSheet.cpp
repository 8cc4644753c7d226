// The drawing half of a pictogram set's object: its text bottlenecks and fallback picture, made
// with the object, and the glyph sheet, the offscreen that selecting a set draws its picture
// into. Making and freeing the current object lives here too, as it makes and frees these.

#include "Platform/Files/Resources.h"
#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Windows/QV_DrawingScopes.h"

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

void QV_SpecialChars::ClearCharSet() {
    mCharSet = nullptr;
    mCodeIndex.clear();
    if (mGlyphSheet) {
        DisposeGWorld(mGlyphSheet);
        mGlyphSheet = nullptr;
    }
}
