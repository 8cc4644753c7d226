#include "Platform/HIToolbox/ControlCommands.h"

#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {

OSStatus ControlCommands::answerHit(View& view, Event& hit) {
    ControlRef hitView = nullptr;
    hit.parameters().get(kEventParamDirectObject, typeControlRef, nullptr, sizeof(ControlRef),
                         nullptr, &hitView);
    if (hitView != &view || view.commandID == 0) return eventNotHandledErr;
    return send(view, view.commandID);
}

// Sent to the control itself, so the command reaches its window (a sheet's too) whatever has
// the keyboard focus, and goes on up to the application.
OSStatus ControlCommands::send(View& view, UInt32 commandID) {
    HICommandExtended command{};
    command.attributes = kHICommandFromControl;
    command.commandID = commandID;
    command.source.control = &view;
    Owned<EventRef> event(
        Event::create(kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(), 0));
    event.get()->parameters().set(kEventParamDirectObject, typeHICommand, sizeof command, &command);
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&view);  // a handler may dispose of it
    Dispatcher::send(*event.get(), view);
    // The hit was the view's to take, whoever answered the command.
    return noErr;
}

}  // namespace qvplat

using qvplat::ControlCommands;
using qvplat::View;

OSStatus SetControlCommandID(ControlRef control, UInt32 commandID) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    view->commandID = commandID;
    return noErr;
}

OSStatus GetControlCommandID(ControlRef control, UInt32* outCommandID) {
    View* view = View::cast(control);
    if (!view || !outCommandID) return paramErr;
    *outCommandID = view->commandID;
    return noErr;
}
