#pragma once
// Control data by part and tag: asked of the view with kEventControlSetData and
// kEventControlGetData, answered from the view's standard store when no handler takes them.
// Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

#include <cstring>

namespace qvplat {

class Event;
class View;

// What a kEventControlSetData or kEventControlGetData event asks: the part, the tag, and the
// caller's buffer with its size (null for a get that asks only the size).
struct DataRequest {
    ControlPartCode part = kControlNoPart;
    OSType tag = 0;
    void* buffer = nullptr;
    SInt32 size = 0;

    static DataRequest of(const Event& event);

    // A set request's value, which must be exactly as large as T.
    template <class T>
    OSStatus read(T& value) const {
        if (size != static_cast<SInt32>(sizeof value) || !buffer) return errDataSizeMismatch;
        std::memcpy(&value, buffer, sizeof value);
        return noErr;
    }
};

// Answers a get request from bytes the view holds: the size always, the bytes when the buffer
// is large enough for them.
OSStatus answerData(Event& event, const DataRequest& request, const void* bytes, SInt32 size);
template <class T>
OSStatus answerData(Event& event, const DataRequest& request, const T& value) {
    return answerData(event, request, &value, static_cast<SInt32>(sizeof value));
}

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
