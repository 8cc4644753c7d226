// The editor's life and geometry: the engine made over the control and disposed of, the view
// and destination following the control's bounds, drawing, scrolling and the idle timer that
// blinks the caret.

#include "QV_Lib/Editor/QV_WASTE.h"

#include <algorithm>

#include "Platform/Graphics/Fonts.h"
#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_EditorTags.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

namespace {

// The largest QuickDraw coordinate: a destination reaching it does not wrap.
constexpr SInt32 kNoWrapRight = 32767;

constexpr unsigned char kOsakaName[] = "\x05Osaka";

// Margins as wide as the control or wider leave that axis empty at its middle: the inset of
// CGRectInset would be the null rectangle, whose edges are infinite.
void insetAxis(CGFloat& origin, CGFloat& size, CGFloat margin) {
    if (size >= 2 * margin) {
        origin += margin;
        size -= 2 * margin;
    } else {
        origin += size / 2;
        size = 0;
    }
}

HIViewRef contentViewOf(WindowRef window) {
    HIViewRef content = nullptr;
    if (HIViewFindByID(HIViewGetRoot(window), kHIViewWindowContentID, &content) != noErr) {
        return nullptr;
    }
    return content;
}

}  // namespace

bool QV_WASTE::sWEInited = false;
WEDrawTextUPP QV_WASTE::sDrawTextProc = nullptr;
WECharByteUPP QV_WASTE::sCharByteProc = nullptr;
WECharTypeUPP QV_WASTE::sCharTypeProc = nullptr;
WECharToPixelUPP QV_WASTE::sCharToPixelProc = nullptr;
WEPixelToCharUPP QV_WASTE::sPixelToCharProc = nullptr;
WEWordBreakUPP QV_WASTE::sWordBreakProc = nullptr;
WELineBreakUPP QV_WASTE::sLineBreakProc = nullptr;
WEScrollUPP QV_WASTE::sScrollProc = nullptr;
EventLoopTimerUPP QV_WASTE::sIdleTimerUPP = nullptr;

QV_WASTE::QV_WASTE() {
    short osaka = 0;
    GetFNum(kOsakaName, &osaka);
    mTextStyle = TextStyle{.tsFont = osaka, .tsFace = normal, .tsSize = 12, .tsColor = {0, 0, 0}};
    if (!sDrawTextProc) {
        sDrawTextProc = NewWEDrawTextUPP(QV_DrawTextProcPtr);
        sCharByteProc = NewWECharByteUPP(QV_CharByteProcPtr);
        sCharTypeProc = NewWECharTypeUPP(QV_CharTypeProcPtr);
        sCharToPixelProc = NewWECharToPixelUPP(QV_CharToPixelProcPtr);
        sPixelToCharProc = NewWEPixelToCharUPP(QV_PixelToCharProcPtr);
        sWordBreakProc = NewWEWordBreakUPP(QV_WordBreakProcPtr);
        sLineBreakProc = NewWELineBreakUPP(QV_LineBreakProcPtr);
        sScrollProc = NewWEScrollUPP(ScrollProc);
    }
    mEraseUPP = NewWEEraseUPP(WhiteEraser);
}

QV_WASTE::~QV_WASTE() {
    WxCleanup();
    DisposeWEEraseUPP(mEraseUPP);
}

void QV_WASTE::InitWASTE() {
    if (sWEInited) return;
    WEInstallTSMHandlers();
    sWEInited = true;
}

void QV_WASTE::FreeWASTE() {
    if (!sWEInited) return;
    WERemoveTSMHandlers();
    sWEInited = false;
}

void QV_WASTE::HIRectToLongRect(const CGRect* rect, LongRect* longRect) {
    longRect->top = static_cast<SInt32>(rect->origin.y);
    longRect->left = static_cast<SInt32>(rect->origin.x);
    longRect->bottom = static_cast<SInt32>(rect->origin.y + rect->size.height);
    longRect->right = static_cast<SInt32>(rect->origin.x + rect->size.width);
}

void QV_WASTE::LongRectToHIRect(const LongRect* longRect, CGRect* rect) {
    *rect = CGRectMake(static_cast<CGFloat>(longRect->left), static_cast<CGFloat>(longRect->top),
                       static_cast<CGFloat>(longRect->right - longRect->left),
                       static_cast<CGFloat>(longRect->bottom - longRect->top));
}

OptionBits QV_WASTE::WxGetWASTEFeature() {
    return weDoAutoScroll | weDoOutlineHilite | weDoUndo | weDoDragAndDrop | weDoUseTempMem |
           weDoMultipleUndo;
}

