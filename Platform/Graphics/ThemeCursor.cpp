#include "Platform/Graphics/ThemeCursor.h"

namespace {

ThemeCursor gCursor = kThemeArrowCursor;

}  // namespace

namespace qvplat {

ThemeCursor currentThemeCursor() { return gCursor; }

}  // namespace qvplat

OSStatus SetThemeCursor(ThemeCursor cursor) {
    if (cursor > kThemeNotAllowedCursor) return paramErr;
    gCursor = cursor;
    return noErr;
}
