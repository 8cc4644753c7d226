// Random sequences of text engine operations against a model of the text and selection: the
// model says what inserting, deleting, typing, moving by characters and the clipboard do;
// moves the model does not work out (lines, words, clicks, undo) are taken from the engine
// after checking that they keep the text whole. After every step the lines must cover the
// text, each starting on a character, with returns only at their ends, and at the end they
// must be the lines a fresh engine gives the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/Scrap.h"
#include "Platform/WASTE/WASTE.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool isFirstByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t most) {
        const std::size_t count = std::min<std::size_t>(byte() % (most + 1), size_ - at_);
        std::string out(reinterpret_cast<const char*>(data_ + at_), count);
        at_ += count;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The text and selection as the engine must hold them.
struct Model {
    std::string text;
    long anchor = 0;
    long active = 0;
    int pendingFirst = -1;
    bool readOnly = false;

    long start() const { return std::min(anchor, active); }
    long end() const { return std::max(anchor, active); }
    long characterStart(long offset) const {
        offset = std::clamp<long>(offset, 0, static_cast<long>(text.size()));
        long at = 0;
        while (at < offset) {
            const long next = at + characterLength(at);
            if (next > offset) return at;
            at = next;
        }
        return at;
    }
    long characterLength(long at) const {
        return isFirstByte(static_cast<unsigned char>(text[static_cast<std::size_t>(at)])) &&
                       at + 1 < static_cast<long>(text.size())
                   ? 2
                   : 1;
    }
    long previous(long offset) const { return offset > 0 ? characterStart(offset - 1) : 0; }
    long next(long offset) const {
        return offset < static_cast<long>(text.size()) ? offset + characterLength(offset) : offset;
    }
    void select(long a, long b) {
        anchor = characterStart(a);
        active = characterStart(b);
    }
    // Without a first byte standing alone at the end.
    static std::string whole(std::string bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const bool pair = isFirstByte(static_cast<unsigned char>(bytes[at]));
            if (pair && at + 1 == bytes.size()) return bytes.substr(0, at);
            at += pair ? 2 : 1;
        }
        return bytes;
    }
    void replace(long from, long to, const std::string& bytes) {
        if (readOnly) return;
        text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), bytes);
        anchor = active = from + static_cast<long>(bytes.size());
    }
};

class Session {
public:
    explicit Session(WEReference we) : we_(we) {}

    void step(Input& input) {
        const std::uint8_t op = input.byte();
        switch (op % 16) {
            case 0: {
                const std::string bytes = input.bytes(40);
                WEInsert(bytes.data(), static_cast<long>(bytes.size()), nullptr, nullptr, we_);
                model_.replace(model_.start(), model_.end(), Model::whole(bytes));
                break;
            }
            case 1:
                WEDelete(we_);
                model_.replace(model_.start(), model_.end(), "");
                break;
            case 2: {
                const long length = static_cast<long>(model_.text.size()) + 2;
                const long a = input.byte() % length;
                const long b = input.byte() % length;
                WESetSelection(a, b, we_);
                model_.select(a, b);
                break;
            }
            case 3:
            case 4:
                type(input.byte());
                break;
            case 5: {
                // Arguments are read one by one: their order of evaluation is the compiler's.
                const std::uint8_t code = 0x1C + input.byte() % 2;
                key(code, (input.byte() & 1) ? shiftKey : 0);
                break;
            }
            case 6:
                key(input.byte() % 2 ? 0x08 : 0x7F, 0);
                break;
            case 7: {
                static constexpr EventModifiers kModifiers[] = {
                    0, cmdKey, optionKey, shiftKey | optionKey, shiftKey | cmdKey};
                const std::uint8_t code = 0x1C + input.byte() % 4;
                keyTakenFromEngine(code, kModifiers[input.byte() % std::size(kModifiers)]);
                break;
            }
            case 8:
                clipboard(input.byte());
                break;
            case 9:
                undoAndRedo(input.byte());
                break;
            case 10:
                WEFeatureFlag(weFReadOnly, weBitToggle, we_);
                model_.readOnly = !model_.readOnly;
                break;
            case 11: {
                LongRect dest{};
                WEGetDestRect(&dest, we_);
                const std::uint8_t width = input.byte();
                wrapWidth_ = width < 16 ? 0 : width;
                dest.right = wrapWidth_ == 0 ? 32767 : dest.left + wrapWidth_;
                WESetDestRect(&dest, we_);
                WECalText(we_);
                break;
            }
            case 12: {
                const auto h = static_cast<SInt8>(input.byte());
                WEScroll(h, static_cast<SInt8>(input.byte()), we_);
                WEUpdate(nullptr, we_);
                break;
            }
            case 13: {
                const Point hit{.v = input.byte(), .h = input.byte()};
                WEClick(hit, 0, 0, we_);
                adoptSelection();
                break;
            }
            case 14:
                key(0x0D, 0);
                break;
            default:
                keyTakenFromEngine(input.byte() % 2 ? 0x01 : 0x0C, 0);
                break;
        }
        check();
    }

