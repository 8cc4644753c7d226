// The edit text's data: its text as Mac Japanese bytes or as a string, the selection in bytes,
// its modes and the procedures it calls. Every tag is the same for any part.

#include <cstring>
#include <string>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/TextServices/ByteTypes.h"

namespace qvplat {
namespace {

bool isGet(const Event& event) { return event.kind() == kEventControlGetData; }

// A buffer smaller than the text gets the whole characters that fit.
OSStatus answerBytes(Event& event, const DataRequest& request, const std::string& bytes) {
    const auto size = static_cast<SInt32>(bytes.size());
    event.parameters().set(kEventParamControlDataBufferSize, typeSInt32, sizeof size, &size);
    if (!request.buffer) return noErr;
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t copied = 0;
    const auto room = static_cast<std::size_t>(request.size);
    while (copied < bytes.size()) {
        std::size_t length = characterLength(text + copied, bytes.size() - copied);
        if (copied + length > room) break;
        copied += length;
    }
    std::memcpy(request.buffer, bytes.data(), copied);
    return noErr;
}

OSStatus setBytes(EditText& field, const DataRequest& request) {
    if (request.size < 0 || (request.size > 0 && !request.buffer)) return paramErr;
    Owned<CFStringRef> text(
        CFStringCreateWithBytes(nullptr, static_cast<const UInt8*>(request.buffer), request.size,
                                kCFStringEncodingMacJapanese, false));
    if (!text) return paramErr;
    field.setText(String::view(text.get()));
    return noErr;
}

OSStatus setString(EditText& field, const DataRequest& request) {
    CFStringRef text = nullptr;
    if (OSStatus status = request.read(text)) return status;
    if (text && !objectCast<String>(text)) return paramErr;
    field.setText(String::view(text));
    return noErr;
}

// The caller gets a reference of its own.
OSStatus answerString(EditText& field, Event& event, const DataRequest& request) {
    CFStringRef copy = nullptr;
    if (OSStatus status = answerData(event, request, copy)) return status;
    if (!request.buffer) return noErr;
    copy = String::create(field.text());
    std::memcpy(request.buffer, &copy, sizeof copy);
    return noErr;
}

OSStatus answerText(EditText& field, Event& event, const DataRequest& request, bool asString) {
    if (isGet(event)) {
        return asString ? answerString(field, event, request)
                        : answerBytes(event, request, field.bytes());
    }
    return asString ? setString(field, request) : setBytes(field, request);
}

OSStatus answerSelection(EditText& field, Event& event, const DataRequest& request) {
    if (isGet(event)) {
        const TextSpan& span = field.selection();
        ControlEditTextSelectionRec selection{
            .selStart = static_cast<SInt16>(field.bytesBefore(span.start)),
            .selEnd = static_cast<SInt16>(field.bytesBefore(span.end))};
        return answerData(event, request, selection);
    }
    ControlEditTextSelectionRec selection{};
    if (OSStatus status = request.read(selection)) return status;
    // Negative offsets stand for the end, as the platform reads them.
    auto units = [&field](SInt16 offset) {
        return offset < 0 ? field.text().size() : field.unitsAt(static_cast<std::size_t>(offset));
    };
    field.select(TextSpan{units(selection.selStart), units(selection.selEnd)});
    return noErr;
}

template <class Value>
OSStatus answerValue(Event& event, const DataRequest& request, Value& value) {
    if (isGet(event)) return answerData(event, request, value);
    return request.read(value);
}

OSStatus answerFlag(Event& event, const DataRequest& request, bool& flag) {
    Boolean value = flag;
    OSStatus status = answerValue(event, request, value);
    flag = value;
    return status;
}

}  // namespace

OSStatus answerEditTextData(EditText& field, Event& event) {
    if (event.eventClass() != kEventClassControl ||
        (event.kind() != kEventControlSetData && event.kind() != kEventControlGetData)) {
        return eventNotHandledErr;
    }
    const DataRequest request = DataRequest::of(event);
    switch (request.tag) {
        case kControlEditTextTextTag:
            return answerText(field, event, request, false);
        case kControlEditTextCFStringTag:
            return answerText(field, event, request, true);
        case kControlEditTextPasswordTag:
        case kControlEditTextPasswordCFStringTag:
            if (!field.password) return errDataNotSupported;
            return answerText(field, event, request,
                              request.tag == kControlEditTextPasswordCFStringTag);
        case kControlEditTextSelectionTag:
            return answerSelection(field, event, request);
        case kControlEditTextKeyFilterTag:
            return answerValue(event, request, field.keyFilter);
        case kControlEditTextValidationProcTag:
            return answerValue(event, request, field.validation);
        case kControlEditUnicodeTextPostUpdateProcTag:
            return answerValue(event, request, field.postUpdate);
        case kControlEditTextSingleLineTag:
            return answerFlag(event, request, field.singleLine);
        case kControlEditTextLockedTag:
            return answerFlag(event, request, field.locked);
        case kControlEditTextInlineInputTag:
            return answerFlag(event, request, field.inlineInput);
        default:
            return eventNotHandledErr;  // the standard store keeps the rest
    }
}

}  // namespace qvplat
