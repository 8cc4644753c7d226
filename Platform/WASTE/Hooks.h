#pragma once
// The engine's hooks: the caller's procedures where installed, the platform's routines
// otherwise. Every byte-type, character-type, measuring, hit-testing, drawing, line-break,
// word-break, erasing and scrolling question the engine asks goes through here, so a
// replaced hook sees all of them. The pixel and drawing routines expect the engine's port
// current with its style (PortFocus). Private to Platform/.

#include "Platform/WASTE/WASTE.h"

namespace qvplat {

// The engine's text is in the Japanese script.
inline constexpr ScriptCode kEngineScript = smJapanese;

class Hooks {
public:
    explicit Hooks(WEReference owner) : owner_(owner) {}

    WECharByteUPP charByte = nullptr;
    WECharTypeUPP charType = nullptr;
    WECharToPixelUPP charToPixel = nullptr;
    WEPixelToCharUPP pixelToChar = nullptr;
    WEDrawTextUPP drawText = nullptr;
    WELineBreakUPP lineBreak = nullptr;
    WEWordBreakUPP wordBreak = nullptr;
    WEEraseUPP erase = nullptr;
    WEScrollUPP scroll = nullptr;

    // smSingleByte, smFirstByte or smLastByte of text[offset], text starting a character.
    SInt16 byteType(const char* text, short offset) const;
    SInt16 characterType(const char* text, short offset) const;
    // The distance of `offset` from the run's start.
    SInt32 pixelOf(const char* run, SInt32 length, SInt32 offset, JustStyleCode position,
                   SInt32 hPos) const;
    // The offset hit by *ioWidth (16.16) from the run's start; *ioWidth becomes -1.0 when the
    // hit is inside the run, else what is left of it.
    SInt32 offsetAt(const char* run, SInt32 length, Fixed* ioWidth, SInt8* edge,
                    JustStyleCode position, SInt32 hPos) const;
    // Draws the run at the pen.
    void draw(const char* run, SInt32 length, JustStyleCode position) const;
    StyledLineBreakCode lineBreakIn(const char* text, SInt32 length, SInt32 start, SInt32 end,
                                    Fixed* ioWidth, SInt32* ioOffset) const;
    // The word around `offset` of the text, as offsets into it.
    OffPair wordAround(const char* text, short length, short offset, SInt8 edge) const;
    void eraseRect(const Rect& r) const;
    void scrolled() const;

    // WESetInfo and WEGetInfo for the hook selectors; false for any other selector.
    bool set(WESelector selector, const void* info);
    bool get(WESelector selector, void* info) const;

private:
    // Copies the hook `selector` names from *from (when given) and into *to (when given).
    bool exchange(WESelector selector, const void* from, void* to);

    WEReference owner_;
};

}  // namespace qvplat
