#include "QV_Lib/Events/QV_Layout.h"

void QV_Layout::Clear(HIViewRef view) {
    if (!view) return;
    const HILayoutInfo none{};
    if (HIViewSetLayoutInfo(view, &none) == noErr) HIViewApplyLayout(view);
}
