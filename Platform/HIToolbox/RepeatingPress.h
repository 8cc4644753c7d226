#pragma once
// A press held on a part that repeats (scroll bar arrows and pages, little arrows): the part
// is highlighted while the mouse is in it, and its step runs, followed by the control's action
// procedure, at the press and then over and over while the mouse stays in the part (after
// kControlRepeatDelay, every kControlRepeatInterval). The part under the mouse is asked again
// each time, since a step may move the parts. Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Event;
class View;

using PartAt = ControlPartCode (*)(View& view, HIPoint inView);
// What the control itself does at each step; null for nothing.
using PartStep = void (*)(View& view, ControlPartCode part);

// The part the release was in, kControlNoPart when it was elsewhere or no part was pressed.
ControlPartCode trackRepeatingPress(View& view, HIPoint start, PartAt partAt, PartStep step);
// What a press does at each step, once: the step, then the action procedure.
void pressPartOnce(View& view, ControlPartCode part, PartStep step);

// Answers a kEventControlTrack event with the part it ended in.
void answerTrackedPart(Event& track, ControlPartCode part);

}  // namespace qvplat
