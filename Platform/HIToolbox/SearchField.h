#pragma once
// The record behind a search field's own level, above its edit text: its attributes, search
// menu and descriptive text, and where its glyph and cancel button lie, for its handlers and
// whoever draws it. Private to Platform/.

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/Controls.h"

namespace qvplat {

class Event;
class View;

struct SearchField {
    explicit SearchField(View& field) : view(&field) {}

    // The record of a search field, null for any other view.
    static SearchField* of(HIViewRef view);

    ControlPartCode partAt(HIPoint inView) const;
    // Presses on the glyph and the cancel button, Return and Enter, the focus, cancelling.
    OSStatus handle(Event& event);

    // While the field has the cancel attribute and holds text.
    bool showsCancel() const;
    // In the field's coordinates: the glyph (with the menu's arrow when there is a menu) at the
    // left end, the cancel button at the right end.
    HIRect glyphFrame() const;
    HIRect cancelFrame() const;
    CGFloat glyphWidth() const;

    View* view;
    OptionBits attributes = kHISearchFieldNoAttributes;
    Owned<MenuRef> menu;
    Owned<CFStringRef> descriptiveText;
};

// Its whole face, text, selection and caret included (SearchFieldDrawing.cpp).
void drawSearchField(const SearchField& field, CGContextRef context);

}  // namespace qvplat
