#include "Memo/MemoPad/QV_MemoViewPort.h"

#include "QV_Lib/Editor/QV_WASTE.h"

Rect QV_MemoViewPortRect(HIViewRef view) {
    HIRect bounds{};
    HIViewGetBounds(view, &bounds);
    HIViewRef content = nullptr;
    HIViewFindByID(HIViewGetRoot(HIViewGetWindow(view)), kHIViewWindowContentID, &content);
    HIViewConvertRect(&bounds, view, content);
    LongRect r{};
    QV_WASTE::HIRectToLongRect(&bounds, &r);
    return Rect{.top = static_cast<short>(r.top),
                .left = static_cast<short>(r.left),
                .bottom = static_cast<short>(r.bottom),
                .right = static_cast<short>(r.right)};
}
