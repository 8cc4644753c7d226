#include "QV_Lib/Tool/QV_PrevNext.h"

#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/MacWindows.h"

namespace {

constexpr UInt32 kCommandSetTabID = 'StID';
constexpr EventParamName kParamSignature = 'Sign';
constexpr EventParamName kParamTabID = 'TbId';
constexpr EventParamName kParamAddDetail = 'AdDl';

}  // namespace

OSStatus QV_PrevNext::SendTabID(UInt32 signature, int tabNumber, UInt32 third) {
    EventRef event = nullptr;
    OSStatus status = CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0,
                                  kEventAttributeNone, &event);
    if (status != noErr) return status;
    const HICommand command{.attributes = 0,
                            .commandID = kCommandSetTabID,
                            .menu = {.menuRef = nullptr, .menuItemIndex = 0}};
    const SInt32 tab = tabNumber;
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    SetEventParameter(event, kParamSignature, typeUInt32, sizeof signature, &signature);
    SetEventParameter(event, kParamTabID, typeSInt32, sizeof tab, &tab);
    SetEventParameter(event, kParamAddDetail, typeUInt32, sizeof third, &third);
    status = SendEventToEventTarget(event, GetWindowEventTarget(FrontWindow()));
    ReleaseEvent(event);
    return status;
}

SInt32 QV_PrevNext::GetCloseDocAction(Boolean flag, int value) {
    if (!flag) return 1;
    return value >= 0 ? 2 : 3;
}
