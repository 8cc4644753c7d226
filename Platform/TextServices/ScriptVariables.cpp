#include "Platform/TextServices/ScriptKind.h"

namespace {

constexpr SInt32 kEnabled = 0xFF;

}  // namespace

SInt32 GetScriptVariable(ScriptCode script, SInt16 selector) {
    qvplat::ScriptKind kind = qvplat::scriptKind(script);
    if (kind == qvplat::ScriptKind::Unavailable) return 0;
    switch (selector) {
        case smScriptEnabled:
            return kEnabled;
        case smScriptLang:
            return kind == qvplat::ScriptKind::Japanese ? langJapanese : langEnglish;
        default:
            // Among them smScriptRight: both scripts run left to right.
            return 0;
    }
}
