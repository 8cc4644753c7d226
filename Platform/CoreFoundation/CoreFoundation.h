#pragma once
// The public face of Platform/CoreFoundation: what the framework and tools include.

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreFoundation/CFString.h"
