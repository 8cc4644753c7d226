#include "QV_Lib/Views/QV_ClockView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/ThemeText.h"
#include "QV_Lib/Strings/QV_String.h"
#include "QV_Lib/Views/QV_ATSU.h"
#include "QV_Lib/Views/QV_ClockPaths.h"
#include "QV_Lib/Views/QV_MetaPartRegion.h"
#include "QV_Lib/Views/QV_ViewCreation.h"
#include "QV_Lib/Windows/QV_Rect.h"

const QV_ClockColor kHourColor{76 / 255.0f, 47 / 255.0f, 177 / 255.0f};
const QV_ClockColor kMinuteColor = kHourColor;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float radians(int degrees) { return static_cast<float>(degrees) * kPi / 180; }

// The rim and the hands keep 3 points inside the bounds.
QV_Rect dialOf(const CGRect& bounds) {
    QV_Rect dial(bounds);
    dial.Inset(3.0f, 3.0f);
    return dial;
}

float radiusOf(const CGRect& rect) { return std::min(rect.size.width, rect.size.height) / 2; }

void addCircle(CGContextRef context, CGPoint centre, float radius) {
    CGContextBeginPath(context);
    CGContextAddArc(context, centre.x, centre.y, radius, 0, 2 * kPi, 0);
}

// The system font at a size in the current port, whose own font and size come back when the
// scope ends: the labels are theme text in the port's font.
class PortSystemFont {
public:
    explicit PortSystemFont(int size)
        : mFont(GetPortTextFont(GetQDGlobalsThePort())),
          mSize(GetPortTextSize(GetQDGlobalsThePort())) {
        TextFont(systemFont);
        TextSize(static_cast<short>(size));
    }
    ~PortSystemFont() {
        TextFont(mFont);
        TextSize(mSize);
    }
    PortSystemFont(const PortSystemFont&) = delete;
    PortSystemFont& operator=(const PortSystemFont&) = delete;

private:
    short mFont;
    short mSize;
};

// Width (h) and height (v) of one line of text in the port's font.
Point measure(CFStringRef text) {
    Point size{};
    GetThemeTextDimensions(text, kThemeCurrentPortFont, kThemeStateActive, false, &size, nullptr);
    return size;
}

void drawLabel(CGContextRef context, CFStringRef text, const Rect& box, SInt16 justification) {
    DrawThemeTextBox(text, kThemeCurrentPortFont, kThemeStateActive, false, &box, justification,
                     context);
}

// A hand drawn from a to b at twelve o'clock, turned to its place, over its shadow.
void drawHand(CGContextRef context, CGPoint centre, CGPoint a, CGPoint b, int degrees,
              float shadowWidth, float grey, float width, const QV_ClockColor& colour) {
    RotateLine(&a, &b, &centre, radians(degrees));
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddLine(path, &a, &b);
    DrawShadowPath(context, path, shadowWidth, grey);
    DrawPath(context, path, width, colour.red, colour.green, colour.blue);
    CGPathRelease(path);
}

QV_ClockColor highlightColour() {
    RGBColor colour{};
    GetThemeBrushAsColor(kThemeBrushPrimaryHighlightColor, 32, true, &colour);
    return QV_ClockColor{colour.red / 65536.0f, colour.green / 65536.0f, colour.blue / 65536.0f};
}

struct SampleLine {
    SInt32 baseline;
    const char* font;  // PostScript name
    CGFloat red, green, blue;
};

// Fonts the system may not have: the style then keeps the font it had.
constexpr SampleLine kSampleLines[] = {
    {10, "Chicago", 0, 1, 0},          {30, "Times-BoldItalic", 0, 1, 0},
    {50, "Verdana", 0, 1, 0},          {70, "Helvetica", 1, 0, 0},
    {90, "HiraKakuPro-W6", 1, 0, 0},   {110, "HiraMaruPro-W4", 1, 1, 0},
    {130, "HiraMinPro-W3", 1, 1, 0},   {150, "HeiseiKakuGothic-W5", 1, 1, 0},
    {170, "HeiseiMincho-W3", 1, 1, 0},
};

}  // namespace

EventLoopTimerUPP QV_ClockView::sAnimationTimerUPP = nullptr;

