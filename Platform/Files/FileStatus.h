#pragma once
// The File Manager's statuses for the system's errors. Private to Platform/.

#include "Platform/Files/Files.h"

namespace qvplat {

// The status for the error number `error` of a failed file-system call.
OSErr fileStatus(int error);
// The status for the error number the last failed call left in errno.
OSErr lastFileStatus();
// noErr for a call that returned 0, otherwise the status of its error.
OSErr callStatus(int result);

}  // namespace qvplat
