#pragma once
// Unicode's EmojiSources.txt: which Unicode emoji (a code point or a sequence) stands for each
// carrier's Shift-JIS pictogram code.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace glyphsheets {

// The carriers of the file's columns 1 to 3.
enum class EmojiCarrier { DoCoMo, KDDI, SoftBank };

class EmojiSources {
public:
    // Nothing when the file cannot be read.
    static std::optional<EmojiSources> read(const std::string& path);

    // The UTF-8 text of the emoji for a carrier's code; empty when the file maps none.
    std::string emojiFor(EmojiCarrier carrier, std::uint16_t code) const;
    // The same for the pictogram at `cell` of the framework's set `set` (0 i-mode, 1 au,
    // 2 J-Phone, 3 WILLCOM), whose codes the carriers' columns give in their own ways.
    std::string emojiForSet(int set, int cell, std::uint16_t code) const;

private:
    void addLine(const std::string& line);

    std::map<std::pair<EmojiCarrier, std::uint16_t>, std::string> emoji_;
};

}  // namespace glyphsheets
