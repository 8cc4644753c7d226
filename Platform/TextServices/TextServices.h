#pragma once
// The script services: byte and character types, transliteration, case, collation and
// word breaks for the Japanese script over Shift-JIS (code page 932) bytes, and the script
// variables.
//
// The system script is Japanese, so smSystemScript, smCurrentScript and smJapanese name the
// same script. smRoman is enabled too and treats every byte as a character of its own; other
// scripts are not enabled: their text has one-byte characters, and case changes and
// transliteration leave it alone.
//
// A byte's role is judged by its value alone, as the platform does: a byte in 0x81-0x9F or
// 0xE0-0xFC begins a two-byte character and takes the next byte with it, whatever that byte
// is. Calls that take a pointer and an offset but no length read the bytes from the start of
// the buffer up to the offset, and CharacterType also the byte after a first byte; a C
// string's terminating NUL serves as that byte.

#include "Platform/CoreFoundation/MacTypes.h"

typedef SInt16 ScriptCode;
typedef SInt16 LangCode;

inline constexpr ScriptCode smSystemScript = -1;
inline constexpr ScriptCode smCurrentScript = -2;
inline constexpr ScriptCode smAllScripts = -3;
inline constexpr ScriptCode smRoman = 0;
inline constexpr ScriptCode smJapanese = 1;
inline constexpr ScriptCode smTradChinese = 2;
inline constexpr ScriptCode smKorean = 3;
inline constexpr ScriptCode smSimpChinese = 25;
inline constexpr ScriptCode smUninterp = 32;

inline constexpr LangCode langEnglish = 0;
inline constexpr LangCode langJapanese = 11;

// CharacterByteType results.
inline constexpr SInt16 smSingleByte = 0;
inline constexpr SInt16 smFirstByte = -1;
inline constexpr SInt16 smLastByte = 1;
inline constexpr SInt16 smMiddleByte = 2;

// CharacterType fields.
inline constexpr SInt16 smcTypeMask = 0x000F;
inline constexpr SInt16 smcReserved = 0x00F0;
inline constexpr SInt16 smcClassMask = 0x0F00;
inline constexpr SInt16 smcOrientationMask = 0x1000;
inline constexpr SInt16 smcRightMask = 0x2000;
inline constexpr SInt16 smcUpperMask = 0x4000;
inline constexpr SInt16 smcDoubleMask = static_cast<SInt16>(0x8000);

// CharacterType types.
inline constexpr SInt16 smCharPunct = 0x0000;
inline constexpr SInt16 smCharAscii = 0x0001;
inline constexpr SInt16 smCharEuro = 0x0007;
inline constexpr SInt16 smCharExtAscii = 0x0007;
inline constexpr SInt16 smCharKatakana = 0x0002;
inline constexpr SInt16 smCharHiragana = 0x0003;
inline constexpr SInt16 smCharIdeographic = 0x0004;
inline constexpr SInt16 smCharTwoByteGreek = 0x0005;
inline constexpr SInt16 smCharTwoByteRussian = 0x0006;
inline constexpr SInt16 smCharBidirect = 0x0008;
inline constexpr SInt16 smCharContextualLR = 0x0009;
inline constexpr SInt16 smCharNonContextualLR = 0x000A;
inline constexpr SInt16 smCharHangul = 0x000C;
inline constexpr SInt16 smCharJamo = 0x000D;
inline constexpr SInt16 smCharBopomofo = 0x000E;
inline constexpr SInt16 smCharGanaKana = 0x000F;

// CharacterType classes of punctuation, of kana and of ideographs.
inline constexpr SInt16 smPunctNormal = 0x0000;
inline constexpr SInt16 smPunctNumber = 0x0100;
inline constexpr SInt16 smPunctSymbol = 0x0200;
inline constexpr SInt16 smPunctBlank = 0x0300;
inline constexpr SInt16 smPunctRepeat = 0x0400;
inline constexpr SInt16 smPunctGraphic = 0x0500;
inline constexpr SInt16 smKanaSmall = 0x0100;
// A kana that takes the voiced sound mark (カ), and one that takes the semi-voiced mark
// as well (ハ).
inline constexpr SInt16 smKanaHardOK = 0x0200;
inline constexpr SInt16 smKanaSoftOK = 0x0300;
inline constexpr SInt16 smIdeographicLevel1 = 0x0000;
inline constexpr SInt16 smIdeographicLevel2 = 0x0100;
inline constexpr SInt16 smIdeographicUser = 0x0200;

// CharacterType modifiers.
inline constexpr SInt16 smCharHorizontal = 0x0000;
inline constexpr SInt16 smCharVertical = 0x1000;
inline constexpr SInt16 smCharLeft = 0x0000;
inline constexpr SInt16 smCharRight = 0x2000;
inline constexpr SInt16 smCharLower = 0x0000;
inline constexpr SInt16 smCharUpper = 0x4000;
inline constexpr SInt16 smChar1byte = 0x0000;
inline constexpr SInt16 smChar2byte = static_cast<SInt16>(0x8000);

