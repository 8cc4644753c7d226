#pragma once
// Control data by part and tag: asked of the view with kEventControlSetData and
// kEventControlGetData, answered from the view's standard store when no handler takes them.
// Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Event;
class View;

class ControlData {
public:
    static OSStatus set(View& view, ControlPartCode part, OSType tag, Size size, const void* data);
    // With a null buffer, only the size is asked for.
    static OSStatus get(View& view, ControlPartCode part, OSType tag, Size bufferSize, void* buffer,
                        Size* outActualSize);

    // The view's standard answer to the control events it serves itself.
    static OSStatus standardAnswer(View& view, Event& event);

private:
    static OSStatus answerSet(View& view, Event& event);
    static OSStatus answerGet(View& view, Event& event);
};

}  // namespace qvplat
