#pragma once
// Which script a ScriptCode names, once the implicit codes are resolved. Private to
// Platform/.

#include "Platform/TextServices/TextServices.h"

namespace qvplat {

enum class ScriptKind {
    Japanese,
    // Enabled, with one byte to a character.
    Roman,
    Unavailable,
};

// The system script and the font script are Japanese.
constexpr ScriptKind scriptKind(ScriptCode script) {
    switch (script) {
        case smSystemScript:
        case smCurrentScript:
        case smJapanese:
            return ScriptKind::Japanese;
        case smRoman:
            return ScriptKind::Roman;
        default:
            return ScriptKind::Unavailable;
    }
}

}  // namespace qvplat
