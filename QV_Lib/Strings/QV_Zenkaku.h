#pragma once
// Conversion of Shift-JIS text between full-width (zenkaku) and half-width (hankaku) forms,
// and from half-width to hiragana, keeping a selection on the same characters.
//
// `length` counts the bytes of `text` to convert, NUL bytes among them, which stay where
// they are; 0 means up to its terminating NUL. A negative length or a null text is the empty
// text. `selStart` and `selEnd` are byte offsets into the text, moved with the characters
// around them only when both are given.

#include <string>

// Full-width Roman letters, digits and signs to half-width; full-width katakana and hiragana
// to half-width katakana. 1 when the text changed; otherwise 0, and `out` is left as it was.
int ZenkakuToHankaku(const char* text, std::string& out, int length = 0, long* selStart = nullptr,
                     long* selEnd = nullptr);

// Half-width Roman letters, digits and signs to full-width; half-width katakana to full-width
// katakana. 1 when the text changed; otherwise 0, and `out` is the text unchanged.
int HankakuToZenkaku(const char* text, std::string& out, int length = 0, long* selStart = nullptr,
                     long* selEnd = nullptr);

// HankakuToZenkaku, then every full-width katakana that has a hiragana in its row to that
// hiragana (ヴ, ヵ and ヶ stay katakana). Always 1.
int HankakuToHiragana(const char* text, std::string& out, int length = 0, long* selStart = nullptr,
                      long* selEnd = nullptr);
