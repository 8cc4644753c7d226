#include "Platform/HIToolbox/ControlData.h"

#include <cstring>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

Owned<EventRef> makeDataEvent(UInt32 kind, const DataRequest& request) {
    Owned<EventRef> event(Event::create(kEventClassControl, kind, GetCurrentEventTime(), 0));
    EventParameters& parameters = event.get()->parameters();
    parameters.set(kEventParamControlPart, typeControlPartCode, sizeof request.part, &request.part);
    parameters.set(kEventParamControlDataTag, typeEnumeration, sizeof request.tag, &request.tag);
    parameters.set(kEventParamControlDataBuffer, typePtr, sizeof request.buffer, &request.buffer);
    parameters.set(kEventParamControlDataBufferSize, typeSInt32, sizeof request.size,
                   &request.size);
    return event;
}

// Sizes travel in a 32-bit parameter.
bool fitsParameter(Size size) { return size >= 0 && size <= INT32_MAX; }

}  // namespace

DataRequest DataRequest::of(const Event& event) {
    DataRequest request;
    const EventParameters& parameters = event.parameters();
    parameters.get(kEventParamControlPart, typeControlPartCode, nullptr, sizeof request.part,
                   nullptr, &request.part);
    parameters.get(kEventParamControlDataTag, typeEnumeration, nullptr, sizeof request.tag, nullptr,
                   &request.tag);
    parameters.get(kEventParamControlDataBuffer, typePtr, nullptr, sizeof request.buffer, nullptr,
                   &request.buffer);
    parameters.get(kEventParamControlDataBufferSize, typeSInt32, nullptr, sizeof request.size,
                   nullptr, &request.size);
    return request;
}

OSStatus answerData(Event& event, const DataRequest& request, const void* bytes, SInt32 size) {
    event.parameters().set(kEventParamControlDataBufferSize, typeSInt32, sizeof size, &size);
    if (!request.buffer) return noErr;
    if (request.size < size) return errDataSizeMismatch;
    if (size > 0) std::memcpy(request.buffer, bytes, static_cast<std::size_t>(size));
    return noErr;
}

OSStatus ControlData::set(View& view, ControlPartCode part, OSType tag, Size size,
                          const void* data) {
    if (!fitsParameter(size) || (size > 0 && !data)) return paramErr;
    DataRequest request{.part = part,
                        .tag = tag,
                        .buffer = const_cast<void*>(data),
                        .size = static_cast<SInt32>(size)};
    Owned<EventRef> event = makeDataEvent(kEventControlSetData, request);
    return view.sendControlEvent(*event.get());
}

OSStatus ControlData::get(View& view, ControlPartCode part, OSType tag, Size bufferSize,
                          void* buffer, Size* outActualSize) {
    if (!fitsParameter(bufferSize)) return paramErr;
    DataRequest request{.part = part,
                        .tag = tag,
                        .buffer = buffer,
                        .size = buffer ? static_cast<SInt32>(bufferSize) : 0};
    Owned<EventRef> event = makeDataEvent(kEventControlGetData, request);
    OSStatus status = view.sendControlEvent(*event.get());
    if (status != noErr) return status;
    SInt32 actual = 0;
    event.get()->parameters().get(kEventParamControlDataBufferSize, typeSInt32, nullptr,
                                  sizeof actual, nullptr, &actual);
    if (outActualSize) *outActualSize = actual;
    return noErr;
}

OSStatus ControlData::standardAnswer(View& view, Event& event) {
    switch (event.kind()) {
        case kEventControlSetData:
            return answerSet(view, event);
        case kEventControlGetData:
            return answerGet(view, event);
        default:
            return eventNotHandledErr;
    }
}

OSStatus ControlData::answerSet(View& view, Event& event) {
    DataRequest request = DataRequest::of(event);
    if (request.size < 0 || (request.size > 0 && !request.buffer)) return paramErr;
    if (request.tag == kControlKindTag) return errDataNotSupported;  // the kind is fixed
    const auto* bytes = static_cast<const unsigned char*>(request.buffer);
    view.data[{request.part, request.tag}] = View::Bytes(bytes, bytes + request.size);
    return noErr;
}

OSStatus ControlData::answerGet(View& view, Event& event) {
    DataRequest request = DataRequest::of(event);
    if (request.tag == kControlKindTag) {
        return answerData(event, request, view.kind);
    }
    auto found = view.data.find({request.part, request.tag});
    if (found == view.data.end()) return errDataNotSupported;
    const View::Bytes& bytes = found->second;
    return answerData(event, request, bytes.data(), static_cast<SInt32>(bytes.size()));
}

}  // namespace qvplat

using qvplat::ControlData;
using qvplat::View;

OSStatus SetControlData(ControlRef control, ControlPartCode part, OSType tag, Size size,
                        const void* data) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    return ControlData::set(*view, part, tag, size, data);
}

OSStatus GetControlData(ControlRef control, ControlPartCode part, OSType tag, Size bufferSize,
                        void* buffer, Size* outActualSize) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    if (!buffer) return paramErr;
    return ControlData::get(*view, part, tag, bufferSize, buffer, outActualSize);
}

OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, OSType tag,
                            Size* outMaxSize) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    if (!outMaxSize) return paramErr;
    return ControlData::get(*view, part, tag, 0, nullptr, outMaxSize);
}
