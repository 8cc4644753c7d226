#pragma once
// What a press on a view does. kEventControlClick goes to the view first: a handler that takes
// it takes the whole click. Then kEventControlTrack: a handler that takes it tracks the mouse
// itself and answers the part it ended in (kEventParamControlPart), which is hit. Otherwise the
// standard tracking follows the mouse: the part under it, as the view answers
// kEventControlHitTest, is highlighted while the mouse stays in that part, and a release in it
// sends kEventControlHit with the part and the release's modifiers. Control events carry the
// mouse location in the view's own coordinates. Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Event;
class View;
class Window;

struct TrackedPart {
    ControlPartCode part = kControlNoPart;  // kControlNoPart: released elsewhere
    UInt32 modifiers = 0;
};

class ControlTracking {
public:
    // Which part of the view lies under a point of the view's coordinates.
    using PartFinder = ControlPartCode (*)(View& view, HIPoint inView);
    static ControlPartCode partByHitTest(View& view, HIPoint inView);

    // A press on the view, of the window; answers the part that was hit.
    static ControlPartCode click(Window& window, View& view, const Event& mouseDown);
    // The standard tracking of a press at the screen point `start`, without the hit. Nothing
    // is tracked for a hidden, disabled or inactive view or where it names no part.
    static TrackedPart follow(Window& window, View& view, Point start, PartFinder partAt);
    // Presses a button from the keyboard: highlights the part at its centre, takes the
    // highlight away and sends the hit. A button that names no part there is pressed whole
    // (kControlNoPart). False, with nothing sent, for a hidden, disabled or inactive button.
    static bool press(View& button, UInt32 modifiers);
    // The hit goes on up to the superviews and the window when the view leaves it.
    static OSStatus sendHit(View& view, ControlPartCode part, UInt32 modifiers);

private:
    // The part a handler of kEventControlTrack answered; none when no handler tracked.
    static bool trackedByHandler(View& view, const Event& mouseDown, HIPoint inView,
                                 TrackedPart& out);
};

}  // namespace qvplat
