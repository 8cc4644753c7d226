#include "Platform/Display/SdlCursor.h"

#include "Platform/Graphics/ThemeCursor.h"

namespace qvplat {
namespace {

SDL_SystemCursor systemCursor(ThemeCursor cursor) {
    switch (cursor) {
        case kThemeIBeamCursor:
            return SDL_SYSTEM_CURSOR_IBEAM;
        case kThemeCrossCursor:
        case kThemePlusCursor:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case kThemeWatchCursor:
        case kThemeSpinningCursor:
            return SDL_SYSTEM_CURSOR_WAIT;
        case kThemeClosedHandCursor:
        case kThemeOpenHandCursor:
        case kThemePointingHandCursor:
        case kThemeCountingUpHandCursor:
        case kThemeCountingDownHandCursor:
        case kThemeCountingUpAndDownHandCursor:
            return SDL_SYSTEM_CURSOR_HAND;
        case kThemeResizeLeftCursor:
        case kThemeResizeRightCursor:
        case kThemeResizeLeftRightCursor:
            return SDL_SYSTEM_CURSOR_SIZEWE;
        case kThemeNotAllowedCursor:
            return SDL_SYSTEM_CURSOR_NO;
        default:
            return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

SdlCursor::~SdlCursor() {
    for (const auto& [kind, cursor] : made_) {
        if (cursor) SDL_FreeCursor(cursor);
    }
}

void SdlCursor::follow() {
    const ThemeCursor wanted = currentThemeCursor();
    if (shown_ == wanted) return;
    shown_ = wanted;
    const SDL_SystemCursor kind = systemCursor(wanted);
    auto made = made_.find(kind);
    if (made == made_.end()) made = made_.emplace(kind, SDL_CreateSystemCursor(kind)).first;
    if (made->second) SDL_SetCursor(made->second);
}

}  // namespace qvplat
