#include "QV_Lib/Strings/QV_WidthPasses.h"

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

class Block {
public:
    explicit Block(Size size) : handle_(NewHandleClear(size)) {}
    ~Block() {
        if (handle_) DisposeHandle(handle_);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    Handle get() const { return handle_; }
    char* data() const { return *handle_; }
    std::size_t size() const { return static_cast<std::size_t>(GetHandleSize(handle_)); }

private:
    Handle handle_;
};

}  // namespace

std::string transliteratedWidth(std::string_view text, Width target) {
    const Passes& passes = target == Width::Half ? kToHalf : kToFull;
    Block text1(static_cast<Size>(text.size()));
    Block text2(0);
    if (!text1.get() || !text2.get()) return std::string(text);
    if (!text.empty()) std::memcpy(text1.data(), text.data(), text.size());

    // The kana pass reads the Roman pass's result and writes back over the original, so
    // unless both succeed the original is what remains.
    OSErr status = TransliterateText(text1.get(), text2.get(), passes.roman.target,
                                     passes.roman.sources, smCurrentScript);
    if (status == noErr) {
        TransliterateText(text2.get(), text1.get(), passes.kana.target, passes.kana.sources,
                          smCurrentScript);
    }
    std::size_t size = text1.size();
    return size ? std::string(text1.data(), size) : std::string();
}

}  // namespace qvlib
