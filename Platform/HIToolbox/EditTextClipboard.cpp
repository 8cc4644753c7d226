#include "Platform/HIToolbox/EditTextClipboard.h"

namespace qvplat {
namespace {

EditTextClipboard*& current() {
    static EditTextClipboard* clipboard = nullptr;
    return clipboard;
}

}  // namespace

EditTextClipboard* EditTextClipboard::connected() { return current(); }

void EditTextClipboard::connect(EditTextClipboard* clipboard) { current() = clipboard; }

}  // namespace qvplat