CFStringRef QV_ClockView::ClassID() { return CFSTR("com.orvel.quenvar.clockview"); }

OSStatus QV_ClockView::Create(HIViewRef* outView, const CGRect* frame, WindowRef window) {
    return QV_ViewClass<QV_ClockView>::Create(outView, frame, window);
}

QV_ClockView::QV_ClockView(ControlRef control) : QV_View(control) {}

QV_ClockView::~QV_ClockView() {
    if (mAnimationTimer) RemoveEventLoopTimer(mAnimationTimer);
}

OSStatus QV_ClockView::Initialize(QV_CarbonEvent& event) {
    OSStatus status = QV_View::Initialize(event);
    if (status != noErr) return status;
    if (!sAnimationTimerUPP) sAnimationTimerUPP = NewEventLoopTimerUPP(ClockAnimationTimer);
    return InstallEventLoopTimer(GetCurrentEventLoop(), 1.0, 1.0, sAnimationTimerUPP, GetControl(),
                                 &mAnimationTimer);
}

ControlKind QV_ClockView::GetKind() { return kKind; }

OSStatus QV_ClockView::GetRegion(short part, RgnHandle region) {
    return QV_MetaPartRegion(Bounds(), part, region);
}

short QV_ClockView::HitTest(const CGPoint& point) {
    const QV_Rect bounds(Bounds());
    if (point.x < bounds.origin.x || point.y < bounds.origin.y ||
        point.x >= bounds.origin.x + bounds.size.width ||
        point.y >= bounds.origin.y + bounds.size.height) {
        return kControlNoPart;
    }
    const CGPoint centre = bounds.Center();
    const float radius = radiusOf(bounds);
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    return dx * dx + dy * dy <= radius * radius ? 1 : kControlNoPart;
}

void QV_ClockView::Draw(RgnHandle, CGContextRef context) {
    if (!context) return;
    const bool pressed = GetHilite() == 1;
    const float line = pressed ? 0.4f : 0.5f;
    const float face = pressed ? 0.9f : 1.0f;
    // The drawing changes the context's colours, widths and transform; whoever draws next
    // finds them as they were.
    CGContextSaveGState(context);
    DrawFace(context, line, face);
    DrawTime(context, line);
    DrawTextSample(context);
    CGContextRestoreGState(context);
}

void QV_ClockView::DrawFace(CGContextRef context, float g, float f) {
    QV_Rect face(Bounds());
    face.Inset(0.5f, 0.5f);
    if (CGRectIsNull(face)) return;
    const CGPoint c = face.Center();
    float r = radiusOf(face);
    CGContextSetRGBFillColor(context, f, f, f, 1.0f);
    CGContextSetRGBStrokeColor(context, g, g, g, 1.0f);
    addCircle(context, c, r);
    CGContextDrawPath(context, kCGPathFillStroke);

    if (r >= 15) {
        r = radiusOf(dialOf(Bounds()));
        CGContextSetLineWidth(context, 2.0f);
        addCircle(context, c, r);
        CGContextStrokePath(context);
    }

    CGMutablePathRef hourTicks = CGPathCreateMutable();
    CGPoint a = CGPointMake(c.x, c.y - r + 3);
    CGPoint b = CGPointMake(c.x, c.y - r + 5 + r / 30);
    for (int i = 0; i < 12; ++i) {
        CGPathAddLine(hourTicks, &a, &b);
        RotateLine(&a, &b, &c, kPi / 6);
    }
    DrawShadowPath(context, hourTicks, 1.0f, g);
    DrawPath(context, hourTicks, 1.0f, g, g, g);
    CGPathRelease(hourTicks);
    if (r < 25) return;

    CGMutablePathRef minuteTicks = CGPathCreateMutable();
    for (int i = 0; i < 60; ++i) {
        if (i % 5 == 0) continue;
        CGPoint from = CGPointMake(c.x, c.y - r + 5);
        CGPoint to = CGPointMake(c.x, c.y - r + 6);
        RotateLine(&from, &to, &c, static_cast<float>(i) * kPi / 30);
        CGPathAddLine(minuteTicks, &from, &to);
    }
    DrawPath(context, minuteTicks, 1.0f, g, g, g);
    CGPathRelease(minuteTicks);
    if (r < 50) return;

    PortSystemFont font(static_cast<int>(std::trunc((r - 50) / 6)) + 10);
    CGContextSetRGBFillColor(context, 0, 0, 1, 1.0f);
    CGPoint at = CGPointMake(c.x, c.y - r + 16 + (static_cast<int>(r) - 50) / 7);
    for (int n = 12; n >= 1; --n) {
        const QV_String numeral(CFSTR("%d"), n);
        const Point size = measure(numeral);
        QV_Rect box;
        box.SetAroundCenter(at.x, at.y, size.h, size.v);
        drawLabel(context, numeral, box, teCenter);
        at = RotatePoint(at, c, -kPi / 6);
    }
}

