// The engine's life, geometry, features, hooks, port and the caller's values.

#include "Platform/WASTE/TextEngine.h"

#include <algorithm>

#include "Platform/Graphics/Fonts.h"
#include "Platform/WASTE/InlineInput.h"
#include "Platform/WASTE/PortFocus.h"

namespace qvplat {
namespace {

constexpr OptionBits kKnownFeatures = weDoAutoScroll | weDoOutlineHilite | weDoReadOnly | weDoUndo |
                                      weDoDragAndDrop | weDoUseTempMem | weDoMultipleUndo;
// Multiple undo keeps this many steps; a step holds what it replaced, so the bound keeps a
// long session's memory in check.
constexpr std::size_t kUndoDepth = 200;

std::size_t undoDepth(const TextEngine& engine) {
    if (!engine.feature(weFUndo)) return 0;
    return engine.feature(weFMultipleUndo) ? kUndoDepth : 1;
}

}  // namespace

OSErr TextEngine::create(const LongRect& dest, const LongRect& view, OptionBits features,
                         TextEngine** out) {
    auto* engine = new TextEngine;
    if (engine->text.allocate() != noErr) {
        delete engine;
        return memFullErr;
    }
    engine->setDest(dest);
    engine->view = view;
    engine->features_ = features & kKnownFeatures;
    engine->undo.setDepth(undoDepth(*engine));
    engine->port = GetQDGlobalsThePort();
    engine->style =
        TextStyle{.tsFont = kFontIDOsaka, .tsFace = normal, .tsSize = 12, .tsColor = {}};
    if (engine->port) {
        engine->style.tsFont = GetPortTextFont(engine->port);
        engine->style.tsFace = GetPortTextFace(engine->port);
        engine->style.tsSize = GetPortTextSize(engine->port);
    }
    engine->measureStyle();
    engine->layoutAll();
    engine->active = true;
    engine->caretSince = TickCount();
    InlineInput::activated(*engine);
    *out = engine;
    return noErr;
}

TextEngine::~TextEngine() { InlineInput::forget(*this); }

Rect TextEngine::viewBounds() const {
    auto coordinate = [](SInt32 value) {
        return static_cast<short>(std::clamp(value, -32767, 32767));
    };
    return Rect{.top = coordinate(view.top),
                .left = coordinate(view.left),
                .bottom = coordinate(view.bottom),
                .right = coordinate(view.right)};
}

SInt16 TextEngine::setFeature(SInt16 number, SInt16 action) {
    if (number < 0 || number > 31 || !((kKnownFeatures >> number) & 1)) {
        return weUndefinedSelectorErr;
    }
    const bool was = feature(number);
    bool on = was;
    switch (action) {
        case weBitSet:
            on = true;
            break;
        case weBitClear:
            on = false;
            break;
        case weBitToggle:
            on = !was;
            break;
        default:
            return was;
    }
    features_ = on ? features_ | (1u << number) : features_ & ~(1u << number);
    if (number == weFUndo || number == weFMultipleUndo) undo.setDepth(undoDepth(*this));
    if (number == weFOutlineHilite && on != was && !active) {
        damage.add(selectionStart(), selectionEnd());
        flush();
    }
    return was;
}

}  // namespace qvplat

using qvplat::TextEngine;

OSErr WENew(const LongRect* destRect, const LongRect* viewRect, OptionBits features,
            WEReference* outWE) {
    if (!destRect || !viewRect || !outWE) return paramErr;
    return TextEngine::create(*destRect, *viewRect, features, outWE);
}

void WEDispose(WEReference we) { delete we; }

Handle WEGetText(WEReference we) { return we ? we->text.handle() : nullptr; }

long WEGetTextLength(WEReference we) { return we ? we->text.length() : 0; }

SInt16 WEGetChar(long offset, WEReference we) {
    if (!we || offset < 0 || offset >= we->text.length()) return 0;
    return we->text.at(static_cast<SInt32>(offset));
}

void WESetViewRect(const LongRect* viewRect, WEReference we) {
    if (we && viewRect) we->view = *viewRect;
}

void WEGetViewRect(LongRect* viewRect, WEReference we) {
    if (we && viewRect) *viewRect = we->view;
}

void WESetDestRect(const LongRect* destRect, WEReference we) {
    if (!we || !destRect) return;
    const bool wrapped = we->wraps();
    const SInt32 width = we->wrapWidth();
    we->setDest(*destRect);
    if (we->wraps() != wrapped || (we->wraps() && we->wrapWidth() != width)) we->breaksChanged();
}

void WEGetDestRect(LongRect* destRect, WEReference we) {
    if (we && destRect) *destRect = we->dest;
}

void WEOffsetLongRect(LongRect* r, long hOffset, long vOffset) {
    if (!r) return;
    r->left += static_cast<SInt32>(hOffset);
    r->right += static_cast<SInt32>(hOffset);
    r->top += static_cast<SInt32>(vOffset);
    r->bottom += static_cast<SInt32>(vOffset);
}

OSErr WECalText(WEReference we) {
    if (!we) return paramErr;
    we->recalculate();
    return noErr;
}

SInt16 WEFeatureFlag(SInt16 feature, SInt16 action, WEReference we) {
    return we ? we->setFeature(feature, action) : SInt16{paramErr};
}

OSErr WESetInfo(WESelector selector, const void* info, WEReference we) {
    if (!we || !info) return paramErr;
    if (selector == wePort) {
        we->port = *static_cast<const CGrafPtr*>(info);
        we->measureStyle();
        we->breaksChanged();
        we->widthsChanged();
        return noErr;
    }
    if (!we->hooks.set(selector, info)) return weUndefinedSelectorErr;
    if (selector == weLineBreakHook || selector == weCharByteHook) we->breaksChanged();
    if (selector == weCharToPixelHook || selector == weCharByteHook) we->widthsChanged();
    return noErr;
}

OSErr WEGetInfo(WESelector selector, void* info, WEReference we) {
    if (!we || !info) return paramErr;
    if (selector == wePort) {
        *static_cast<CGrafPtr*>(info) = we->port;
        return noErr;
    }
    return we->hooks.get(selector, info) ? OSErr{noErr} : OSErr{weUndefinedSelectorErr};
}

OSErr WESetUserInfo(WESelector tag, SRefCon userInfo, WEReference we) {
    if (!we) return paramErr;
    we->userInfo[tag] = userInfo;
    return noErr;
}

OSErr WEGetUserInfo(WESelector tag, SRefCon* userInfo, WEReference we) {
    if (!we || !userInfo) return paramErr;
    auto found = we->userInfo.find(tag);
    if (found == we->userInfo.end()) return weUndefinedSelectorErr;
    *userInfo = found->second;
    return noErr;
}

OSErr WERemoveUserInfo(WESelector tag, WEReference we) {
    if (!we) return paramErr;
    return we->userInfo.erase(tag) ? OSErr{noErr} : OSErr{weUndefinedSelectorErr};
}
