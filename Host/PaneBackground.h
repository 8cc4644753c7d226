#pragma once
// A band of the main window set apart from the tool's content: a flat grey background and a
// hairline along the edge it shares with the content, drawn under the band's own views.

#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIToolbox.h"

class PaneBackground {
public:
    // The edge of the band that borders the content.
    enum class Edge { right, top };

    PaneBackground(HIViewRef view, Edge edge);
    ~PaneBackground();
    PaneBackground(const PaneBackground&) = delete;
    PaneBackground& operator=(const PaneBackground&) = delete;

private:
    static OSStatus drawHandler(EventHandlerCallRef, EventRef event, void* self);

    HIViewRef view_;
    Edge edge_;
    EventHandlerRef handler_ = nullptr;
};
