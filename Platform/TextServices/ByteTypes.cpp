#include "Platform/TextServices/ByteTypes.h"

namespace qvplat {

std::size_t characterStart(const unsigned char* text, std::size_t offset) {
    // A byte that cannot begin a character always ends one, so scanning may start just after
    // the nearest such byte instead of at the start of the text.
    std::size_t scan = offset;
    while (scan > 0 && shiftjis::isLeadByte(text[scan - 1])) --scan;
    // Lead-valued bytes from `scan` pair off: the character holding `offset` starts at it when
    // an even number of them lie before it.
    return (offset - scan) % 2 == 0 ? offset : offset - 1;
}

SInt16 byteType(const unsigned char* text, std::size_t offset, ScriptKind script) {
    if (script != ScriptKind::Japanese) return smSingleByte;
    if (characterStart(text, offset) != offset) return smLastByte;
    return shiftjis::isLeadByte(text[offset]) ? smFirstByte : smSingleByte;
}

}  // namespace qvplat

SInt16 CharacterByteType(Ptr textBuf, SInt32 textOffset, ScriptCode script) {
    if (!textBuf || textOffset < 0) return smSingleByte;
    return qvplat::byteType(reinterpret_cast<const unsigned char*>(textBuf),
                            static_cast<std::size_t>(textOffset), qvplat::scriptKind(script));
}