    // The lines a fresh engine lays out for the same text and width.
    void compareWithFreshLayout() {
        LongRect dest{};
        LongRect view{};
        WEGetDestRect(&dest, we_);
        WEGetViewRect(&view, we_);
        // Scrolling moves the destination's right edge, not whether it wraps.
        dest.right = wrapWidth_ == 0 ? 32767 : dest.left + wrapWidth_;
        WEReference fresh = nullptr;
        require(WENew(&dest, &view, 0, &fresh) == noErr);
        WEInsert(model_.text.data(), static_cast<long>(model_.text.size()), nullptr, nullptr,
                 fresh);
        require(WECountLines(fresh) == WECountLines(we_));
        for (long line = 0; line < WECountLines(we_); ++line) {
            long a = 0, b = 0, c = 0, d = 0;
            WEGetLineRange(line, &a, &b, we_);
            WEGetLineRange(line, &c, &d, fresh);
            require(a == c && b == d);
        }
        WEDispose(fresh);
    }

private:
    // A key through WEKey, with the first byte of a pair waiting for the byte after it.
    bool takesPendingPair(std::uint8_t byte) {
        if (model_.pendingFirst < 0) return false;
        const std::string pair{static_cast<char>(model_.pendingFirst), static_cast<char>(byte)};
        model_.pendingFirst = -1;
        model_.replace(model_.start(), model_.end(), pair);
        return true;
    }

    void type(std::uint8_t byte) {
        WEKey(byte, 0, we_);
        if (takesPendingPair(byte)) return;
        if (byte == 0x1C || byte == 0x1D) return key(byte, 0, false);
        if (byte == 0x08 || byte == 0x7F) return key(byte, 0, false);
        if (byte == 0x1E || byte == 0x1F || byte == 0x01 || byte == 0x04 || byte == 0x0B ||
            byte == 0x0C) {
            return adoptSelection();
        }
        if (byte < 0x20 && byte != 0x0D && byte != 0x09) return;
        if (model_.readOnly) return;
        if (isFirstByte(byte)) {
            model_.pendingFirst = byte;
            return;
        }
        model_.replace(model_.start(), model_.end(), std::string(1, static_cast<char>(byte)));
    }

    // Arrows by character and the delete keys, which the model works out.
    void key(std::uint8_t code, EventModifiers modifiers, bool send = true) {
        if (send) {
            WEKey(code, modifiers, we_);
            if (takesPendingPair(code)) return;
        }
        const bool extend = (modifiers & shiftKey) != 0;
        const long caret = model_.active;
        switch (code) {
            case 0x1C:
            case 0x1D: {
                const bool left = code == 0x1C;
                long target = 0;
                if (!extend && model_.start() != model_.end()) {
                    target = left ? model_.start() : model_.end();
                } else {
                    const long from = extend ? caret : (left ? model_.start() : model_.end());
                    target = left ? model_.previous(from) : model_.next(from);
                }
                model_.anchor = extend ? model_.anchor : target;
                model_.active = target;
                return;
            }
            case 0x08:
                if (model_.start() != model_.end()) {
                    model_.replace(model_.start(), model_.end(), "");
                } else {
                    model_.replace(model_.previous(caret), caret, "");
                }
                return;
            case 0x7F:
                if (model_.start() != model_.end()) {
                    model_.replace(model_.start(), model_.end(), "");
                } else {
                    model_.replace(caret, model_.next(caret), "");
                }
                return;
            case 0x0D:
                model_.replace(model_.start(), model_.end(), "\r");
                return;
        }
    }

