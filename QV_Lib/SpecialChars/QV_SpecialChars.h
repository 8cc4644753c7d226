#pragma once
// A carrier's pictogram set: which double-byte codes of the user-defined area of Shift-JIS
// are pictograms, their cells in the set's glyph sheet, and the Shift-JIS character
// questions answered so that a pictogram is one double-byte character. One object is current
// at a time, through gSpecialChars; the static operations work on it.

#include <cstdint>
#include <map>
#include <string>

#include "Platform/Graphics/QuickDraw.h"
#include "QV_Lib/SpecialChars/QV_SpecCodeLists.h"

class QV_SpecialChars {
public:
    QV_SpecialChars();
    ~QV_SpecialChars();

    QV_SpecialChars(const QV_SpecialChars&) = delete;
    QV_SpecialChars& operator=(const QV_SpecialChars&) = delete;

    // The set of a carrier name, compared whole and ignoring case; -1 for an unknown or null
    // name.
    static int CarriorToCharset(const char* carrier);
    // Makes gSpecialChars exist (owned through it) and select `set`; -1 selects none.
    static void CreateSpecialChars(int set);
    // Deletes the object gSpecialChars points at: only for one CreateSpecialChars made.
    static void FreeSpecialChars();
    // Makes the caller's object current, without taking it over.
    static void SetSpecialChars(QV_SpecialChars* chars);
    static bool IsSpecCharEnabled();
    // Any code of the carriers' area, 0xF000 to 0xF9FF, whatever the set.
    static bool IsAnySpecChar(int code);
    // CharacterByteType and CharacterType, with the current set's pictograms taken as
    // double-byte characters.
    static int CharByte(const char* text, int offset, short script);
    static int CharType(const char* text, int offset, short script);
    // Replaces every code of the carriers' area by "□", so the text can leave the system.
    static void TransSpecCharWithAltChar(std::string& text);

    // The side of a pictogram in text: ascent + descent of the current port's font.
    static int GetSpecCharWidth();
    // The text bottlenecks installed into ports: pictograms drawn and measured as squares of
    // that side, the runs between them by the standard procedures.
    static void SpecCharDrawText(short byteCount, const void* text, Point numer, Point denom);
    static short SpecCharMeasText(short byteCount, const void* text, Point* numer, Point* denom,
                                  FontInfo* info);
    // Draws text[firstByte, firstByte + byteCount) at the pen, as DrawText does, with
    // pictograms.
    static void SCDrawText(const void* text, int firstByte, int byteCount);

    // A set outside 0 to 3 selects none; selecting the current set changes nothing. Throws the
    // platform status (an int) when the sheet's offscreen cannot be made.
    void SetCharSet(int set);
    void ClearCharSet();
    // Told by the set's glyph sheet, so an object another copy of the framework made (the
    // host's, handed to a tool) answers its own number.
    int GetCharSet() const;
    // The current set's codes in cell order; null and 0 with no set.
    int GetCodeList(const QV_SpecCode*& list) const;

    // With no set, any code of the carriers' area.
    bool IsSpecChar(int code) const;
    // The code of the two bytes at `offset`, both inside the caller's buffer.
    bool IsSpecTextChar(const char* text, int offset) const;
    // -1 for a code not in the set.
    int GetSpecCharIndex(int code) const;
    // 0 for an index no code has.
    int GetSpecCharCode(int index) const;

    // The cell of an index or a code in the glyph sheet; all zeros and false when the set has
    // no such cell.
    bool GetIndSpecCharRect(int index, Rect& rect) const;
    bool GetSpecCharRect(int code, Rect& rect) const;
    // One pictogram scaled into `dest` of the current port; the fallback picture for a cell
    // the set does not have.
    void DrawIndSpecChar(int index, const Rect& dest);
    void DrawSpecChar(int code, const Rect& dest);
    // Draws at a text pen position (the baseline's left end) and answers the advance; the
    // pen stays.
    int DrawSpecCharAtPt(int code, Point pen);
    // Installs this object's bottlenecks into `port` and answers the port's previous record.
    CQDProcsPtr InstallSCProc(GrafPtr port);

private:
    void DrawGlyphSheet(PicHandle picture);
    void IndexCodes();

    std::map<std::uint16_t, std::int32_t> mCodeIndex;
    const QV_SpecCharSetRecord* mCharSet = nullptr;
    PicHandle mFallbackPicture = nullptr;
    GWorldPtr mGlyphSheet = nullptr;
    QDTextUPP mDrawTextUPP = nullptr;
    QDTxMeasUPP mMeasTextUPP = nullptr;
    CQDProcs mProcs{};
};

extern QV_SpecialChars* gSpecialChars;
