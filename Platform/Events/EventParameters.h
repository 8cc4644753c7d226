#pragma once
// The typed parameters of one event. Private to Platform/.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class EventParameters {
public:
    EventParameters() = default;
    EventParameters(const EventParameters& other);
    EventParameters& operator=(const EventParameters&) = delete;
    ~EventParameters();

    // Replaces a parameter of the same name.
    void set(EventParamName name, EventParamType type, ByteCount size, const void* data);
    // Another type than the stored one is coerced (ParameterCoercion); the actual type and size
    // are then the coerced value's.
    OSStatus get(EventParamName name, EventParamType desiredType, EventParamType* outActualType,
                 ByteCount bufferSize, ByteCount* outActualSize, void* outData) const;
    bool remove(EventParamName name);
    bool contains(EventParamName name) const { return find(name) != nullptr; }

private:
    // Values up to the size of a command record stay inside the parameter, so the events
    // sent most often need no allocation for their values.
    class Parameter {
    public:
        Parameter(EventParamName name, EventParamType type, ByteCount size, const void* data);
        Parameter(const Parameter& other);
        Parameter& operator=(Parameter&& other) noexcept = default;
        Parameter(Parameter&& other) noexcept = default;

        EventParamName name() const { return name_; }
        EventParamType type() const { return type_; }
        ByteCount size() const { return size_; }
        const std::byte* data() const { return heap_ ? heap_.get() : inline_.data(); }

    private:
        EventParamName name_;
        EventParamType type_;
        ByteCount size_;
        std::array<std::byte, 24> inline_;
        std::unique_ptr<std::byte[]> heap_;
    };

    const Parameter* find(EventParamName name) const;
    // Parameters that hold a counted object keep a reference of their own.
    static void retainValue(const Parameter& parameter);
    static void releaseValue(const Parameter& parameter);

    std::vector<Parameter> parameters_;
};

}  // namespace qvplat
