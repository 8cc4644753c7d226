#pragma once
// The theme cursor in use shown as the desktop's pointer over the window: each theme cursor as
// the desktop's system cursor nearest it (the arrows as the arrow, the hands as the hand, the
// watch and the spinning cursor as the wait cursor, the resize cursors as the left-right
// arrow). Private to Platform/.

#include <SDL2/SDL_mouse.h>

#include <map>
#include <optional>

#include "Platform/Graphics/Appearance.h"

namespace qvplat {

class SdlCursor {
public:
    SdlCursor() = default;
    ~SdlCursor();
    SdlCursor(const SdlCursor&) = delete;
    SdlCursor& operator=(const SdlCursor&) = delete;

    // Shows the theme cursor in use, when it is not the one shown already.
    void follow();

private:
    std::optional<ThemeCursor> shown_;
    // Made on first use; a driver without system cursors keeps the one it has.
    std::map<SDL_SystemCursor, SDL_Cursor*> made_;
};

}  // namespace qvplat
