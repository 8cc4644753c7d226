#pragma once
// The callback table the host hands every tool in Create: each slot a function that finds the
// host in the context word and serves the call. Slots the tools' side leaves open are served
// as docs/Host.md describes.

#include "QV_Lib/Tool/QV_ToolCallback.h"

class HostApplication;

QV_ToolCallback makeHostCallbacks(HostApplication& host);
