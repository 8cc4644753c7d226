#pragma once
// The standard control classes behind the control kinds, each an HIObject subclass of the view
// (or of another standard class) registered on first use; the kinds without behaviour of their
// own (group boxes, user panes) are plain views carrying their kind. Private to Platform/.

#include <vector>

#include "Platform/HIToolbox/Controls.h"

namespace qvplat {

class Event;
class View;

// A view of the standard class for the kind, or a plain view carrying that kind; hidden, as
// every new view is. The caller owns it.
HIViewRef createStandardControl(const ControlKind& kind);

// What every Create...Control call does once it has checked its own arguments: a visible
// control of the kind with the bounds, put in the window's content view when there is a
// window.
OSStatus makeStandardControl(WindowRef window, const Rect& bounds, OSType kind,
                             ControlRef* outControl);

// For the classes' own files: registers a subclass of the view (or of another standard class)
// with its handler, and answers the ID.
CFStringRef registerStandardClass(CFStringRef id, EventHandlerUPP handler,
                                  std::vector<EventTypeSpec> events,
                                  CFStringRef baseID = kHIViewClassID);
// The instance being constructed, answered as its own instance data, so that a class
// handler's user data is its view.
OSStatus answerConstructWithView(Event& construct);
// The view being constructed, null when the event names none.
View* constructedView(Event& construct);
void setInstanceData(Event& construct, void* data);
// Answers the construct event with a new record made from the view, as the instance data; the
// class's destruct handler deletes it.
template <class Record>
OSStatus answerConstructWithRecord(Event& construct) {
    View* view = constructedView(construct);
    if (!view) return paramErr;
    void* data = new Record(*view);
    setInstanceData(construct, data);
    return noErr;
}
// Whether a point of the view's own coordinates lies inside it, and the view takes clicks.
bool clickableAt(const View& view, Event& hitTest);
// Answers the part of a hit test.
void answerPart(Event& hitTest, ControlPartCode part);

// The classes' IDs; asking registers the class the first time.
CFStringRef pushButtonClassID();
CFStringRef staticTextClassID();
CFStringRef checkBoxClassID();
CFStringRef editTextClassID();
CFStringRef comboBoxClassID();
CFStringRef popupButtonClassID();
CFStringRef radioButtonClassID();
CFStringRef radioGroupClassID();
CFStringRef imageWellClassID();
CFStringRef scrollBarClassID();
CFStringRef littleArrowsClassID();

}  // namespace qvplat
