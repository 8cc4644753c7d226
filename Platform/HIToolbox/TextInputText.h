#pragma once
// The text that a text input event sends (kEventParamTextInputSendText), read in one place for
// the fields that take it and for the window server that hands it on. Private to Platform/.

#include <string>

namespace qvplat {

class Event;

// Empty when the event sends none.
std::u16string sentText(const Event& event);

}  // namespace qvplat
