#include "Platform/CoreFoundation/Base64.h"

#include <array>

namespace qvplat {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotInAlphabet);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kDecode = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3);
    unsigned int bits = 0;
    int bitCount = 0;
    int symbols = 0;
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = kDecode[static_cast<unsigned char>(c)];
        if (value == kNotInAlphabet || padding > 0) return std::nullopt;
        bits = (bits << 6) | static_cast<unsigned int>(value);
        bitCount += 6;
        ++symbols;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<unsigned char>(bits >> bitCount));
            bits &= (1u << bitCount) - 1;
        }
    }
    // A lone symbol in the last group carries fewer than eight bits; padding must only
    // complete the last group.
    int lastGroup = symbols % 4;
    if (lastGroup == 1) return std::nullopt;
    if (padding > 0 && (lastGroup == 0 || lastGroup + padding != 4)) return std::nullopt;
    return out;
}

std::string encodeBase64(std::span<const unsigned char> bytes, std::size_t lineLength) {
    std::string out;
    std::size_t column = 0;
    auto put = [&](char c) {
        out.push_back(c);
        if (lineLength && ++column == lineLength) {
            out.push_back('\n');
            column = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned int group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) put(kAlphabet[(group >> shift) & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned int group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        put(kAlphabet[(group >> 18) & 63]);
        put(kAlphabet[(group >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
        put('=');
    }
    if (lineLength && column > 0) out.push_back('\n');
    return out;
}

}  // namespace qvplat
