#pragma once
// The framework's string utilities for Mac Japanese (Shift-JIS) byte strings and
// length-prefixed strings, and a few system queries.
//
// Unless a function says otherwise, a byte's role (single, first or second of a two-byte
// character) is the platform's, a null C string reads as the empty text, and a function that
// parses leaves its outputs untouched when it returns false. Dates are packed as
// year * 10000 + month * 100 + day, times as hour * 10000 + minute * 100 + second.

#include <string>
#include <vector>

#include "Platform/Files/Files.h"
#include "Platform/System/Processes.h"
#include "Platform/TextServices/TextServices.h"

// String forms. A length-prefixed string holds at most 255 bytes; `size` counts the room of
// the destination, its length byte or terminator included.
void PascalToString(const unsigned char* p, std::string& s);
void StringToPascal(const std::string& s, unsigned char* p, int size);
void CStringToPascal(const char* s, unsigned char* p, int size);
void PascalToCString(const unsigned char* p, char* s, int size);
void PascalStrCopy(const unsigned char* from, unsigned char* to, int size);
// Copies at most `size` bytes and a NUL (`to` holds size + 1 bytes), one fewer when the cut
// would split a two-byte character. True when nothing was cut; a size below 1 copies nothing.
bool CopyCString(const char* from, char* to, int size);
bool CopyString(const char* from, std::string& to, int size);
void ToUpper(const char* s, std::string& out);
void ToLower(const char* s, std::string& out);
// Removes blanks (" " only) from the asked sides; a text of blanks alone is left as it is.
// True when a non-blank character was found on a side that was asked for.
bool TrimString(std::string& s, bool front, bool back);

// Numbers, dates and times; a null format selects the default.
bool StringToInteger(const char* s, int& value, const char* format = nullptr);
void IntegerToString(int value, std::string& s, const char* format = nullptr);
bool StringToDate(const char* s, long& date, const char* format = nullptr);
void DateToString(long date, std::string& s, const char* format = nullptr);
bool StringToTime(const char* s, long& time, const char* format = nullptr);
void TimeToString(long time, std::string& s, const char* format = nullptr);
bool StringToDateTime(const char* s, long& date, long& time, const char* format = nullptr);
bool DateTimeToString(long date, long time, std::string& s, const char* format = nullptr);

// Sizes and colour depths.
void MakeSizeString(long bytes, std::string& s);
void QV_MakeFileSizeString(unsigned long bytes, std::string& s);
void QV_MakeFileNameSizeString(const char* name, unsigned long bytes, std::string& s);
// Depths beyond 64 bits, like those of 0 or fewer, give "0".
void MakeDepthString(long bits, std::string& s);

// Searching and replacing. Keys are found only where a character starts.
bool FindSubString(const char* text, const char* key, bool caseSensitive);
bool ReplaceString(std::string& s, const char* key, const char* value, int* pos = nullptr,
                   int* len = nullptr);
int ReplaceAllString(std::string& s, const char* key, const char* value);
bool ReplaceIntString(std::string& s, const char* key, int value, int* pos = nullptr,
                      int* len = nullptr);
void ReplaceEOL(std::string& s, const char* eol);

// Display lines: a line's bytes are [start, end), its line end never inside.
struct QV_LineRec {
    SInt32 start;
    SInt32 end;
};
// Splits the text at its line ends (CR LF, CR or LF) and wraps each line where the platform's
// line breaker says it must to fit `width` pixels of the current port's font. An empty line
// gives an empty record; a line end at the very end gives no line after it. The count.
int GetLineBreak(const char* text, int width, std::vector<QV_LineRec>& lines);

// Comma-separated fields, with double quotes around a field that holds commas or quotes.
std::string GetColumnInString(const std::string& line, unsigned long& pos);
std::string GetNthColumnInString(const std::string& line, int n);

// The role of the byte at `offset`, judged from the bytes alone: 0 single, 1 first, 2 second.
int IsShiftJIS(const char* text, unsigned long offset);

// Comparisons by the script's sorting rules.
int CStringCompare(const char* a, const char* b);
int CStringIdentical(const char* a, const char* b);
int StringCompare(const std::string& a, const std::string& b);

// System queries.
bool IsMacOSX();
long GetSystemVersion();
bool FindProcess(unsigned long type, unsigned long creator, ProcessSerialNumber* psn);
// The file specification of the running application; the platform's status.
OSErr GetCurrentSpec(FSSpec* spec);
int GetClientVersion(int* stage = nullptr);
void GetClientVersionString(std::string& s);
void Print4CharCode(const char* format, unsigned long code);

// Resources, searched from the current resource file down the chain. A missing 'TEXT'
// resource throws -1400; a missing string list or string gives the empty text.
void GetSystemText(int id, std::string& s);
void GetSystemString(int listId, int index, std::string& s);
