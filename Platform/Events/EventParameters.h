#pragma once
// The typed parameters of one event. Private to Platform/.

#include <cstddef>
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
    OSStatus get(EventParamName name, EventParamType desiredType, EventParamType* outActualType,
                 ByteCount bufferSize, ByteCount* outActualSize, void* outData) const;
    bool remove(EventParamName name);
    bool contains(EventParamName name) const { return find(name) != nullptr; }

private:
    struct Parameter {
        EventParamName name;
        EventParamType type;
        std::vector<std::byte> bytes;
    };

    const Parameter* find(EventParamName name) const;
    // Parameters that hold a counted object keep a reference of their own.
    static void retainValue(const Parameter& parameter);
    static void releaseValue(const Parameter& parameter);

    std::vector<Parameter> parameters_;
};

}  // namespace qvplat
