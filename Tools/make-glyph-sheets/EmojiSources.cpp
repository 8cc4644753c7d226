#include "Tools/make-glyph-sheets/EmojiSources.h"

#include "Tools/make-glyph-sheets/SoftBankPages.h"

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

namespace glyphsheets {

namespace {

constexpr std::array kCarrierColumns{EmojiCarrier::DoCoMo, EmojiCarrier::KDDI,
                                     EmojiCarrier::SoftBank};
constexpr char32_t kKeycap = 0x20E3;
constexpr char32_t kEmojiPresentation = 0xFE0F;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, ';');) parts.push_back(part);
    if (!line.empty() && line.back() == ';') parts.emplace_back();
    return parts;
}

void appendUTF8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The file's keycaps lack the emoji presentation selector that fonts form them with.
std::string emojiText(const std::string& codePoints) {
    std::vector<char32_t> sequence;
    std::stringstream in(codePoints);
    for (std::string hex; in >> hex;) sequence.push_back(std::stoul(hex, nullptr, 16));
    std::string text;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == kKeycap && i > 0 && sequence[i - 1] != kEmojiPresentation) {
            appendUTF8(text, kEmojiPresentation);
        }
        appendUTF8(text, sequence[i]);
    }
    return text;
}

}  // namespace

std::optional<EmojiSources> EmojiSources::read(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    EmojiSources sources;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        sources.addLine(line);
    }
    return sources;
}

void EmojiSources::addLine(const std::string& line) {
    const std::vector<std::string> parts = fields(line);
    if (parts.size() < 1 + kCarrierColumns.size()) return;
    const std::string text = emojiText(parts[0]);
    for (std::size_t column = 0; column < kCarrierColumns.size(); ++column) {
        const std::string& code = parts[column + 1];
        if (code.empty()) continue;
        const auto value = static_cast<std::uint16_t>(std::stoul(code, nullptr, 16));
        emoji_.emplace(std::pair{kCarrierColumns[column], value}, text);
    }
}

std::string EmojiSources::emojiForSet(int set, int cell, std::uint16_t code) const {
    // WILLCOM's cells past the i-mode codes are its own; no carrier column maps them.
    constexpr int kIModeCells = 252;
    switch (set) {
        case 0:
            return emojiFor(EmojiCarrier::DoCoMo, code);
        case 1:
            return emojiFor(EmojiCarrier::KDDI, code);
        case 2: {
            const auto softBank = softBankCode(code);
            return softBank ? emojiFor(EmojiCarrier::SoftBank, *softBank) : std::string();
        }
        case 3:
            return cell < kIModeCells ? emojiFor(EmojiCarrier::DoCoMo, code) : std::string();
        default:
            return {};
    }
}

std::string EmojiSources::emojiFor(EmojiCarrier carrier, std::uint16_t code) const {
    const auto found = emoji_.find({carrier, code});
    return found == emoji_.end() ? std::string() : found->second;
}

}  // namespace glyphsheets
