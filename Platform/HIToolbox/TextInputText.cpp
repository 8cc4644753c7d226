#include "Platform/HIToolbox/TextInputText.h"

#include "Platform/Events/Event.h"

namespace qvplat {

std::u16string sentText(const Event& event) {
    const EventParameters& parameters = event.parameters();
    ByteCount size = 0;
    if (parameters.get(kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr) !=
        noErr) {
        return {};
    }
    std::u16string text(size / sizeof(UniChar), u'\0');
    parameters.get(kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr,
                   text.data());
    return text;
}

}  // namespace qvplat
