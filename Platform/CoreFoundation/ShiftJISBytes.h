#pragma once
// What a byte of Shift-JIS (code page 932) text can be, judged by its value alone. Every
// reader of Shift-JIS asks these, so that all of them agree where characters begin and end:
// they live with the encodings, beneath every other layer (the string formatter needs them as
// much as the text services do), and are constexpr and inline so that scanning loops pay no
// call for them.

namespace shiftjis {

// 0x81-0x9F and 0xE0-0xFC begin a two-byte character; 0x80, 0xA0 and 0xFD-0xFF begin none.
constexpr bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// 0x40-0xFC, except 0x7F, may end a two-byte character.
constexpr bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The lead bytes of the user-defined area, 0xF040-0xF9FC, where the carriers put their
// pictograms.
constexpr bool isPictogramLeadByte(unsigned char byte) { return byte >= 0xF0 && byte <= 0xF9; }

// Half-width katakana, their punctuation and the sound marks: characters of one byte.
constexpr bool isHalfWidthKatakana(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

}  // namespace shiftjis
