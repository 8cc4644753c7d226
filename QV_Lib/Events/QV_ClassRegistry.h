#pragma once
// The HIObject subclasses this copy of the framework registered. The platform keeps each
// class's handler and construct data, and both point into this code; a tool bundle carries its
// own copy of the framework and may be unloaded and loaded again, so every class registered
// here is unregistered when this code goes (the end of its static lifetime: the bundle's
// unload, or the program's exit). Within one load a class stays registered once registered.
// A class whose instances are still alive then cannot be unregistered: they are to be gone
// before the code that handles them.

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIToolbox.h"

// HIObjectRegisterSubclass (no options), remembered for the unload.
OSStatus QV_RegisterClass(CFStringRef classID, CFStringRef baseClassID, EventHandlerUPP handler,
                          ItemCount eventCount, const EventTypeSpec* events, void* constructData,
                          HIObjectClassRef* outClassRef);
// Unregisters a class before the unload, and forgets it.
OSStatus QV_UnregisterClass(HIObjectClassRef classRef);
