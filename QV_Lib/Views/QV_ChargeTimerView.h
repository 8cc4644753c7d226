#pragma once
// A duration in hours, minutes and seconds as seven-segment digits, like an LCD clock: every
// segment of the six digit places and the two colons is drawn faintly, and the lit segments
// of the time darkly over them. The owner sets the time and switches the display on and off
// through control data; the view only draws and takes no clicks.

#include "QV_Lib/Events/QV_View.h"

class QV_ChargeTimerView : public QV_View {
public:
    static constexpr ControlKind kKind{'QVct', 'QVct'};

    // Control data tags; the part is ignored.
    enum : OSType {
        kTimerEnableTag = 'cten',   // a bool: true shows 0, false switches the display off
        kTimerSecondsTag = 'ctst',  // the time in seconds, signed 32-bit
    };

    static CFStringRef ClassID();
    // Registers the class the first time; adds the view to the window's root view when a
    // window is given.
    static OSStatus Create(HIViewRef* outView, const CGRect* frame, WindowRef window);
    // The view's object, or null when the view is not of this class.
    static QV_ChargeTimerView* GetIF(HIViewRef view);
    static OSErr SetTimerEnable(HIViewRef view, bool on);
    static OSErr SetTime(HIViewRef view, long seconds);
    // Marks the view (the user data) as needing display: for a timer the owner installs.
    static void ClockAnimationTimer(EventLoopTimerRef timer, void* view);

    explicit QV_ChargeTimerView(ControlRef control);

    // Hits, hit tests, bounds changes and data requests are the base's: the view takes no
    // clicks and answers only for its kind.
    ControlKind GetKind() override;
    // The bounds for the structure and content meta parts.
    OSStatus GetRegion(short part, RgnHandle region) override;
    OSStatus SetData(UInt32 tag, short part, long size, const void* data) override;
    void Draw(RgnHandle region, CGContextRef context) override;

    // Negative: off.
    SInt32 mTime = 0;
    // Design units to points: positions across and down, segment widths and heights.
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mScaleWidth = 1.0f;
    float mScaleHeight = 1.0f;
};
