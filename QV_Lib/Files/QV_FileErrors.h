#pragma once
// The framework's file error codes, and the one way the stream classes throw them: the code,
// no message, the class's source file and the line that raised it. The line comes from
// __builtin_LINE(), which GCC and clang both offer; clang 14 with libstdc++ 12 has no
// std::source_location.

#include "QV_Lib/Windows/QV_Error.h"

enum : int {
    kQVUnsupportedErr = -1300,  // the stream class does not offer the operation
    kQVFileNotOpenErr = -2000,  // not open, or not open for this access
    kQVFileAlreadyOpenErr = -2001,
    kQVForkOpenErr = -2002,  // the data fork cannot be named or opened
    kQVExistTestErr = -2003,
    kQVFileNotFoundErr = -2004,
    kQVFileCreateErr = -2005,
    kQVDeleteBeforeCreateErr = -2006,  // an existing object cannot be deleted first
    kQVReadErr = -2007,
    kQVReadShortErr = -2008,  // fewer bytes than asked for, or past the end
    kQVWriteErr = -2009,
    kQVWriteShortErr = -2010,
    kQVGetPosErr = -2011,
    kQVSetPosErr = -2012,  // also a position past the end of a memory file
    kQVGetSizeErr = -2013,
    kQVSetSizeErr = -2014,
    kQVFolderCreateErr = -2018,
    kQVFolderRemoveErr = -2019,
    kQVFileInfoErr = -2022,
};

[[noreturn]] inline void QV_ThrowFileError(int code, const char* sourceFile,
                                           int line = __builtin_LINE()) {
    ThrowError(code, nullptr, sourceFile, line);
    __builtin_unreachable();  // ThrowError returns only for code 0, which no caller passes
}
