#include <cstdio>

#include "QV_Lib/Utils/QV_Utils.h"

// A 0 byte would end the text early, so it shows as a backslash and a 0.
void Print4CharCode(const char* format, unsigned long code) {
    auto value = static_cast<unsigned>(code & 0xFFFFFFFF);
    std::string characters;
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto byte = static_cast<char>(value >> shift);
        if (byte == 0) {
            characters += "\\0";
        } else {
            characters += byte;
        }
    }
    std::printf(format ? format : ">>> FourCharCode = '%s' (0x%X).\n", characters.c_str(), value);
}
