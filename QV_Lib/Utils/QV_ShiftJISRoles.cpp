#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "QV_Lib/Utils/QV_Utils.h"

// Unlike the platform, this counts a first byte only when a valid second byte follows. The
// scan stops at the text's NUL, so an offset beyond it reads as a single byte and nothing
// past the text is read.
int IsShiftJIS(const char* text, unsigned long offset) {
    if (!text) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (unsigned long i = 0; bytes[i] != 0;) {
        bool pair = shiftjis::isLeadByte(bytes[i]) && shiftjis::isTrailByte(bytes[i + 1]);
        if (i == offset) return pair ? 1 : 0;
        if (pair && i + 1 == offset) return 2;
        i += pair ? 2 : 1;
    }
    return 0;
}
