#pragma once
// The command a control sends when it is hit. Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Event;
class View;

class ControlCommands {
public:
    // The view's standard answer to kEventControlHit: a view hit itself (not one of its
    // subviews, whose hit only passes by) sends its command when it has one.
    static OSStatus answerHit(View& view, Event& hit);

private:
    static OSStatus send(View& view, UInt32 commandID);
};

}  // namespace qvplat
