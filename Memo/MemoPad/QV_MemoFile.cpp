/*
 * Finds, checks, reads and replaces the memo's file. Loading sorts what it finds into an outcome:
 * usable text, a damaged file renamed out of the way, or a state in which the caller must not
 * write. Errors thrown by the file classes are caught here, so callers see outcomes and booleans
 * instead of QV_Error.
 */
#include "Memo/MemoPad/QV_MemoFile.h"

#include <ctime>
#include <utility>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "QV_Lib/Files/QV_DiskFile.h"
#include "QV_Lib/Files/QV_Locations.h"
#include "QV_Lib/Files/QV_SafeDiskFile.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

// Names tried for the damaged file before giving up: one a second is the usual need.
constexpr int kAsideAttempts = 100;

// The stamp is in UTC, and stays empty when the time cannot be broken down; the name built from it
// is then still usable.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    char stamp[32] = "";
    if (gmtime_r(&now, &parts)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
}

}  // namespace

QV_MemoFile::QV_MemoFile(std::string tool, std::string fileName)
    : mTool(std::move(tool)), mFileName(std::move(fileName)) {}

bool QV_MemoFile::GetPath(QV_Path& path, bool create) const {
    QV_Path folder;
    if (!QV_GetQVfMToolDocumentPath(folder, mTool.c_str(), create)) return false;
    try {
        path.SetDirectory(folder);
        path.SetFileName(mFileName.c_str());
    } catch (const QV_Error&) {
        return false;
    }
    return true;
}

// Walks character by character: 0x82 0xA0 passes as a pair, while 0x82 as the last byte fails for
// want of its trail. Empty input passes, so an empty file loads as an empty memo.
bool QV_MemoFile::IsMemoText(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0) return false;
        if (shiftjis::isLeadByte(byte)) {
            if (i + 1 == bytes.size()) return false;
            if (!shiftjis::isTrailByte(static_cast<unsigned char>(bytes[++i]))) return false;
        } else if (byte >= 0x80 && !shiftjis::isHalfWidthKatakana(byte)) {
            return false;
        }
    }
    return true;
}

QV_MemoFile::Loaded QV_MemoFile::Load() {
    QV_Path path;
    if (!GetPath(path, true)) {
        return {.outcome = Outcome::kNoFolder,
                .text = {},
                .message = "The memo's folder could not be made; the memo will not be saved."};
    }
    std::string text;
    try {
        bool isDirectory = false;
        // The default Loaded has outcome kRead and no text, so a missing file counts as an empty
        // memo that may be saved.
        if (!QV_DiskFile::Exist(path, &isDirectory)) return {};
        if (isDirectory) return KeepAside(path, "is a folder");
        QV_DiskFile file;
        file.OpenForRead(path);
        // The buffer gets its full size first because Read fills it in place.
        text.resize(static_cast<std::size_t>(file.GetSize()));
        file.Read(text.data(), static_cast<int>(text.size()));
        file.Close();
    } catch (const QV_Error&) {
        // The file object belongs to the try block, so it is already destroyed when the rename
        // starts.
        return KeepAside(path, "could not be read");
    }
    if (!IsMemoText(text)) return KeepAside(path, "is not Shift-JIS text");
    return {.outcome = Outcome::kRead, .text = std::move(text), .message = {}};
}

// Text for the person is put together before the rename, so it carries the file's original name.
// The stamp is taken once and shared by the attempts: the first uses the bare name, the second
// adds "-2", and so on up to "-100".
QV_MemoFile::Loaded QV_MemoFile::KeepAside(QV_Path& path, const char* why) {
    const std::string shown = std::string("The memo file ") + path.GetFileName() + " " + why;
    const std::string base = mFileName + ".damaged-" + utcStamp();
    for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        QV_Path aside = path;
        try {
            aside.SetFileName(name.c_str());
            // A name already taken moves on to the next number, while an error in building or
            // checking the name ends the search and gives kFailed.
            if (QV_DiskFile::Exist(aside, nullptr)) continue;
        } catch (const QV_Error&) {
            break;
        }
        // The rename never replaces a name that is there, so nothing is written over.
        if (QV_DiskFile::RenameFile(path, name.c_str())) {
            return {.outcome = Outcome::kKeptAside,
                    .text = {},
                    .message = shown + "; it was kept as " + name + " and the memo starts empty."};
        }
    }
    // Reached when the attempts run out or the search was broken off. The damaged file is still
    // under the memo's own name, and QV_MemoPad refuses to write after this outcome.
    return {.outcome = Outcome::kFailed,
            .text = {},
            .message = shown +
                       " and could not be put aside; the memo starts empty and will "
                       "not be saved over it."};
}

bool QV_MemoFile::Save(std::string_view text) {
    QV_Path path;
    if (!GetPath(path, true)) return false;
    try {
        QV_SafeDiskFile file;
        file.OpenForWrite(path, kFileCreator, kFileType);
        file.Write(text.data(), static_cast<int>(text.size()));
        // Closing stays inside the try so that an error raised while finishing the file also makes
        // the save return false.
        file.Close();
    } catch (const QV_Error&) {
        return false;
    }
    return true;
}
