#pragma once
// Where the edit text controls cut, copy and paste to: the process's clipboard (the Scrap
// Manager's) unless a test connects another. While none is connected, the controls leave the
// clipboard commands to other handlers and show them disabled. Private to Platform/.

#include "Platform/CoreFoundation/CFString.h"

namespace qvplat {

class EditTextClipboard {
public:
    // The Scrap Manager's until another is connected; null while none is.
    static EditTextClipboard* connected();
    // Null disconnects; the caller keeps the clipboard alive while it is connected.
    static void connect(EditTextClipboard* clipboard);

    // Replaces what the clipboard holds with the text; false when it could not.
    virtual bool put(CFStringRef text) = 0;
    // The clipboard's text, owned by the caller; null when it holds none.
    virtual CFStringRef copyText() = 0;

protected:
    ~EditTextClipboard() = default;
};

}  // namespace qvplat
