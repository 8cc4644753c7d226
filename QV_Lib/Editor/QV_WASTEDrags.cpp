// Drags over the editor's control handed to its engine: the control likes a drag the engine
// can take, the engine shows where the text would go while the drag is over it, and takes the
// drop. The handler is the control's newest, so it answers before the control's own.

#include <iterator>

#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_WASTE.h"

namespace {

constexpr EventTypeSpec kDragEvents[] = {
    {kEventClassControl, kEventControlDragEnter},
    {kEventClassControl, kEventControlDragWithin},
    {kEventClassControl, kEventControlDragLeave},
    {kEventClassControl, kEventControlDragReceive},
};

}  // namespace

void QV_WASTE::InstallDragHandler() {
    if (mDragHandler) return;
    InstallEventHandler(GetControlEventTarget(mControl), DragEventProc, std::size(kDragEvents),
                        kDragEvents, this, &mDragHandler);
}

void QV_WASTE::RemoveDragHandler() {
    if (mDragHandler) RemoveEventHandler(mDragHandler);
    mDragHandler = nullptr;
}

OSStatus QV_WASTE::DragEventProc(EventHandlerCallRef, EventRef event, void* userData) {
    return static_cast<QV_WASTE*>(userData)->AnswerDrag(event);
}

OSStatus QV_WASTE::AnswerDrag(EventRef event) {
    if (!mWE) return eventNotHandledErr;
    DragRef drag = nullptr;
    GetEventParameter(event, kEventParamDragRef, typeDragRef, nullptr, sizeof drag, nullptr, &drag);
    const QV_EditorFocus focus(mWindow);
    switch (GetEventKind(event)) {
        case kEventControlDragEnter: {
            if (!WECanAcceptDrag(drag, mWE)) return eventNotHandledErr;
            const Boolean likes = true;
            SetEventParameter(event, kEventParamControlWouldAcceptDrop, typeBoolean, sizeof likes,
                              &likes);
            return WETrackDrag(kDragTrackingEnterHandler, drag, mWE);
        }
        case kEventControlDragWithin:
            return WETrackDrag(kDragTrackingInWindow, drag, mWE);
        case kEventControlDragLeave:
            return WETrackDrag(kDragTrackingLeaveHandler, drag, mWE);
        default:
            return WEReceiveDrag(drag, mWE);
    }
}
