// Writes code page 932's tables (Platform/CoreFoundation/Cp932Tables.h) as C++ source. The
// answers come from the ICU codec that served Mac Japanese, Shift-JIS and DOS Japanese before
// the platform had its own, asked one byte, one pair, one unit or one code point at a time.
// Where an answer breaks a rule the table-driven codec relies on, it writes nothing and fails,
// so a different ICU cannot change the platform's answers unnoticed.
//
//   make-cp932-tables OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/Cp932Tables.h"
#include "Platform/CoreFoundation/IcuCodec.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace {

using namespace qvplat;

std::vector<std::string> problems;

void require(bool condition, const char* rule, unsigned value) {
    if (condition) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s (0x%X)", rule, value);
    problems.emplace_back(line);
}

struct Reference {
    std::unique_ptr<IcuCodec> codec =
        IcuCodec::open("windows-31j", JisCodePoints::Accepted, ControlCodes::SwappedByConverter);

    bool decodes(std::vector<UInt8> bytes) {
        std::u16string text;
        return codec->decode(bytes, Representation::Internal, InvalidBytes::Fail, text);
    }
    std::u16string replaced(std::vector<UInt8> bytes) {
        std::u16string text;
        codec->decode(bytes, Representation::Internal, InvalidBytes::Replace, text);
        return text;
    }
    // The bytes written for `text`, and how many of its units went into them.
    std::pair<std::vector<UInt8>, CFIndex> encode(std::u16string_view text, UInt8 lossByte) {
        std::vector<UInt8> bytes(8);
        ByteSink sink(bytes.data(), static_cast<CFIndex>(bytes.size()));
        const CFIndex units = codec->encode(text, EncodeOptions{.lossByte = lossByte}, sink);
        bytes.resize(static_cast<std::size_t>(sink.used()));
        return {bytes, units};
    }
};

constexpr UInt8 kProbeLossByte = '?';
constexpr cp932::CodeBytes kNoCodeBytes = {cp932::kNoCode, cp932::kNoCode};
constexpr cp932::CodeBytes kLeftOutBytes = {cp932::kLeftOut, cp932::kLeftOut};

struct Tables {
    std::vector<char16_t> twoByte =
        std::vector<char16_t>(cp932::kLeadCount * 256, cp932::kNoCharacter);
    std::vector<char16_t> single = std::vector<char16_t>(256, cp932::kNoCharacter);
    std::vector<cp932::CodeBytes> codeBytes = std::vector<cp932::CodeBytes>(0x10000, kNoCodeBytes);
    std::vector<cp932::CodePointRange> leftOutBeyondBmp;
};

void readBytes(Reference& reference, Tables& tables) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto single = static_cast<UInt8>(byte);
        if (shiftjis::isLeadByte(single)) continue;
        const std::u16string text = reference.replaced({single});
        const bool valid = reference.decodes({single});
        require(text.size() == 1 && (valid ? text[0] != cp932::kNoCharacter : text[0] == 0xFFFD),
                "a single byte is one character or one replacement", byte);
        require(byte >= 0x80 || (valid && text == std::u16string(1, char16_t(byte))),
                "an ASCII byte is its own character", byte);
        if (valid && text.size() == 1) tables.single[byte] = text[0];
    }
}

void readPairs(Reference& reference, Tables& tables) {
    for (unsigned lead = 0; lead < 256; ++lead) {
        const auto leadByte = static_cast<UInt8>(lead);
        if (!shiftjis::isLeadByte(leadByte)) continue;
        require(reference.replaced({leadByte}) == u"\uFFFD" && !reference.decodes({leadByte}),
                "a lead byte alone is one replacement", lead);
        for (unsigned trail = 0; trail < 256; ++trail) {
            const auto trailByte = static_cast<UInt8>(trail);
            const unsigned code = lead << 8 | trail;
            const std::u16string text = reference.replaced({leadByte, trailByte});
            if (!shiftjis::isTrailByte(trailByte)) {
                // The lead is refused alone and the byte after it read afresh.
                require(text == u"\uFFFD" + reference.replaced({trailByte}),
                        "a byte that cannot be a trail is not taken with the lead", code);
                continue;
            }
            const bool valid = reference.decodes({leadByte, trailByte});
            require(
                text.size() == 1 && (valid ? text[0] != cp932::kNoCharacter : text[0] == 0xFFFD),
                "a lead and trail pair is one character or one replacement", code);
            if (valid && text.size() == 1) {
                tables.twoByte[cp932::leadRow(leadByte) * 256 + trail] = text[0];
            }
        }
    }
}

// How `text`, one unit or one pair, is encoded: as the bytes of a code, as nothing whatever
// the loss byte (kLeftOut), or as the loss byte (kNoCode), when there is one to stand for it.
cp932::CodeBytes codeOf(Reference& reference, std::u16string_view text, unsigned value) {
    const auto length = static_cast<CFIndex>(text.size());
    const auto [bytes, units] = reference.encode(text, 0);
    const auto [lossy, lossyUnits] = reference.encode(text, kProbeLossByte);
    require(lossyUnits == length, "a loss byte lets every character through", value);
    if (units == 0) {
        require(lossy == std::vector<UInt8>{kProbeLossByte},
                "the loss byte stands for a character without a code", value);
        return kNoCodeBytes;
    }
    require(units == length && lossy == bytes, "a character is written whole, loss byte or not",
            value);
    if (bytes.empty()) return kLeftOutBytes;
    require(bytes.size() == 1 || (bytes.size() == 2 && shiftjis::isLeadByte(bytes[0])),
            "a code is one byte or a lead and a trail", value);
    require(bytes[0] < cp932::kLeftOut, "no code begins with the bytes that mark none", value);
    // A one-byte code is given twice.
    return {bytes.front(), bytes.back()};
}

