// Inline input in an edit text: the input method's composed text stands in the field as the
// active input area until it is confirmed. After each update the post-update procedure sees
// the whole text; once the input is confirmed, the validation procedure is called, since the
// text came in without passing the key filter.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/TextInputText.h"
#include "Platform/Memory/MacMemory.h"

namespace qvplat {
namespace {

constexpr std::size_t kUnitBytes = sizeof(UniChar);

struct Update {
    std::u16string text;
    std::size_t fixed = 0;
    std::vector<InlinePart> parts;
    std::size_t caret = 0;
};

// Offsets travel in bytes of the UTF-16 text.
std::size_t units(SInt32 bytes) { return bytes < 0 ? 0 : static_cast<std::size_t>(bytes) / 2; }

Update readUpdate(const Event& event) {
    Update update;
    const EventParameters& parameters = event.parameters();
    ByteCount size = 0;
    update.text = sentText(event);
    SInt32 fixLength = 0;
    parameters.get(kEventParamTextInputSendFixLen, typeSInt32, nullptr, sizeof fixLength, nullptr,
                   &fixLength);
    // -1 fixes the whole text.
    update.fixed =
        fixLength < 0 ? update.text.size() : std::min(units(fixLength), update.text.size());
    update.caret = update.text.size();
    if (parameters.get(kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, 0, &size,
                       nullptr) != noErr ||
        size < textRangeArraySize(0)) {
        return update;
    }
    std::vector<std::byte> bytes(size);
    parameters.get(kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, size, nullptr,
                   bytes.data());
    SInt16 count = 0;
    std::memcpy(&count, bytes.data(), sizeof count);
    for (SInt16 i = 0; i < count && textRangeArraySize(i + 1) <= size; ++i) {
        TextRange range{};
        std::memcpy(&range, bytes.data() + textRangeArraySize(i), sizeof range);
        if (range.fHiliteStyle == kCaretPosition) {
            update.caret = std::min(units(range.fStart), update.text.size());
        } else {
            update.parts.push_back(InlinePart{
                .span =
                    TextSpan{units(range.fStart), std::max(units(range.fStart), units(range.fEnd))},
                .hiliteStyle = range.fHiliteStyle});
        }
    }
    return update;
}

// The post-update procedure gets a handle of its own, disposed of after the call.
void callPostUpdate(EditText& field) {
    if (!field.postUpdate) return;
    const std::u16string& text = field.text();
    Handle block = NewHandle(static_cast<Size>(text.size() * kUnitBytes));
    if (!block) return;
    if (!text.empty()) std::memcpy(*block, text.data(), text.size() * kUnitBytes);
    const bool active = field.composing();
    field.postUpdate(reinterpret_cast<UniCharArrayHandle>(block), text.size(),
                     active ? field.inputArea().start : kNoActiveInputArea,
                     active ? field.inputArea().end : kNoActiveInputArea, &field.view());
    DisposeHandle(block);
}

}  // namespace

OSStatus answerInlineInput(EditText& field, Event& event) {
    if (!event.is(kEventClassTextInput, kEventTextInputUpdateActiveInputArea) ||
        !field.inlineInput) {
        return eventNotHandledErr;
    }
    if (!field.editable()) return noErr;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&field.view());  // a procedure may dispose
    Update update = readUpdate(event);
    field.compose(update.text, update.fixed, std::move(update.parts), update.caret);
    callPostUpdate(field);
    if (!field.composing()) field.validate();
    return noErr;
}

}  // namespace qvplat
