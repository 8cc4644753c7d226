// The width conversions on arbitrary bytes with a selection. The selection must stay inside
// the converted text and in order, and where the text can be cut without changing the
// conversion of either side, an offset at the cut must land exactly where the converted
// first part ends.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/TextServices/TextServices.h"
#include "QV_Lib/Strings/QV_Zenkaku.h"

namespace {

using Conversion = int (*)(const char*, std::string&, int, long*, long*);

void require(bool condition) {
    if (!condition) std::abort();
}

int lengthOf(const std::string& text) { return static_cast<int>(text.size()); }

// What a conversion makes of the text, whether or not it changed anything.
std::string convertedText(Conversion convert, const std::string& text) {
    std::string out = text;
    convert(text.c_str(), out, lengthOf(text), nullptr, nullptr);
    return out;
}

// The character boundary at or before `offset`, as the platform sees characters.
std::size_t boundaryAtOrBefore(std::string& text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    bool last =
        CharacterByteType(text.data(), static_cast<SInt16>(offset), smSystemScript) == smLastByte;
    return last ? offset - 1 : offset;
}

void checkSelection(Conversion convert, std::string& text, std::size_t a, std::size_t b) {
    long start = static_cast<long>(std::min(a, b));
    long end = static_cast<long>(std::max(a, b));
    std::string out = "unchanged";
    int changed = convert(text.c_str(), out, lengthOf(text), &start, &end);
    if (!changed) {
        require(start == static_cast<long>(std::min(a, b)));
        require(end == static_cast<long>(std::max(a, b)));
        return;
    }
    require(0 <= start && start <= end && end <= static_cast<long>(out.size()));

    long whole = static_cast<long>(text.size());
    long zero = 0;
    convert(text.c_str(), out, lengthOf(text), &zero, &whole);
    require(zero == 0 && whole == static_cast<long>(out.size()));

    std::size_t cut = boundaryAtOrBefore(text, a);
    std::string first = convertedText(convert, text.substr(0, cut));
    std::string rest = convertedText(convert, text.substr(cut));
    if (first + rest != out) return;
    long atCut = static_cast<long>(cut);
    long unused = 0;
    convert(text.c_str(), out, lengthOf(text), &atCut, &unused);
    require(atCut == static_cast<long>(first.size()));
}

void checkOutsideOffsets(Conversion convert, const std::string& text, long start, long end) {
    std::string out;
    convert(text.c_str(), out, lengthOf(text), &start, &end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Four bytes of offsets, then text, NUL bytes and all: the conversions take its length.
    if (size < 4 || size > 4096) return 0;
    std::uint16_t rawStart = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    std::uint16_t rawEnd = static_cast<std::uint16_t>(data[2] << 8 | data[3]);
    std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    std::size_t a = rawStart % (text.size() + 1);
    std::size_t b = rawEnd % (text.size() + 1);

    for (Conversion convert : {ZenkakuToHankaku, HankakuToZenkaku, HankakuToHiragana}) {
        checkSelection(convert, text, a, b);
        checkOutsideOffsets(convert, text, static_cast<std::int16_t>(rawStart) * 1000L,
                            static_cast<long>(rawEnd) << 40);
    }
    return 0;
}
