#include "QV_Lib/Windows/QV_Error.h"

#include <cstring>

namespace {

// Keeps at most 255 bytes and always terminates; a null text becomes empty.
void copyBounded(char (&destination)[256], const char* source) {
    std::size_t length = source ? strnlen(source, sizeof destination - 1) : 0;
    if (length) std::memcpy(destination, source, length);
    destination[length] = '\0';
}

}  // namespace

QV_Error::QV_Error(int code, const char* message, const char* file, int line)
    : mErrorCode(code), mLine(line) {
    copyBounded(mMessage, message);
    copyBounded(mFile, file);
}

void ThrowError(int code, const char* message, const char* file, int line) {
    if (code != 0) throw QV_Error(code, message, file, line);
}

void ThrowNIL(const void* pointer, int code, const char* message, const char* file, int line) {
    if (!pointer) throw QV_Error(code, message, file, line);
}
