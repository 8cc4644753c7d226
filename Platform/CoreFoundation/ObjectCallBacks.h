#pragma once
// What collections do with the values they hold: the standard callbacks for platform
// objects, and descriptions through a collection's callback. Private to Platform/.

#include <string>

#include "Platform/CoreFoundation/CFBase.h"

namespace qvplat {

inline const void* retainObject(CFAllocatorRef, const void* value) { return CFRetain(value); }
inline void releaseObject(CFAllocatorRef, const void* value) { CFRelease(value); }

using CopyDescriptionCallBack = CFStringRef (*)(const void* value);
// The callback's description of the value, or its address when there is no callback.
std::u16string describeValue(CopyDescriptionCallBack copyDescription, const void* value);
// Indents every line after the first, so nested collections read as nested.
std::u16string indentNested(std::u16string text);

}  // namespace qvplat
