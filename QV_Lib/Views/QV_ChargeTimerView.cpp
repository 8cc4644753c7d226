#include "QV_Lib/Views/QV_ChargeTimerView.h"

#include <cstring>
#include <iterator>

#include "Platform/Graphics/CoreGraphics.h"
#include "QV_Lib/Views/QV_MetaPartRegion.h"
#include "QV_Lib/Views/QV_ViewCreation.h"

namespace {

// Design units: a digit's cell is 34 wide and 68 high.
struct Offset {
    float x;
    float y;
};

// The closed hexagons of the two kinds of segment, from their top-left corner.
using Outline = Offset[6];
constexpr Outline kHorizontal = {{0, 2}, {2, 4}, {28, 4}, {30, 2}, {28, 0}, {2, 0}};
constexpr Outline kVertical = {{2, 0}, {0, 2}, {0, 28}, {2, 30}, {4, 28}, {4, 2}};

struct Segment {
    const Outline& outline;
    Offset at;  // within the digit's cell
};

// a, b, c, d, e, f, g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr Segment kSegments[] = {
    {kHorizontal, {3, 0}}, {kVertical, {32, 3}}, {kVertical, {32, 35}},  {kHorizontal, {3, 64}},
    {kVertical, {0, 35}},  {kVertical, {0, 3}},  {kHorizontal, {3, 32}},
};

// Bit n lights segment n of kSegments.
constexpr UInt8 kDigitSegments[10] = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// Hours, minutes and seconds, two places each.
constexpr float kPlaces[] = {0, 42, 110, 152, 220, 262};
constexpr CGRect kColonDots[] = {
    {{91, 15}, {5, 5}}, {{91, 47}, {5, 5}}, {{201, 15}, {5, 5}}, {{201, 47}, {5, 5}}};

// Adds digits and colons to the context's path in design units, scaled to points.
class SegmentPath {
public:
    SegmentPath(CGContextRef context, const QV_ChargeTimerView& view)
        : mContext(context), mView(view) {}

    // The segments that light the value in the digit place at x; above 9 adds none.
    void AddDigit(int value, float x) const {
        if (value < 0 || value > 9) return;
        for (int n = 0; n < 7; ++n) {
            const Segment& segment = kSegments[n];
            if (kDigitSegments[value] & (1 << n))
                AddSegment(segment.outline, x + segment.at.x, segment.at.y);
        }
    }

    void AddColons() const {
        for (const CGRect& dot : kColonDots) {
            CGContextAddRect(mContext,
                             CGRectMake(dot.origin.x * mView.mScaleX, dot.origin.y * mView.mScaleY,
                                        dot.size.width * mView.mScaleWidth,
                                        dot.size.height * mView.mScaleHeight));
        }
    }

private:
    // Positions scale with the view's position factors, the outline with its size factors.
    void AddSegment(const Outline& outline, float x, float y) const {
        for (std::size_t i = 0; i < std::size(outline); ++i) {
            const float px = x * mView.mScaleX + outline[i].x * mView.mScaleWidth;
            const float py = y * mView.mScaleY + outline[i].y * mView.mScaleHeight;
            if (i == 0) {
                CGContextMoveToPoint(mContext, px, py);
            } else {
                CGContextAddLineToPoint(mContext, px, py);
            }
        }
        CGContextClosePath(mContext);
    }

    CGContextRef mContext;
    const QV_ChargeTimerView& mView;
};

void setColours(CGContextRef context, float grey) {
    CGContextSetRGBFillColor(context, grey, grey, grey, 1.0f);
    CGContextSetRGBStrokeColor(context, grey, grey, grey, 0.5f);
}

void paint(CGContextRef context) {
    CGContextClosePath(context);
    CGContextDrawPath(context, kCGPathFillStroke);
}

}  // namespace

CFStringRef QV_ChargeTimerView::ClassID() { return CFSTR("com.orvel.quenvar.chargetimer"); }

OSStatus QV_ChargeTimerView::Create(HIViewRef* outView, const CGRect* frame, WindowRef window) {
    return QV_ViewClass<QV_ChargeTimerView>::Create(outView, frame, window);
}

QV_ChargeTimerView* QV_ChargeTimerView::GetIF(HIViewRef view) {
    void* data = HIObjectDynamicCast(reinterpret_cast<HIObjectRef>(view), ClassID());
    return static_cast<QV_ChargeTimerView*>(static_cast<QV_Object*>(data));
}

OSErr QV_ChargeTimerView::SetTimerEnable(HIViewRef view, bool on) {
    return static_cast<OSErr>(SetControlData(view, 0, kTimerEnableTag, 1, &on));
}

// The value travels as the 32 bits the tag holds, whatever the width of long.
OSErr QV_ChargeTimerView::SetTime(HIViewRef view, long seconds) {
    const auto value = static_cast<SInt32>(seconds);
    return static_cast<OSErr>(SetControlData(view, 0, kTimerSecondsTag, sizeof value, &value));
}

void QV_ChargeTimerView::ClockAnimationTimer(EventLoopTimerRef, void* view) {
    HIViewSetNeedsDisplay(static_cast<HIViewRef>(view), true);
}

QV_ChargeTimerView::QV_ChargeTimerView(ControlRef control) : QV_View(control) {}

ControlKind QV_ChargeTimerView::GetKind() { return kKind; }

OSStatus QV_ChargeTimerView::GetRegion(short part, RgnHandle region) {
    return QV_MetaPartRegion(Bounds(), part, region);
}

OSStatus QV_ChargeTimerView::SetData(UInt32 tag, short part, long size, const void* data) {
    switch (tag) {
        case kTimerEnableTag:
            if (!data) return noErr;
            if (size != 1) return errDataSizeMismatch;
            mTime = *static_cast<const UInt8*>(data) ? 0 : -1;
            break;
        case kTimerSecondsTag:
            if (!data) return noErr;
            if (size != sizeof mTime) return errDataSizeMismatch;
            std::memcpy(&mTime, data, sizeof mTime);
            break;
        default:
            return QV_View::SetData(tag, part, size, data);
    }
    Invalidate();
    return noErr;
}

void QV_ChargeTimerView::Draw(RgnHandle, CGContextRef context) {
    if (!context) return;
    const SegmentPath path(context, *this);
    CGContextSaveGState(context);
    setColours(context, 0.6f);
    CGContextBeginPath(context);
    for (float place : kPlaces) path.AddDigit(8, place);
    path.AddColons();
    paint(context);

    if (mTime >= 0) {
        const SInt32 hours = mTime / 3600;
        const SInt32 minutes = mTime / 60 % 60;
        const SInt32 seconds = mTime % 60;
        setColours(context, 0.1f);
        CGContextBeginPath(context);
        // Leading zeros stay unlit.
        if (hours > 9) path.AddDigit(hours / 10, kPlaces[0]);
        path.AddDigit(hours % 10, kPlaces[1]);
        if (minutes > 9) path.AddDigit(minutes / 10, kPlaces[2]);
        path.AddDigit(minutes % 10, kPlaces[3]);
        if (seconds > 9) path.AddDigit(seconds / 10, kPlaces[4]);
        path.AddDigit(seconds % 10, kPlaces[5]);
        path.AddColons();
        paint(context);
    }
    CGContextRestoreGState(context);
}