bool sameBytes(const cp932::CodeBytes& a, const cp932::CodeBytes& b) {
    return a.first == b.first && a.second == b.second;
}

void readUnits(Reference& reference, Tables& tables) {
    for (unsigned value = 0; value < 0x10000; ++value) {
        const char16_t unit = static_cast<char16_t>(value);
        const cp932::CodeBytes code = codeOf(reference, std::u16string_view(&unit, 1), value);
        if (value >= 0xD800 && value < 0xE000) {
            // The codec gives lone surrogates the loss byte without asking the table.
            require(sameBytes(code, kNoCodeBytes), "a lone surrogate takes the loss byte", value);
            continue;
        }
        require(value >= 0x80 || sameBytes(code, {UInt8(value), UInt8(value)}),
                "an ASCII character is its own byte", value);
        const bool oneByte = code.first == code.second;
        require(code.first >= cp932::kLeftOut || cp932::codeLength(unit) == 1 ||
                    shiftjis::isLeadByte(code.first),
                "only ASCII and half-width katakana have one-byte codes", value);
        require(code.first >= cp932::kLeftOut || cp932::codeLength(unit) == 2 || oneByte,
                "ASCII and half-width katakana have one-byte codes", value);
        tables.codeBytes[value] = code;
    }
}

void readBeyondBmp(Reference& reference, Tables& tables) {
    for (char32_t point = 0x10000; point <= 0x10FFFF; ++point) {
        const char16_t pair[2] = {static_cast<char16_t>(0xD7C0 + (point >> 10)),
                                  static_cast<char16_t>(0xDC00 | (point & 0x3FF))};
        const cp932::CodeBytes code =
            codeOf(reference, std::u16string_view(pair, 2), static_cast<unsigned>(point));
        require(sameBytes(code, kNoCodeBytes) || sameBytes(code, kLeftOutBytes),
                "no code point beyond the BMP has a code", static_cast<unsigned>(point));
        if (!sameBytes(code, kLeftOutBytes)) continue;
        auto& ranges = tables.leftOutBeyondBmp;
        if (!ranges.empty() && ranges.back().last + 1 == point) {
            ranges.back().last = point;
        } else {
            ranges.push_back({point, point});
        }
    }
}

template <class Value>
void writeArray(std::ostream& out, const char* declaration, const std::vector<Value>& values) {
    out << declaration << " = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        char item[16];
        std::snprintf(item, sizeof item, "0x%04X,", static_cast<unsigned>(values[i]));
        out << (i % 12 == 0 ? "\n    " : " ") << item;
    }
    out << "\n};\n\n";
}

std::string source(const Tables& tables) {
    std::ostringstream out;
    out << "// Written by make-cp932-tables from ICU's code page 932 converter; not to be edited.\n"
           "#include \"Platform/CoreFoundation/Cp932Tables.h\"\n\n"
           "namespace qvplat::cp932 {\n\n";
    writeArray(out, "extern const char16_t kTwoByte[kLeadCount * 256]", tables.twoByte);
    writeArray(out, "extern const char16_t kSingle[256]", tables.single);
    out << "extern const CodeBytes kCodeBytes[0x10000] = {";
    for (std::size_t i = 0; i < tables.codeBytes.size(); ++i) {
        char item[24];
        std::snprintf(item, sizeof item, "{0x%02X, 0x%02X},", tables.codeBytes[i].first,
                      tables.codeBytes[i].second);
        out << (i % 8 == 0 ? "\n    " : " ") << item;
    }
    out << "\n};\n\n";
    out << "extern const CodePointRange kLeftOutBeyondBmp[] = {\n";
    for (const auto& range : tables.leftOutBeyondBmp) {
        char item[48];
        std::snprintf(item, sizeof item, "    {0x%X, 0x%X},\n", static_cast<unsigned>(range.first),
                      static_cast<unsigned>(range.last));
        out << item;
    }
    out << "};\nextern const std::size_t kLeftOutBeyondBmpCount = "
        << tables.leftOutBeyondBmp.size() << ";\n\n}  // namespace qvplat::cp932\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-cp932-tables OUTPUT.cpp\n");
        return 2;
    }
    Reference reference;
    if (!reference.codec) {
        std::fprintf(stderr, "make-cp932-tables: ICU has no windows-31j converter\n");
        return 1;
    }
    Tables tables;
    readBytes(reference, tables);
    readPairs(reference, tables);
    readUnits(reference, tables);
    readBeyondBmp(reference, tables);
    if (!problems.empty()) {
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "make-cp932-tables: ICU breaks a rule: %s\n", problem.c_str());
        }
        return 1;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << source(tables);
    return file.good() ? 0 : 1;
}