void QV_ClockView::DrawTime(CGContextRef context, float g) {
    const QV_Rect dial = dialOf(Bounds());
    if (CGRectIsNull(dial)) return;
    const float r = radiusOf(dial);
    const CGPoint c = dial.Center();
    const CFGregorianDate now = LocalTime();
    const QV_ClockHands hands = HandsAt(now);

    const float width = 1 + r * 0.025f;
    drawHand(context, c, CGPointMake(c.x, c.y - r / 2), CGPointMake(c.x, c.y + r / 12), hands.hour,
             width, g, width, kHourColor);
    drawHand(context, c, CGPointMake(c.x, c.y - r + 8), c, hands.minute, 2.0f, g, width,
             kMinuteColor);
    drawHand(context, c, CGPointMake(c.x, c.y - r + 5), CGPointMake(c.x, c.y + 1.0f / 12),
             hands.second, 1.0f, g, 1.0f, highlightColour());

    if (r >= 35) {
        CGContextSetRGBFillColor(context, 0, 1, 0, 1.0f);
        addCircle(context, c, 3.0f);
        CGContextFillPath(context);
    }
    if (r < 50) return;

    PortSystemFont font((static_cast<int>(r) - 50) / 6 + 10);
    CFStringRef label = now.hour < 12 ? CFSTR("AM") : CFSTR("PM");
    const Point size = measure(label);
    // On the bottom edge of the square around the dial, in its corner on the right, where
    // neither the hands nor the numerals reach.
    const QV_Rect square(c.x - r, c.y - r, 2 * r, 2 * r);
    const QV_Rect box(square.origin.x + square.size.width - size.h,
                      square.origin.y + square.size.height - size.v, size.h, size.v);
    CGContextSetRGBFillColor(context, g, g, g, 1.0f);
    drawLabel(context, label, box, teFlushRight);
}

void QV_ClockView::DrawTextSample(CGContextRef context) {
    CGContextTranslateCTM(context, 0, Bounds().size.height);
    CGContextScaleCTM(context, 1, -1);
    CGContextSetTextDrawingMode(context, kCGTextFillStroke);
    CGContextSetRGBStrokeColor(context, 0, 0, 1, 0.5f);
    QV_ATSU text;
    text.SetTextSize(16);
    QV_String sample;
    sample.SetUTF8("ABC あいうえお XYZ 漢字 123");
    for (const SampleLine& line : kSampleLines) {
        text.SelectFont(line.font);
        CGContextSetRGBFillColor(context, line.red, line.green, line.blue, 1.0f);
        text.DrawText(context, sample, 0, line.baseline);
    }
}

CFGregorianDate QV_ClockView::LocalTime() {
    CFTimeZoneRef zone = CFTimeZoneCopySystem();
    const CFGregorianDate now = CFAbsoluteTimeGetGregorianDate(CFAbsoluteTimeGetCurrent(), zone);
    if (zone) CFRelease(zone);
    return now;
}

QV_ClockHands QV_ClockView::HandsAt(const CFGregorianDate& time) {
    return QV_ClockHands{
        .hour = static_cast<int>(std::trunc(time.hour * 30 + time.minute * 0.5)),
        .minute = static_cast<int>(std::trunc(time.minute * 6 + time.second * 0.1)),
        .second = static_cast<int>(std::trunc(time.second)) % 60 * 6,
    };
}

void QV_ClockView::ClockAnimationTimer(EventLoopTimerRef, void* view) {
    HIViewSetNeedsDisplay(static_cast<HIViewRef>(view), true);
}
