#include "QV_Lib/Strings/QV_WidthPasses.h"

#include <algorithm>
#include <cstring>

#include "Platform/Memory/MacMemory.h"
#include "Platform/TextServices/TextServices.h"

namespace qvlib {
namespace {

struct Pass {
    SInt16 target;
    SInt32 sources;
};

struct Passes {
    Pass roman;
    Pass kana;
};

constexpr Passes kToHalf{{smTransAscii1, smMaskAscii2}, {smTransKana1, smMaskKana2 | smMaskGana2}};
constexpr Passes kToFull{{smTransAscii2, smMaskAscii1}, {smTransKana2, smMaskKana1}};

// Both passes run over one piece of the text at a time, small enough that the second finds the
// first one's result still in the cache.
constexpr std::size_t kPieceSize = 64 * 1024;

class Block {
public:
    Block() : handle_(NewHandle(0)) {}
    ~Block() {
        if (handle_) DisposeHandle(handle_);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    Handle get() const { return handle_; }
    char* data() const { return *handle_; }
    std::size_t size() const { return static_cast<std::size_t>(GetHandleSize(handle_)); }
    bool assign(std::string_view bytes) {
        SetHandleSize(handle_, static_cast<Size>(bytes.size()));
        if (MemError() != noErr) return false;
        if (!bytes.empty()) std::memcpy(*handle_, bytes.data(), bytes.size());
        return true;
    }

private:
    Handle handle_;
};

// Where the piece from `from` ends: after a byte below 0x40 at least kPieceSize on, or at the
// end. Such a byte is neither a first nor a second byte, so it ends a character, and it is no
// kana that a sound mark after it could join: each piece converts as it would within the whole.
std::size_t pieceEnd(std::string_view text, std::size_t from) {
    if (text.size() - from <= kPieceSize) return text.size();
    auto cut =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from + kPieceSize), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x40; });
    return cut == text.end() ? text.size() : static_cast<std::size_t>(cut - text.begin()) + 1;
}

}  // namespace

std::string transliteratedWidth(std::string_view text, Width target, PieceStep finish) {
    const Passes& passes = target == Width::Half ? kToHalf : kToFull;
    Block original;
    Block romanDone;
    if (!original.get() || !romanDone.get()) return std::string(text);
    std::string result;
    result.reserve(target == Width::Half ? text.size() : 2 * text.size());
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = pieceEnd(text, from);
        if (!original.assign(text.substr(from, end - from))) return std::string(text);
        // The kana pass reads the Roman pass's result and writes back over the original; a
        // pass that fails leaves the whole text as it was.
        if (TransliterateText(original.get(), romanDone.get(), passes.roman.target,
                              passes.roman.sources, smCurrentScript) != noErr ||
            TransliterateText(romanDone.get(), original.get(), passes.kana.target,
                              passes.kana.sources, smCurrentScript) != noErr) {
            return std::string(text);
        }
        if (finish) finish(original.data(), original.size());
        result.append(original.data(), original.size());
        from = end;
    }
    return result;
}

}  // namespace qvlib
