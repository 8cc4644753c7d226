#pragma once
// What the person is told when the memo could not be restored, from the tool bundle's
// localized strings (English where the tool has none): which file, what was wrong with it,
// where it was kept, and that the memo starts empty.

#include "Memo/MemoPad/QV_MemoFile.h"
#include "Platform/CoreFoundation/CoreFoundation.h"

// Owned by the caller; null when the memo was read.
CFStringRef QV_CopyMemoLoadMessage(const QV_MemoFile::Loaded& loaded, const std::string& fileName);
