#include "Platform/WASTE/Hooks.h"

#include <cstring>

namespace qvplat {
namespace {

constexpr Point kOneToOne{1, 1};
constexpr Fixed kNoSlop = 0;

Ptr mutableText(const char* text) { return const_cast<Ptr>(text); }

// Copies the UPP a selector names in or out of *info.
template <class UPP>
bool move(UPP& hook, const void* from, void* to) {
    if (from) std::memcpy(&hook, from, sizeof hook);
    if (to) std::memcpy(to, &hook, sizeof hook);
    return true;
}

}  // namespace

SInt16 Hooks::byteType(const char* text, short offset) const {
    if (charByte) return charByte(text, offset, kEngineScript, owner_);
    return CharacterByteType(mutableText(text), offset, kEngineScript);
}

SInt16 Hooks::characterType(const char* text, short offset) const {
    if (charType) return charType(text, offset, kEngineScript, owner_);
    return CharacterType(mutableText(text), offset, kEngineScript);
}

SInt32 Hooks::pixelOf(const char* run, SInt32 length, SInt32 offset, JustStyleCode position,
                      SInt32 hPos) const {
    if (charToPixel) {
        return charToPixel(run, length, kNoSlop, offset, leftCaret, position,
                           static_cast<short>(hPos), owner_);
    }
    return CharToPixel(mutableText(run), length, kNoSlop, offset, leftCaret, position, kOneToOne,
                       kOneToOne);
}

SInt32 Hooks::offsetAt(const char* run, SInt32 length, Fixed* ioWidth, SInt8* edge,
                       JustStyleCode position, SInt32 hPos) const {
    if (pixelToChar) {
        signed char hitEdge = kWELeadingEdge;
        const long offset = pixelToChar(run, length, kNoSlop, ioWidth, &hitEdge, position,
                                        static_cast<Fixed>(hPos) << 16, owner_);
        *edge = hitEdge;
        return static_cast<SInt32>(offset);
    }
    Boolean leading = false;
    Fixed remaining = 0;
    const short offset = PixelToChar(mutableText(run), length, kNoSlop, *ioWidth, &leading,
                                     &remaining, position, kOneToOne, kOneToOne);
    *edge = leading ? kWELeadingEdge : kWETrailingEdge;
    *ioWidth = remaining;
    return offset;
}

void Hooks::draw(const char* run, SInt32 length, JustStyleCode position) const {
    if (drawText) {
        drawText(run, length, kNoSlop, position, owner_);
    } else {
        DrawJustified(mutableText(run), length, kNoSlop, position, kOneToOne, kOneToOne);
    }
}

StyledLineBreakCode Hooks::lineBreakIn(const char* text, SInt32 length, SInt32 start, SInt32 end,
                                       Fixed* ioWidth, SInt32* ioOffset) const {
    if (lineBreak) {
        long offset = *ioOffset;
        const StyledLineBreakCode code =
            lineBreak(text, length, start, end, ioWidth, &offset, owner_);
        *ioOffset = static_cast<SInt32>(offset);
        return code;
    }
    return StyledLineBreak(mutableText(text), length, start, end, 0, ioWidth, ioOffset);
}

OffPair Hooks::wordAround(const char* text, short length, short offset, SInt8 edge) const {
    OffsetTable breaks{};
    if (wordBreak) {
        wordBreak(text, length, offset, edge, breaks, kEngineScript, owner_);
    } else {
        FindWordBreaks(mutableText(text), length, offset, edge == kWELeadingEdge, nullptr, breaks,
                       kEngineScript);
    }
    return breaks[0];
}

void Hooks::eraseRect(const Rect& r) const {
    if (erase) {
        erase(&r, owner_);
    } else {
        EraseRect(&r);
    }
}

void Hooks::scrolled() const {
    if (scroll) scroll(owner_);
}

bool Hooks::set(WESelector selector, const void* info) { return exchange(selector, info, nullptr); }

bool Hooks::get(WESelector selector, void* info) const {
    return const_cast<Hooks*>(this)->exchange(selector, nullptr, info);
}

bool Hooks::exchange(WESelector selector, const void* from, void* to) {
    switch (selector) {
        case weCharByteHook:
            return move(charByte, from, to);
        case weCharTypeHook:
            return move(charType, from, to);
        case weCharToPixelHook:
            return move(charToPixel, from, to);
        case wePixelToCharHook:
            return move(pixelToChar, from, to);
        case weDrawTextHook:
            return move(drawText, from, to);
        case weLineBreakHook:
            return move(lineBreak, from, to);
        case weWordBreakHook:
            return move(wordBreak, from, to);
        case weEraseHook:
            return move(erase, from, to);
        case weScrollProc:
            return move(scroll, from, to);
        default:
            return false;
    }
}

}  // namespace qvplat
