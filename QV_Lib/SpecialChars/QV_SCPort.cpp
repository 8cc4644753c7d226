#include "QV_Lib/SpecialChars/QV_SCPort.h"

#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

QV_SCPort::QV_SCPort(GrafPtr port) : mPort(port) {
    if (!mPort) GetPort(&mPort);
    if (!gSpecialChars) QV_SpecialChars::CreateSpecialChars(-1);
    mPreviousProcs = gSpecialChars->InstallSCProc(mPort);
}

QV_SCPort::~QV_SCPort() { SetPortGrafProcs(mPort, mPreviousProcs); }
