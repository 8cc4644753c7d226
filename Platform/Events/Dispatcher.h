#pragma once
// Sending an event to a target: its handler chain, then up its parents. Private to Platform/.

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;
class EventTarget;

class Dispatcher {
public:
    static OSStatus send(Event& event, EventTarget& target, OptionBits options = 0);
};

}  // namespace qvplat
