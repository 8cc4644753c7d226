#pragma once
// The standard control classes behind the control kinds, each an HIObject subclass of the view
// (or of another standard class) registered on first use; a user pane, which has no behaviour
// of its own, is a plain view carrying its kind. Private to Platform/.

#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/Controls.h"

namespace qvplat {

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
// Where a hit test (or another control event about the mouse) asks about, in the view's
// coordinates.
HIPoint mousePoint(const Event& event);
// Whether a control event is about the view itself (its direct object), not one of its
// subviews whose event only passes by.
bool isAbout(const View& view, const Event& event);

// The view a class's record belongs to; a record whose view is no member says so by an
// overload of its own.
template <class Record>
View& viewOf(const Record& record) {
    return *record.view;
}

// The handler of a class whose instance data is a record made from its view, which answers
// partAt(point) and handle(event): construct makes the record and destruct deletes it; a hit
// test is answered with the part at the point while the view takes clicks, kControlNoPart
// otherwise; every other event is the record's.
template <class Record>
OSStatus handleRecordEvent(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithRecord<Record>(*event);
    }
    auto* record = static_cast<Record*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectDestruct)) {
        delete record;
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlHitTest)) {
        answerPart(*event, clickableAt(viewOf(*record), *event) ? record->partAt(mousePoint(*event))
                                                                : ControlPartCode{kControlNoPart});
        return noErr;
    }
    return record->handle(*event);
}

// Registers such a class, with the events of the record's own after the three above.
template <class Record>
CFStringRef registerRecordClass(CFStringRef id, std::vector<EventTypeSpec> events,
                                CFStringRef baseID = kHIViewClassID) {
    events.insert(events.begin(), {{kEventClassHIObject, kEventHIObjectConstruct},
                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                   {kEventClassControl, kEventControlHitTest}});
    return registerStandardClass(id, &handleRecordEvent<Record>, std::move(events), baseID);
}

// The classes' IDs; asking registers the class the first time.
CFStringRef pushButtonClassID();
CFStringRef staticTextClassID();
CFStringRef checkBoxClassID();
// The buttons of a window's title bar.
CFStringRef windowButtonClassID();
CFStringRef editTextClassID();
CFStringRef comboBoxClassID();
CFStringRef searchFieldClassID();
CFStringRef popupButtonClassID();
CFStringRef radioButtonClassID();
CFStringRef radioGroupClassID();
CFStringRef imageWellClassID();
CFStringRef scrollBarClassID();
CFStringRef littleArrowsClassID();
// Primary and secondary group boxes both.
CFStringRef groupBoxClassID();

}  // namespace qvplat