// TransliterateText targets: the format in the low byte, modifiers in the high byte.
inline constexpr SInt16 smTransAscii = 0;
inline constexpr SInt16 smTransNative = 1;
inline constexpr SInt16 smTransCase = 0xFE;
inline constexpr SInt16 smTransSystem = 0xFF;
inline constexpr SInt16 smTransAscii1 = 2;
inline constexpr SInt16 smTransAscii2 = 3;
inline constexpr SInt16 smTransKana1 = 4;
inline constexpr SInt16 smTransKana2 = 5;
inline constexpr SInt16 smTransGana2 = 7;
inline constexpr SInt16 smTransHangul2 = 8;
inline constexpr SInt16 smTransJamo2 = 9;
inline constexpr SInt16 smTransBopomofo2 = 10;
inline constexpr SInt16 smTransLower = 0x4000;
inline constexpr SInt16 smTransUpper = static_cast<SInt16>(0x8000);

// TransliterateText source masks: which characters are converted.
inline constexpr SInt32 smMaskAll = static_cast<SInt32>(0xFFFFFFFF);
inline constexpr SInt32 smMaskAscii = 0x00000001;
inline constexpr SInt32 smMaskNative = 0x00000002;
inline constexpr SInt32 smMaskAscii1 = 0x00000004;
inline constexpr SInt32 smMaskAscii2 = 0x00000008;
inline constexpr SInt32 smMaskKana1 = 0x00000010;
inline constexpr SInt32 smMaskKana2 = 0x00000020;
inline constexpr SInt32 smMaskGana2 = 0x00000080;
inline constexpr SInt32 smMaskHangul2 = 0x00000100;
inline constexpr SInt32 smMaskJamo2 = 0x00000200;
inline constexpr SInt32 smMaskBopomofo2 = 0x00000400;

// GetScriptVariable selectors.
inline constexpr SInt16 smScriptVersion = 0;
inline constexpr SInt16 smScriptMunged = 2;
inline constexpr SInt16 smScriptEnabled = 4;
inline constexpr SInt16 smScriptRight = 6;
inline constexpr SInt16 smScriptJust = 8;
inline constexpr SInt16 smScriptRedraw = 10;
inline constexpr SInt16 smScriptSysFond = 12;
inline constexpr SInt16 smScriptAppFond = 14;
inline constexpr SInt16 smScriptNumber = 16;
inline constexpr SInt16 smScriptDate = 18;
inline constexpr SInt16 smScriptSort = 20;
inline constexpr SInt16 smScriptFlags = 22;
inline constexpr SInt16 smScriptToken = 24;
inline constexpr SInt16 smScriptEncoding = 26;
inline constexpr SInt16 smScriptLang = 28;

// Byte and character types. Offsets outside the text (negative ones, or a null buffer)
// answer a single byte of punctuation.
SInt16 CharacterByteType(Ptr textBuf, SInt32 textOffset, ScriptCode script);
SInt16 CharacterType(Ptr textBuf, SInt32 textOffset, ScriptCode script);

// Converts the whole of srcHandle's text into dstHandle, which is resized to fit (the two may
// be the same handle). Characters outside srcMask, and characters without a form of the
// target, are copied unchanged. A half-width kana followed by a sound mark becomes the one
// voiced or semi-voiced full-width kana where there is one, and such a kana becomes two
// half-width bytes. paramErr for a null handle or a target the script does not perform.
OSErr TransliterateText(Handle srcHandle, Handle dstHandle, SInt16 target, SInt32 srcMask,
                        ScriptCode script);

// Case and diacritics, in place. Only ASCII letters and the full-width Roman letters change
// case; the diacritics of the Japanese script are the sound marks of full-width kana (ガ
// becomes カ, パ becomes ハ). Two-byte characters are never split.
void UppercaseText(Ptr textPtr, SInt32 len, ScriptCode script);
void LowercaseText(Ptr textPtr, SInt32 len, ScriptCode script);
void StripDiacritics(Ptr textPtr, SInt32 len, ScriptCode script);
void UppercaseStripDiacritics(Ptr textPtr, SInt32 len, ScriptCode script);

// Japanese collation of two Shift-JIS texts: -1, 0 or 1. IdenticalText: 0 when the texts
// are the same text, 1 otherwise. itl2Handle is accepted for the signature; null selects
// the script's rules, which are the only ones.
SInt16 CompareText(const void* aPtr, const void* bPtr, SInt32 aLen, SInt32 bLen, Handle itl2Handle);
SInt16 IdenticalText(const void* aPtr, const void* bPtr, SInt32 aLen, SInt32 bLen,
                     Handle itl2Handle);

struct OffPair {
    SInt32 offFirst;
    SInt32 offSecond;
};
typedef OffPair OffsetTable[3];
struct BreakTable;
typedef BreakTable* BreakTablePtr;

// The word around `offset` (the character after it when leadingEdge is true, the one before
// it otherwise) as byte offsets in offsets[0]; offsets[1] and offsets[2] are cleared. Null
// and -1 select the script's word rules; a caller's own break table is not interpreted
// and the script's rules apply.
void FindWordBreaks(Ptr textPtr, SInt32 textLength, SInt32 offset, Boolean leadingEdge,
                    BreakTablePtr breaks, OffsetTable offsets, ScriptCode script);

// The script's settings: smScriptEnabled is 0xFF for an enabled script and 0 otherwise,
// smScriptLang the script's language; other selectors give 0 (so smScriptRight tells that
// text runs left to right).
SInt32 GetScriptVariable(ScriptCode script, SInt16 selector);
