// The bottleneck record. The standard text procedures are defined with text drawing; until
// they are linked in, their entries are null (weak references), which ports treat as the
// standard procedures anyway.

#include "Platform/Graphics/QuickDraw.h"

[[gnu::weak]] void StdText(short byteCount, const void* textBuf, Point numer, Point denom);
[[gnu::weak]] short StdTxMeas(short byteCount, const void* textAddr, Point* numer, Point* denom,
                              FontInfo* info);

void SetStdCProcs(CQDProcs* procs) {
    if (!procs) return;
    *procs = CQDProcs{.textProc = &StdText, .txMeasProc = &StdTxMeas};
}
