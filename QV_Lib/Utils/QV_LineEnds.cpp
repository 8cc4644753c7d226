#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Utils/QV_Utils.h"

#include <cstring>

namespace {

bool isLineEndByte(char byte) { return byte == '\r' || byte == '\n'; }

// The first CR or LF at or after `from`, or the text's end. Blocks of sixteen bytes are looked
// at whole, a line being tens of bytes long: each is read into a local copy and its bytes
// compared in a loop without a branch, not unrolled, which the compiler turns into vector
// instructions.
std::size_t nextLineEndByte(std::string_view text, std::size_t from) {
    constexpr std::size_t kBlock = 16;
    while (text.size() - from >= kBlock) {
        char block[kBlock];
        std::memcpy(block, text.data() + from, kBlock);
        unsigned char found = 0;
#pragma GCC unroll 1
        for (std::size_t k = 0; k < kBlock; ++k) found |= (block[k] == '\r') | (block[k] == '\n');
        if (found) break;
        from += kBlock;
    }
    while (from < text.size() && !isLineEndByte(text[from])) ++from;
    return from;
}

struct Replaced {
    // The bytes from `kept` to `end` are still to be copied.
    std::size_t kept;
    std::size_t end;
};

// The line ends of `text` that `lineEnd` changes, each given to `out` with the bytes before it:
// `out(from, to)` copies text[from, to), `out(lineEnd)` writes the new line end. Nothing before
// the bytes still to be copied is read again, so `out` may write over them. The bytes after
// the last of them are left to the caller: up to the end, or one byte short of it when the text
// ends in a first byte with nothing after it.
template <class Out>
Replaced replaceLineEnds(std::string_view text, std::string_view lineEnd, Out out) {
    std::size_t kept = 0;
    for (std::size_t at = nextLineEndByte(text, 0); at < text.size();
         at = nextLineEndByte(text, at)) {
        if (!qvlib::startsCharacter(text, kept, at)) {
            ++at;
            continue;
        }
        const bool pair = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
        const std::size_t length = pair ? 2 : 1;
        const bool same = lineEnd.size() == length && lineEnd[0] == text[at] &&
                          (length == 1 || lineEnd[1] == '\n');
        if (!same) {
            out(kept, at);
            out(lineEnd);
            kept = at + length;
        }
        at += length;
    }
    std::size_t end = text.size();
    if (end > kept && shiftjis::isLeadByte(static_cast<unsigned char>(text[end - 1])) &&
        qvlib::startsCharacter(text, kept, end - 1)) {
        --end;
    }
    return {kept, end};
}

// Writes over the text itself, which a line end of one byte or none cannot make longer.
struct InPlace {
    char* text;
    char*& written;
    void operator()(std::size_t from, std::size_t to) const {
        if (written != text + from) std::memmove(written, text + from, to - from);
        written += to - from;
    }
    void operator()(std::string_view bytes) const {
        if (!bytes.empty()) *written++ = bytes[0];
    }
};

struct Appended {
    std::string_view text;
    std::string& result;
    void operator()(std::size_t from, std::size_t to) const {
        // Room for every line end doubled, as CR LF for LF makes them, allocated once.
        if (result.empty()) result.reserve(2 * text.size());
        result.append(text, from, to - from);
    }
    void operator()(std::string_view bytes) const { result += bytes; }
};

}  // namespace

// CR LF, a lone CR and a lone LF all become `eol`. Two-byte characters are copied whole, so
// a second byte that reads as a line end stays what it is; a first byte with nothing after it
// is dropped. Text whose line ends are all `eol` already is left where it is.
void ReplaceEOL(std::string& s, const char* eol) {
    const std::string_view lineEnd = eol ? eol : "";
    if (lineEnd.size() <= 1) {
        char* written = s.data();
        const Replaced rest = replaceLineEnds(s, lineEnd, InPlace{s.data(), written});
        InPlace{s.data(), written}(rest.kept, rest.end);
        s.resize(static_cast<std::size_t>(written - s.data()));
        return;
    }
    std::string result;
    const Replaced rest = replaceLineEnds(s, lineEnd, Appended{s, result});
    if (rest.kept == 0) {
        s.resize(rest.end);
        return;
    }
    result.append(s, rest.kept, rest.end - rest.kept);
    s = std::move(result);
}
