#pragma once
// The Text Services Manager's inline input: while an input method composes text, the focus
// gets kEventTextInputUpdateActiveInputArea with the whole composed text
// (kEventParamTextInputSendText), how many of its bytes are now fixed
// (kEventParamTextInputSendFixLen, typeSInt32; the whole text once it is confirmed) and how its
// parts are shown (kEventParamTextInputSendHiliteRng, a TextRangeArray). Offsets in the ranges
// are byte offsets into the UTF-16 text. A focus that does not take the event gets the
// confirmed text as kEventTextInputUnicodeForKeyEvent, without a keyboard event.

#include <cstddef>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Events/CarbonEvents.h"

// How a range of the composed text is shown.
enum : SInt16 {
    kCaretPosition = 1,
    kRawText = 2,
    kSelectedRawText = 3,
    kConvertedText = 4,
    kSelectedConvertedText = 5,
};

inline constexpr std::size_t textRangeArraySize(std::size_t ranges) {
    return offsetof(TextRangeArray, fRange) + ranges * sizeof(TextRange);
}