void QV_WASTE::WxSetup(WindowRef window, ControlRef control, int marginH, int marginV,
                       bool noWrap) {
    if (!window || !control) return;
    mWindow = window;
    mControl = control;
    mMarginH = marginH;
    mMarginV = marginV;
    mNoWrap = noWrap;
    const QV_EditorFocus focus(mWindow);
    if (mWE) {
        // The drags to take are those over the control given now.
        RemoveDragHandler();
        InstallDragHandler();
        RecomputeRects();
        return;
    }
    LongRect view{};
    if (!ComputeViewRect(view)) return;
    LongRect dest = view;
    if (mNoWrap) dest.right = kNoWrapRight;
    if (WENew(&dest, &view, WxGetWASTEFeature(), &mWE) != noErr) {
        mWE = nullptr;
        return;
    }
    WESetUserInfo(kEditorTag, this, mWE);
    WESetInfo(weScrollProc, &sScrollProc, mWE);
    WESetInfo(weDrawTextHook, &sDrawTextProc, mWE);
    WESetInfo(weCharToPixelHook, &sCharToPixelProc, mWE);
    WESetInfo(wePixelToCharHook, &sPixelToCharProc, mWE);
    InstallEraser();
    if (mReadOnly) WEFeatureFlag(weFReadOnly, weBitSet, mWE);
    WxSetAutoScroll(mAutoScroll);
    WxSetDoUndo(mDoUndo);
    WxUseSpecChar(mUseSpecChar);
    WESetStyle(weDoAll, &mTextStyle, mWE);
    if (!mPendingText.empty()) {
        WxSetText(mPendingText.data(), static_cast<int>(mPendingText.size()), true, true);
        mPendingText.clear();
    }
    if (!sIdleTimerUPP) sIdleTimerUPP = NewEventLoopTimerUPP(IdleTimerProc);
    InstallEventLoopTimer(GetMainEventLoop(), 0, GetCaretTime() / 60.0, sIdleTimerUPP, this,
                          &mIdleTimer);
    InstallDragHandler();
}

void QV_WASTE::WxCleanup() {
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    if (mIdleTimer) {
        RemoveEventLoopTimer(mIdleTimer);
        mIdleTimer = nullptr;
    }
    RemoveDragHandler();
    WEDispose(mWE);
    mWE = nullptr;
    mWindow = nullptr;
    mLaidOut = LayoutBasis{};
}

bool QV_WASTE::LayoutBasis::operator==(const LayoutBasis& other) const {
    return view.top == other.view.top && view.left == other.view.left &&
           view.bottom == other.view.bottom && view.right == other.view.right &&
           noWrap == other.noWrap && useSpecChar == other.useSpecChar && chars == other.chars &&
           charSet == other.charSet;
}

bool QV_WASTE::ComputeViewRect(LongRect& view) const {
    HIViewRef content = contentViewOf(mWindow);
    if (!content) return false;
    HIRect bounds{};
    HIViewGetBounds(mControl, &bounds);
    HIViewConvertRect(&bounds, mControl, content);
    bounds = CGRectStandardize(bounds);
    insetAxis(bounds.origin.x, bounds.size.width, static_cast<CGFloat>(mMarginH));
    insetAxis(bounds.origin.y, bounds.size.height, static_cast<CGFloat>(mMarginV));
    HIRectToLongRect(&bounds, &view);
    return true;
}

void QV_WASTE::RecomputeRects() {
    if (!mWE || !mWindow || !mControl) return;
    LongRect view{};
    if (!ComputeViewRect(view)) return;
    LongRect previous{};
    LongRect dest{};
    WEGetViewRect(&previous, mWE);
    WEGetDestRect(&dest, mWE);
    // The destination moves with the view, so the scroll position stays.
    WEOffsetLongRect(&dest, view.left - previous.left, view.top - previous.top);
    dest.right = mNoWrap ? kNoWrapRight : dest.left + (view.right - view.left);
    WESetViewRect(&view, mWE);
    WESetDestRect(&dest, mWE);
    LayOutIfStale(view);
}

QV_WASTE::LayoutBasis QV_WASTE::CurrentBasis(const LongRect& view) const {
    LayoutBasis basis{.view = view, .noWrap = mNoWrap, .useSpecChar = mUseSpecChar};
    if (mUseSpecChar && gSpecialChars) {
        basis.chars = gSpecialChars;
        basis.charSet = gSpecialChars->GetCharSet();
    }
    return basis;
}

