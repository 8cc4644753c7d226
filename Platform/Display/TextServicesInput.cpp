#include "Platform/Display/TextServicesInput.h"

#include <algorithm>
#include <string>

#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/UserFocus.h"
#include "Platform/HIToolbox/TextInputText.h"

namespace qvplat {
namespace {

// The fixed text of an update: its first kEventParamTextInputSendFixLen bytes (-1: all).
std::u16string fixedText(const Event& update) {
    std::u16string text = sentText(update);
    SInt32 fixed = 0;
    update.parameters().get(kEventParamTextInputSendFixLen, typeSInt32, nullptr, sizeof fixed,
                            nullptr, &fixed);
    if (fixed >= 0) text.resize(std::min(text.size(), static_cast<std::size_t>(fixed) / 2));
    return text;
}

}  // namespace

OSStatus TextServicesInput::route(Event& event) {
    if (!event.is(kEventClassTextInput, kEventTextInputUpdateActiveInputArea)) {
        return eventNotHandledErr;
    }
    if (Dispatcher::send(event, UserFocus::the()) != eventNotHandledErr) return noErr;
    std::u16string text = fixedText(event);
    if (text.empty()) return noErr;
    Owned<EventRef> handed(Event::create(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent,
                                         event.time(), kEventAttributeUserEvent));
    handed.get()->parameters().set(kEventParamTextInputSendText, typeUnicodeText,
                                   text.size() * sizeof(UniChar), text.data());
    Dispatcher::send(*handed.get(), UserFocus::the());
    return noErr;
}

}  // namespace qvplat
