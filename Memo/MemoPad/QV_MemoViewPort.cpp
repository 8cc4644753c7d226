#include "Memo/MemoPad/QV_MemoViewPort.h"

#include "QV_Lib/Windows/QV_Rect.h"
#include "QV_Lib/Windows/QV_ViewUtils.h"
#include "QV_Lib/Windows/QV_WindowViews.h"

Rect QV_MemoViewPortRect(HIViewRef view) {
    HIRect bounds{};
    HIViewGetBounds(view, &bounds);
    Rect inPort = QV_Rect(bounds);
    QV_ConvertQDRect(&inPort, view, QV_GetContentView(HIViewGetWindow(view)));
    return inPort;
}
