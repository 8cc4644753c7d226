// The editor's search: a front end over the engine's, which asks the editor's character-byte
// hook, so a pictogram is passed over whole.

#include <cstring>

#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_WASTE.h"

bool QV_WASTE::WxFind(unsigned char backward, const char* key, unsigned long options,
                      long rangeStart, long rangeEnd, long* matchStart, long* matchEnd) {
    long start = 0;
    long end = 0;
    if (matchStart) *matchStart = 0;
    if (matchEnd) *matchEnd = 0;
    if (!mWE || !key) return false;
    const QV_EditorFocus focus(mWindow);
    const OSStatus status = WEFind(backward != 0, key, static_cast<long>(std::strlen(key)),
                                   smJapanese, options, rangeStart, rangeEnd, &start, &end, mWE);
    if (status != noErr) return false;
    if (matchStart) *matchStart = start;
    if (matchEnd) *matchEnd = end;
    return true;
}