// With the pixel hooks installed the engine measures the whole text again for WECalText, so
// it is asked only when the layout can have changed, not every time the rectangles are set.
void QV_WASTE::LayOutIfStale(const LongRect& view) {
    const LayoutBasis basis = CurrentBasis(view);
    if (basis == mLaidOut) return;
    mLaidOut = basis;
    WECalText(mWE);
    HIViewSetNeedsDisplay(mControl, true);
}

void QV_WASTE::WxGetTextSize(Point* size) {
    if (!size) return;
    *size = Point{.v = 0, .h = 0};
    if (!mWE) return;
    LongRect dest{};
    WEGetDestRect(&dest, mWE);
    *size = Point{.v = static_cast<short>(dest.bottom - dest.top),
                  .h = static_cast<short>(dest.right - dest.left)};
}

void QV_WASTE::WxGetRealTextSize(Point* size) {
    if (!size) return;
    *size = Point{.v = 0, .h = 0};
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    WxSetupTextStyle();
    const long lines = std::max(WECountLines(mWE), 1L);
    *size = Point{.v = static_cast<short>(2 * mMarginV + WEGetHeight(0, lines, mWE)),
                  .h = static_cast<short>(2 * mMarginH + WEGetMaxLineWidth(mWE))};
}

void QV_WASTE::WxScroll(long dh, long dv) {
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    WEScroll(dh, dv, mWE);
}

void QV_WASTE::WxMaintainScroll(int, int) {}

void QV_WASTE::WxBoundsChanged(const Rect* bounds) {
    if (!mWE || !bounds) return;
    const QV_EditorFocus focus(mWindow);
    WxEraseBackground(bounds);
    RecomputeRects();
}

void QV_WASTE::WxDraw(RgnHandle region) {
    if (!mWE || !mWindow || !mControl) return;
    const QV_EditorFocus focus(mWindow);
    RecomputeRects();
    RgnHandle inContent = region ? NewRgn() : nullptr;
    if (inContent) {
        CopyRgn(region, inContent);
        HIViewConvertRegion(inContent, mControl, contentViewOf(mWindow));
    }
    WEUpdate(inContent, mWE);
    if (inContent) DisposeRgn(inContent);
}

void QV_WASTE::WxClearMergin(const Rect* r) {
    if (!r || (mMarginH < 1 && mMarginV < 1)) return;
    const auto h = static_cast<short>(mMarginH);
    const auto v = static_cast<short>(mMarginV);
    const Rect strips[] = {
        {.top = r->top,
         .left = r->left,
         .bottom = r->bottom,
         .right = static_cast<short>(r->left + h)},
        {.top = r->top,
         .left = static_cast<short>(r->right - h),
         .bottom = r->bottom,
         .right = r->right},
        {.top = r->top,
         .left = r->left,
         .bottom = static_cast<short>(r->top + v),
         .right = r->right},
        {.top = static_cast<short>(r->bottom - v),
         .left = r->left,
         .bottom = r->bottom,
         .right = r->right},
    };
    for (const Rect& strip : strips) {
        if (!EmptyRect(&strip)) WxEraseBackground(&strip);
    }
}

OSStatus QV_WASTE::ScrollProc(WEReference we) {
    SRefCon info = nullptr;
    const OSStatus status = WEGetUserInfo(kEditorTag, &info, we);
    if (status != noErr) return status;
    const QV_SaveBackQD background(true);
    LongRect dest{};
    LongRect view{};
    WEGetDestRect(&dest, we);
    WEGetViewRect(&view, we);
    static_cast<QV_WASTE*>(info)->WxMaintainScroll(view.left - dest.left, view.top - dest.top);
    return noErr;
}

// Every editor looks at its geometry and the carrier set at each firing, so that a new set
// shows in read-only and inactive editors too; only an active, editable one blinks its caret.
void QV_WASTE::IdleTimerProc(EventLoopTimerRef timer, void* userData) {
    auto* self = static_cast<QV_WASTE*>(userData);
    if (!self || !self->mWE || !self->mWindow) return;
    const QV_EditorFocus focus(self->mWindow);
    self->RecomputeRects();
    if (self->mReadOnly || !self->mActive) return;
    UInt32 sleep = 0;
    WEIdle(&sleep, self->mWE);
    if (GetCaretTime() > sleep) SetEventLoopTimerNextFireTime(timer, sleep / 60.0);
}
