// The bottleneck record filled with the standard procedures, for callers that replace some of
// its entries and keep the others.

#include "Platform/Graphics/QuickDraw.h"

void SetStdCProcs(CQDProcs* procs) {
    if (!procs) return;
    *procs = CQDProcs{.textProc = &StdText, .txMeasProc = &StdTxMeas};
}