    // Moves by line, word and page: the engine's answer, if it is a whole character's start.
    void keyTakenFromEngine(std::uint8_t code, EventModifiers modifiers) {
        WEKey(code, modifiers, we_);
        if (takesPendingPair(code)) return;
        adoptSelection();
    }

    void adoptSelection() {
        long start = -1;
        long end = -1;
        WEGetSelection(&start, &end, we_);
        require(0 <= start && start <= end && end <= static_cast<long>(model_.text.size()));
        require(model_.characterStart(start) == start && model_.characterStart(end) == end);
        // Which end moves next is not known from outside, so the selection is made again in
        // order.
        WESetSelection(start, end, we_);
        model_.anchor = start;
        model_.active = end;
    }

    void clipboard(std::uint8_t choice) {
        const std::string selected =
            model_.text.substr(static_cast<std::size_t>(model_.start()),
                               static_cast<std::size_t>(model_.end() - model_.start()));
        switch (choice % 3) {
            case 0:
                if (WECopy(we_) == noErr) clip_ = selected;
                break;
            case 1:
                if (WECut(we_) == noErr) {
                    clip_ = selected;
                    model_.replace(model_.start(), model_.end(), "");
                }
                break;
            default:
                if (WEPaste(we_) == noErr) model_.replace(model_.start(), model_.end(), clip_);
                break;
        }
    }

    // Undo, then redo, gives back the text as it was.
    void undoAndRedo(std::uint8_t choice) {
        const std::string before = model_.text;
        if (WEUndo(we_) != noErr) return;
        model_.text = engineText();
        if (choice % 2 == 0 && WERedo(we_) == noErr) {
            model_.text = engineText();
            require(model_.text == before);
        }
        adoptSelection();
    }

    std::string engineText() const {
        Handle text = WEGetText(we_);
        return std::string(*text, static_cast<std::size_t>(WEGetTextLength(we_)));
    }

    void check() {
        require(engineText() == model_.text);
        long start = -1;
        long end = -1;
        WEGetSelection(&start, &end, we_);
        require(start == model_.start() && end == model_.end());
        long previousEnd = 0;
        const long lines = WECountLines(we_);
        require(lines >= 1);
        for (long line = 0; line < lines; ++line) {
            long lineStart = -1;
            long lineEnd = -1;
            WEGetLineRange(line, &lineStart, &lineEnd, we_);
            require(lineStart == previousEnd && lineStart <= lineEnd);
            require(model_.characterStart(lineStart) == lineStart);
            const std::string body = model_.text.substr(
                static_cast<std::size_t>(lineStart), static_cast<std::size_t>(lineEnd - lineStart));
            const std::size_t ret = body.find('\r');
            require(ret == std::string::npos || ret + 1 == body.size());
            require(WEOffsetToLine(lineStart, we_) == line || lineStart == lineEnd);
            previousEnd = lineEnd;
        }
        require(previousEnd == static_cast<long>(model_.text.size()));
    }

    WEReference we_;
    Model model_;
    std::string clip_;
    // 0 while the destination reaches 32767.
    SInt32 wrapWidth_ = 152;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GWorldPtr world = [] {
        GWorldPtr made = nullptr;
        const Rect bounds{.top = 0, .left = 0, .bottom = 80, .right = 160};
        NewGWorld(&made, 32, &bounds, nullptr, nullptr, 0);
        return made;
    }();
    SetGWorld(world, nullptr);
    TextFont(kFontIDOsaka);
    TextSize(12);
    ClearCurrentScrap();
    const LongRect view{.top = 4, .left = 4, .bottom = 76, .right = 156};
    WEReference we = nullptr;
    require(WENew(&view, &view, weDoAutoScroll | weDoUndo | weDoMultipleUndo, &we) == noErr);
    Session session(we);
    Input input(data, size);
    for (int steps = 0; !input.empty() && steps < 64; ++steps) session.step(input);
    session.compareWithFreshLayout();
    WEDispose(we);
    return 0;
}
