// The script services on arbitrary bytes: byte and character types at every offset,
// transliteration with each target, case changes and word breaks. Each call must stay
// inside the text, and the results must hold together: transliteration at most doubles the
// text, case keeps every two-byte character but the Roman letters, and a word holds the
// character it was asked about.
//
// Transliteration need not undo itself on any text: カ followed by a lone ゛ narrows to ｶﾞ,
// which widens to ガ. Narrowed text, though, comes back whole.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Memory/MacMemory.h"
#include "Platform/TextServices/TextServices.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The bytes, then a NUL: CharacterType reads the byte after a first byte.
std::vector<char> textOf(const std::uint8_t* data, std::size_t size) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    return text;
}

std::string transliterated(const std::string& source, SInt16 target, SInt32 mask) {
    Handle in = NewHandle(static_cast<Size>(source.size()));
    Handle out = NewHandle(0);
    std::memcpy(*in, source.data(), source.size());
    require(TransliterateText(in, out, target, mask, smSystemScript) == noErr);
    std::string result(*out, static_cast<std::size_t>(GetHandleSize(out)));
    DisposeHandle(in);
    DisposeHandle(out);
    return result;
}

void checkTypes(std::vector<char>& text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        auto offset = static_cast<SInt16>(i);
        SInt16 byteType = CharacterByteType(text.data(), offset, smSystemScript);
        require(byteType == smSingleByte || byteType == smFirstByte || byteType == smLastByte);
        if (byteType == smLastByte) {
            require(CharacterByteType(text.data(), static_cast<SInt16>(i - 1), smSystemScript) ==
                    smFirstByte);
        }
        bool twoByte = CharacterType(text.data(), offset, smSystemScript) & smcDoubleMask;
        require(twoByte == (byteType != smSingleByte));
    }
}

std::string widened(const std::string& text) {
    return transliterated(transliterated(text, smTransAscii2, smMaskAscii1), smTransKana2,
                          smMaskKana1);
}

std::string narrowed(const std::string& text) {
    return transliterated(transliterated(text, smTransAscii1, smMaskAscii2), smTransKana1,
                          smMaskKana2);
}

void checkTransliteration(const std::string& source) {
    const SInt16 targets[] = {smTransAscii1, smTransAscii2,
                              smTransKana1,  smTransKana2,
                              smTransGana2,  static_cast<SInt16>(smTransCase | smTransUpper)};
    for (SInt16 target : targets) {
        require(transliterated(source, target, smMaskAll).size() <= 2 * source.size());
    }
    // Once narrowed, text widens and narrows back to the same bytes.
    std::string narrow = narrowed(widened(source));
    require(narrowed(widened(narrow)) == narrow);
}

void checkCase(const std::string& source, std::vector<char>& text) {
    std::string upper = source;
    UppercaseText(upper.data(), static_cast<SInt16>(upper.size()), smSystemScript);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (CharacterByteType(text.data(), static_cast<SInt16>(i), smSystemScript) == smLastByte) {
            auto lead = static_cast<unsigned char>(source[i - 1]);
            auto trail = static_cast<unsigned char>(source[i]);
            bool letter = lead == 0x82 && trail >= 0x81 && trail <= 0x9A;
            require(letter || upper[i] == source[i]);
        }
    }
}

void checkWordBreaks(std::vector<char>& text, std::size_t size) {
    for (std::size_t i = 0; i <= size; i += 1 + size / 8) {
        OffsetTable offsets;
        FindWordBreaks(text.data(), static_cast<SInt16>(size), static_cast<SInt16>(i), true,
                       nullptr, offsets, smSystemScript);
        require(offsets[0].offFirst >= 0 && offsets[0].offFirst < offsets[0].offSecond);
        require(static_cast<std::size_t>(offsets[0].offSecond) <= size);
        auto offset = static_cast<SInt16>(i);
        require(i == size || (offsets[0].offFirst <= offset && offset < offsets[0].offSecond));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The calls take 16-bit lengths and offsets.
    if (size == 0 || size > 4096) return 0;
    std::vector<char> text = textOf(data, size);
    std::string source(text.data(), size);
    checkTypes(text, size);
    checkTransliteration(source);
    checkCase(source, text);
    checkWordBreaks(text, size);
    require(CompareText(source.data(), source.data(), static_cast<SInt16>(size),
                        static_cast<SInt16>(size), nullptr) == 0);
    return 0;
}
