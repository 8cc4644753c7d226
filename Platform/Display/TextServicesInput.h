#pragma once
// The Text Services Manager's part of the window server's input. An input method's update of
// the text it composes (kEventTextInputUpdateActiveInputArea, InlineInput.h) goes to the user
// focus, which shows the text inline. A focus that does not take it is given the update's
// fixed text as kEventTextInputUnicodeForKeyEvent with no keyboard event, as the text the
// input method composed in its own window and then handed over. Private to Platform/.

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;

class TextServicesInput {
public:
    // eventNotHandledErr for what is no input method's update.
    static OSStatus route(Event& event);
};

}  // namespace qvplat
