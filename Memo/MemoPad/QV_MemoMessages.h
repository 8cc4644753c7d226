#pragma once
// What the person is told about the memo file, from the tool bundle's localized strings
// (English where the tool has none): when the memo could not be restored, which file, what was
// wrong with it, where it was kept, and that the memo starts empty; when it could not be saved,
// which file, and that the changes are still in the editor.

#include "Memo/MemoPad/QV_MemoFile.h"
#include "Platform/CoreFoundation/CoreFoundation.h"

// Owned by the caller; null when the memo was read.
CFStringRef QV_CopyMemoLoadMessage(const QV_MemoFile::Loaded& loaded, const std::string& fileName);
// Owned by the caller.
CFStringRef QV_CopyMemoSaveMessage(const std::string& fileName);
