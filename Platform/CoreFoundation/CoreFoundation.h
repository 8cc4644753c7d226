#pragma once
// The public face of Platform/CoreFoundation: what the framework and tools include.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPlugIn.h"
#include "Platform/CoreFoundation/CFPlugInCOM.h"
#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/CoreFoundation/CFPropertyList.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/CFTimeZone.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreFoundation/CFUUID.h"
