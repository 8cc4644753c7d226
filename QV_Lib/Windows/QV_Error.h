#pragma once
// The exception the framework throws when a platform call fails or yields nothing.

class QV_Error {
public:
    QV_Error(int code, const char* message, const char* file, int line);

    int mErrorCode;
    int mLine;
    char mMessage[256];
    char mFile[256];
};

// Throws a QV_Error for a non-zero code; returns otherwise.
void ThrowError(int code, const char* message, const char* file, int line);
// Throws a QV_Error with `code` for a null pointer; returns otherwise.
void ThrowNIL(const void* pointer, int code, const char* message, const char* file, int line);
