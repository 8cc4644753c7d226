#pragma once
// The memo on disk: one file in the tool's documents folder holding the memo's text as it
// stands in the editor, Shift-JIS (Mac Japanese, code page 932) with the carriers' pictogram
// codes as they are (two bytes each, in 0xF040-0xF9FC) and a carriage return ending each
// line; no header, no byte-order mark, nothing after the text. A missing file is an empty
// memo. A file that cannot be read, or whose bytes are no such text (a NUL or another
// control character than tab, line feed and return, a byte no character starts with, a lead
// byte without its trail), is never written over: it is renamed aside, beside itself, as
// "<name>.damaged-YYYYMMDDTHHMMSSZ" (with -2, -3, ... when that is taken), and the memo
// starts empty. Saving replaces the file through a safe disk file, so the file holds either
// the old memo or the new one, whole, whatever happens to the writer.

#include <string>
#include <string_view>

#include "QV_Lib/Files/QV_FilePath.h"

class QV_MemoFile {
public:
    enum : int { kFileType = 'TEXT', kFileCreator = 'QVMM' };

    enum class Outcome {
        kRead,       // the memo was there, or there was none yet
        kKeptAside,  // damaged or unreadable, renamed aside
        kFailed,     // damaged or unreadable, and could not even be renamed aside
        kNoFolder,   // the tool's documents folder could not be found or made
    };

    struct Loaded {
        Outcome outcome = Outcome::kRead;
        std::string text;
        // What the person is told when the memo could not be read; empty otherwise.
        std::string message;
    };

    // The memo `fileName` in the documents folder of `tool` (Mac Japanese names).
    QV_MemoFile(std::string tool, std::string fileName);

    Loaded Load();
    // False when the memo could not be written; the file then holds what it held before.
    bool Save(std::string_view text);

    // The memo's place; false without a documents folder.
    bool GetPath(QV_Path& path, bool create) const;

    // Whether the bytes are Shift-JIS text as the memo holds it.
    static bool IsMemoText(std::string_view bytes);

private:
    Loaded KeepAside(QV_Path& path, const char* why);

    std::string mTool;
    std::string mFileName;
};
