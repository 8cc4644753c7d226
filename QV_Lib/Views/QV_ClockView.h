#pragma once
// An analogue clock showing the local time: a round face with a rim, hour and minute ticks,
// the numerals, hour, minute and second hands with soft shadows, a centre dot and an AM/PM
// label, then a sample of styled text over it. Rim, minute ticks, numerals, the dot and the
// label appear only once the dial is large enough for them. A one-second event-loop timer
// asks for a redraw; every drawing reads the clock afresh.

#include "Platform/CoreFoundation/CFTimeZone.h"
#include "QV_Lib/Events/QV_View.h"

struct QV_ClockColor {
    float red;
    float green;
    float blue;
};

extern const QV_ClockColor kHourColor;
extern const QV_ClockColor kMinuteColor;

// Where the hands stand, in whole degrees clockwise from twelve o'clock; the hour hand goes
// past 360 in the afternoon.
struct QV_ClockHands {
    int hour;
    int minute;
    int second;
};

class QV_ClockView : public QV_View {
public:
    static constexpr ControlKind kKind{'TtsV', 'TtsV'};

    static CFStringRef ClassID();
    // Registers the class the first time; adds the view to the window's root view when a
    // window is given.
    static OSStatus Create(HIViewRef* outView, const CGRect* frame, WindowRef window);

    explicit QV_ClockView(ControlRef control);
    ~QV_ClockView() override;

    // Starts the animation timer once the base has initialized the view.
    OSStatus Initialize(QV_CarbonEvent& event) override;
    ControlKind GetKind() override;
    void Draw(RgnHandle region, CGContextRef context) override;
    // The bounds for the structure and content meta parts.
    OSStatus GetRegion(short part, RgnHandle region) override;
    // Part 1 on the dial, the circle inscribed in the bounds.
    short HitTest(const CGPoint& point) override;

    // The platform's current time as a date in the system time zone.
    static CFGregorianDate LocalTime();
    static QV_ClockHands HandsAt(const CFGregorianDate& time);

    // Marks the view (the user data) as needing display.
    static void ClockAnimationTimer(EventLoopTimerRef timer, void* view);

    EventLoopTimerRef mAnimationTimer = nullptr;

private:
    void DrawFace(CGContextRef context, float line, float face);
    void DrawTime(CGContextRef context, float line);
    void DrawTextSample(CGContextRef context);

    static EventLoopTimerUPP sAnimationTimerUPP;
};
