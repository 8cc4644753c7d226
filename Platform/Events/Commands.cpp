// Commands sent at once: the command event goes to the user focus, which hands it to the
// focused view or window and from there up to the application.

#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/UserFocus.h"

OSStatus ProcessHICommand(const HICommand* command) {
    if (!command) return paramErr;
    qvplat::Owned<EventRef> event(
        qvplat::Event::create(kEventClassCommand, kEventCommandProcess, 0, kEventAttributeNone));
    event.get()->parameters().set(kEventParamDirectObject, typeHICommand, sizeof *command, command);
    return qvplat::Dispatcher::send(*event.get(), qvplat::UserFocus::the());
}
