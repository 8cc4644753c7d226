#include "Platform/Events/EventParameters.h"

#include <algorithm>
#include <cstring>

#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {
namespace {

bool holdsCountedObject(const std::vector<std::byte>& bytes, EventParamType type) {
    switch (type) {
        case typeCFTypeRef:
        case typeCFStringRef:
        case typeCFMutableStringRef:
        case typeCFArrayRef:
        case typeCFMutableArrayRef:
        case typeCFDictionaryRef:
        case typeCFMutableDictionaryRef:
        case typeEventRef:
            return bytes.size() == sizeof(const void*);
        default:
            return false;
    }
}

const Object* storedObject(const std::vector<std::byte>& bytes) {
    const void* ref = nullptr;
    std::memcpy(&ref, bytes.data(), sizeof ref);
    return asObject(ref);
}

}  // namespace

EventParameters::EventParameters(const EventParameters& other) : parameters_(other.parameters_) {
    for (const Parameter& parameter : parameters_) retainValue(parameter);
}

EventParameters::~EventParameters() {
    for (const Parameter& parameter : parameters_) releaseValue(parameter);
}

void EventParameters::retainValue(const Parameter& parameter) {
    if (!holdsCountedObject(parameter.bytes, parameter.type)) return;
    if (const Object* object = storedObject(parameter.bytes)) object->retain();
}

void EventParameters::releaseValue(const Parameter& parameter) {
    if (!holdsCountedObject(parameter.bytes, parameter.type)) return;
    if (const Object* object = storedObject(parameter.bytes)) object->release();
}

const EventParameters::Parameter* EventParameters::find(EventParamName name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

void EventParameters::set(EventParamName name, EventParamType type, ByteCount size,
                          const void* data) {
    const auto* first = static_cast<const std::byte*>(data);
    Parameter fresh{name, type, std::vector<std::byte>(first, first + size)};
    // Retain the new value before releasing the old one: they may be the same object.
    retainValue(fresh);
    auto* existing = const_cast<Parameter*>(find(name));
    if (existing) {
        releaseValue(*existing);
        *existing = std::move(fresh);
    } else {
        parameters_.push_back(std::move(fresh));
    }
}

OSStatus EventParameters::get(EventParamName name, EventParamType desiredType,
                              EventParamType* outActualType, ByteCount bufferSize,
                              ByteCount* outActualSize, void* outData) const {
    const Parameter* parameter = find(name);
    if (!parameter) return eventParameterNotFoundErr;
    if (desiredType != typeWildCard && desiredType != parameter->type) return errAECoercionFail;
    if (outActualType) *outActualType = parameter->type;
    if (outActualSize) *outActualSize = parameter->bytes.size();
    if (!outData) return noErr;
    if (bufferSize < parameter->bytes.size()) return errDataSizeMismatch;
    if (!parameter->bytes.empty()) {
        std::memcpy(outData, parameter->bytes.data(), parameter->bytes.size());
    }
    return noErr;
}

bool EventParameters::remove(EventParamName name) {
    auto found =
        std::find_if(parameters_.begin(), parameters_.end(),
                     [name](const Parameter& parameter) { return parameter.name == name; });
    if (found == parameters_.end()) return false;
    releaseValue(*found);
    parameters_.erase(found);
    return true;
}

}  // namespace qvplat
