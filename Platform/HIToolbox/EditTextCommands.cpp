// The edit commands in an edit text that has the keyboard focus, and their status in the menus.
// A cut, a paste or a clear changes the text without the keys, so the validation procedure is
// called after each. A password field copies nothing out.

#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/EditTextClipboard.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {
namespace {

bool copiesOut(const EditText& field) {
    return !field.selection().empty() && !field.password && EditTextClipboard::connected();
}

bool canPaste(const EditText& field) {
    EditTextClipboard* clipboard = EditTextClipboard::connected();
    if (!field.editable() || !clipboard) return false;
    Owned<CFStringRef> text(clipboard->copyText());
    return text.get() != nullptr;
}

// Whether the command applies now; false for a command that is not an edit command.
bool applies(const EditText& field, UInt32 command) {
    switch (command) {
        case kHICommandCut:
            return copiesOut(field) && field.editable();
        case kHICommandCopy:
            return copiesOut(field);
        case kHICommandPaste:
            return canPaste(field);
        case kHICommandClear:
            return !field.selection().empty() && field.editable();
        case kHICommandSelectAll:
            return !field.text().empty();
        default:
            return false;
    }
}

bool isEditCommand(UInt32 command) {
    return command == kHICommandCut || command == kHICommandCopy || command == kHICommandPaste ||
           command == kHICommandClear || command == kHICommandSelectAll;
}

std::u16string_view selectedText(const EditText& field) {
    const TextSpan& span = field.selection();
    return std::u16string_view(field.text()).substr(span.start, span.length());
}

bool putSelection(const EditText& field) {
    Owned<CFStringRef> text(String::create(std::u16string(selectedText(field))));
    return EditTextClipboard::connected()->put(text.get());
}

void perform(EditText& field, UInt32 command) {
    switch (command) {
        case kHICommandCut:
            if (!putSelection(field)) return;
            field.replace(field.selection(), u"");
            return field.validate();
        case kHICommandCopy:
            putSelection(field);
            return;
        case kHICommandPaste: {
            Owned<CFStringRef> text(EditTextClipboard::connected()->copyText());
            if (field.composing()) field.closeInputArea();
            field.replace(field.selection(), String::view(text.get()));
            return field.validate();
        }
        case kHICommandClear:
            field.replace(field.selection(), u"");
            return field.validate();
        default:
            field.select(TextSpan{0, field.text().size()});
            return;
    }
}

}  // namespace

OSStatus answerEditCommand(EditText& field, Event& event) {
    if (event.eventClass() != kEventClassCommand) return eventNotHandledErr;
    HICommand command{};
    event.parameters().get(kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                           &command);
    if (!isEditCommand(command.commandID)) return eventNotHandledErr;
    const bool now = applies(field, command.commandID);
    if (event.kind() == kEventCommandUpdateStatus) {
        if (!(command.attributes & kHICommandFromMenu)) return noErr;
        if (now) {
            EnableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
        } else {
            DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
        }
        return noErr;
    }
    if (!now) return eventNotHandledErr;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&field.view());  // a procedure may dispose
    perform(field, command.commandID);
    return noErr;
}

}  // namespace qvplat
