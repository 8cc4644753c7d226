#pragma once
// Inline input: the handlers WEInstallTSMHandlers puts on the application target, and which
// engine they serve (the one activated last that is still active). Private to Platform/.

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class TextEngine;

class InlineInput {
public:
    static OSStatus install();
    static OSStatus remove();

    static void activated(TextEngine& engine);
    static void deactivated(TextEngine& engine);
    static void forget(TextEngine& engine) { deactivated(engine); }

private:
    static OSStatus handle(EventHandlerCallRef callRef, EventRef event, void* userData);
};

}  // namespace qvplat
