#pragma once
// The application's event target, the end of every propagation. Private to Platform/.

#include "Platform/Events/EventTarget.h"

namespace qvplat {

class ApplicationTarget final : public EventTarget {
public:
    static ApplicationTarget& the();

    // While the application event loop runs, the quit command ends it.
    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;

private:
    ApplicationTarget() = default;
};

}  // namespace qvplat
