#include "Platform/Events/EventParameters.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/ParameterCoercion.h"

namespace qvplat {
namespace {

bool holdsCountedObject(const std::byte* data, ByteCount size, EventParamType type) {
    switch (type) {
        case typeCFTypeRef:
        case typeCFStringRef:
        case typeCFMutableStringRef:
        case typeCFArrayRef:
        case typeCFMutableArrayRef:
        case typeCFDictionaryRef:
        case typeCFMutableDictionaryRef:
        case typeEventRef:
            return size == sizeof(const void*) && data;
        default:
            return false;
    }
}

const Object* storedObject(const std::byte* data) {
    const void* ref = nullptr;
    std::memcpy(&ref, data, sizeof ref);
    return asObject(ref);
}

}  // namespace

EventParameters::Parameter::Parameter(EventParamName name, EventParamType type, ByteCount size,
                                      const void* data)
    : name_(name), type_(type), size_(size) {
    std::byte* storage = inline_.data();
    if (size > inline_.size()) {
        heap_ = std::make_unique<std::byte[]>(size);
        storage = heap_.get();
    }
    if (size > 0) std::memcpy(storage, data, size);
}

EventParameters::Parameter::Parameter(const Parameter& other)
    : Parameter(other.name_, other.type_, other.size_, other.data()) {}

EventParameters::EventParameters(const EventParameters& other) : parameters_(other.parameters_) {
    for (const Parameter& parameter : parameters_) retainValue(parameter);
}

EventParameters::~EventParameters() {
    for (const Parameter& parameter : parameters_) releaseValue(parameter);
}

void EventParameters::retainValue(const Parameter& parameter) {
    if (!holdsCountedObject(parameter.data(), parameter.size(), parameter.type())) return;
    if (const Object* object = storedObject(parameter.data())) object->retain();
}

void EventParameters::releaseValue(const Parameter& parameter) {
    if (!holdsCountedObject(parameter.data(), parameter.size(), parameter.type())) return;
    if (const Object* object = storedObject(parameter.data())) object->release();
}

const EventParameters::Parameter* EventParameters::find(EventParamName name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name() == name) return &parameter;
    }
    return nullptr;
}

void EventParameters::set(EventParamName name, EventParamType type, ByteCount size,
                          const void* data) {
    Parameter fresh(name, type, size, data);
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
    std::span<const std::byte> value(parameter->data(), parameter->size());
    EventParamType type = parameter->type();
    std::vector<std::byte> coerced;
    if (desiredType != typeWildCard && desiredType != type) {
        if (OSStatus status = coerceParameter(type, value, desiredType, coerced); status != noErr) {
            return status;
        }
        value = coerced;
        type = desiredType;
    }
    if (outActualType) *outActualType = type;
    if (outActualSize) *outActualSize = value.size();
    if (!outData) return noErr;
    if (bufferSize < value.size()) return errDataSizeMismatch;
    if (!value.empty()) std::memcpy(outData, value.data(), value.size());
    return noErr;
}

bool EventParameters::remove(EventParamName name) {
    auto found =
        std::find_if(parameters_.begin(), parameters_.end(),
                     [name](const Parameter& parameter) { return parameter.name() == name; });
    if (found == parameters_.end()) return false;
    releaseValue(*found);
    parameters_.erase(found);
    return true;
}

}  // namespace qvplat
