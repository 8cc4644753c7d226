#pragma once
// The keyboard focus of one view tree, kept on its root: which view has it and in which part.
// A view takes the focus by answering kEventControlSetFocusPart with a part other than
// kControlFocusNoPart. Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class View;

class KeyboardFocus {
public:
    // The view loses the focus it had first; a view that refuses leaves the tree without one.
    static OSStatus set(View& root, View* view, ControlFocusPart part);
    static OSStatus advance(View& root, View& within, bool backwards);

private:
    // Asks the view to focus the part; the part it took, kControlFocusNoPart when it refused.
    static ControlFocusPart ask(View& view, ControlFocusPart part);
    static void take(View& root, View& view, ControlFocusPart part);
    static void lose(View& root);
};

}  // namespace qvplat
