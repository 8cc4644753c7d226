#pragma once
// Shared pieces of the text engine's tests: an engine drawing into a white offscreen world in
// 12-point Osaka, with its text, selection and lines read back, keys typed through WEKey, and
// Shift-JIS test texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Memory/MacMemory.h"
#include "Platform/WASTE/WASTE.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/Events/EventTestSupport.h"
#include "Support/ShiftJISText.h"

namespace enginetest {

inline constexpr SInt16 kLeftArrow = 0x1C;
inline constexpr SInt16 kRightArrow = 0x1D;
inline constexpr SInt16 kUpArrow = 0x1E;
inline constexpr SInt16 kDownArrow = 0x1F;
inline constexpr SInt16 kBackspace = 0x08;
inline constexpr SInt16 kForwardDelete = 0x7F;
inline constexpr SInt16 kReturn = 0x0D;

inline LongRect longRect(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    return LongRect{.top = top, .left = left, .bottom = bottom, .right = right};
}

struct Selection {
    long start;
    long end;
    bool operator==(const Selection&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Selection& s) {
    return out << "[" << s.start << ", " << s.end << ")";
}

// An input method's kEventTextInputUpdateActiveInputArea: the whole area's text, how many of
// its bytes are confirmed, and how its stretches are shown. The caller releases it.
inline EventRef inputAreaEvent(const std::u16string& text, SInt32 fixedBytes,
                               const std::vector<TextRange>& ranges) {
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassTextInput, kEventTextInputUpdateActiveInputArea, 0, 0, &event);
    SetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText,
                      text.size() * sizeof(char16_t), text.data());
    SetEventParameter(event, kEventParamTextInputSendFixLen, typeSInt32, sizeof fixedBytes,
                      &fixedBytes);
    if (!ranges.empty()) {
        std::vector<char> array(offsetof(TextRangeArray, fRange) +
                                ranges.size() * sizeof(TextRange));
        auto* rangeArray = reinterpret_cast<TextRangeArray*>(array.data());
        rangeArray->fNumOfRanges = static_cast<SInt16>(ranges.size());
        std::copy(ranges.begin(), ranges.end(), rangeArray->fRange);
        SetEventParameter(event, kEventParamTextInputSendHiliteRng, typeTextRangeArray,
                          array.size(), array.data());
    }
    return event;
}

// Where each of the engine's lines starts.
inline std::vector<long> lineStartsOf(WEReference we) {
    std::vector<long> starts;
    for (long line = 0; line < WECountLines(we); ++line) {
        long start = -1;
        long end = -1;
        WEGetLineRange(line, &start, &end, we);
        starts.push_back(start);
    }
    return starts;
}

enum class Wrap { Yes, No };

inline constexpr OptionBits kFeatures =
    weDoAutoScroll | weDoUndo | weDoMultipleUndo | weDoOutlineHilite;

// An engine in the current port whose view is the port's bounds less a margin of 4 and whose
// destination equals the view, or reaches 32767 without wrapping.
inline WEReference newEngine(short width, short height, Wrap wrap, OptionBits features) {
    TextFont(kFontIDOsaka);
    TextSize(12);
    const LongRect view = longRect(4, 4, width - 4, height - 4);
    LongRect dest = view;
    if (wrap == Wrap::No) dest.right = 32767;
    WEReference we = nullptr;
    EXPECT_EQ(WENew(&dest, &view, features, &we), noErr);
    return we;
}

// A world of the given size made current, with an engine in it.
class EngineWorld : public eventtest::EventsTest {
protected:
    using Wrap = enginetest::Wrap;

    void makeEngine(short width = 240, short height = 120, Wrap wrap = Wrap::Yes,
                    OptionBits features = kFeatures) {
        const Rect bounds{.top = 0, .left = 0, .bottom = height, .right = width};
        ASSERT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort_, &savedDevice_);
        SetGWorld(world_, nullptr);
        we_ = newEngine(width, height, wrap, features);
    }

    // Disposes of the engine and its world, so a test can make another.
    void disposeEngine() {
        if (we_) WEDispose(we_);
        we_ = nullptr;
        if (world_) {
            SetGWorld(savedPort_, savedDevice_);
            DisposeGWorld(world_);
        }
        world_ = nullptr;
    }

    void TearDown() override {
        disposeEngine();
        eventtest::EventsTest::TearDown();
    }

    WEReference we() const { return we_; }
    CGrafPtr port() const { return world_; }

    std::string text() const {
        Handle handle = WEGetText(we_);
        const long length = WEGetTextLength(we_);
        EXPECT_EQ(GetHandleSize(handle), length) << "the handle holds exactly the text";
        return std::string(*handle, static_cast<std::size_t>(length));
    }
    void setText(std::string_view bytes) {
        WESetSelection(0, WEGetTextLength(we_), we_);
        ASSERT_EQ(WEInsert(bytes.data(), static_cast<long>(bytes.size()), nullptr, nullptr, we_),
                  noErr);
    }
    Selection selection() const {
        Selection s{-1, -1};
        WEGetSelection(&s.start, &s.end, we_);
        return s;
    }
    void select(long start, long end) { WESetSelection(start, end, we_); }
    void key(SInt16 code, EventModifiers modifiers = 0) { WEKey(code, modifiers, we_); }
    // Each byte as a key, as a keyboard without an input method sends Shift-JIS.
    void typeBytes(std::string_view bytes) {
        for (char byte : bytes) WEKey(static_cast<UInt8>(byte), 0, we_);
    }
    std::vector<long> lineStarts() const { return lineStartsOf(we_); }

    // 0xRRGGBB at (h, v) of the world.
    std::uint32_t pixel(int h, int v) const {
        PixMapHandle pixels = GetPortPixMap(port());
        const int rowBytes = (**pixels).rowBytes & kRowBytesMask;
        const char* base = GetPixBaseAddr(pixels);
        return *reinterpret_cast<const std::uint32_t*>(base + v * rowBytes + h * 4) & 0xFFFFFF;
    }

private:
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
    WEReference we_ = nullptr;
};

// A shown window whose content (at (100, 100) on the screen) holds a view that hands presses
// and drags to the engine, as an editor's view does: the engine draws in the window's port.
class EngineWindow : public inputtest::InputTest {
protected:
    void makeEngine(short width = 240, short height = 120, Wrap wrap = Wrap::Yes,
                    OptionBits features = kFeatures) {
        window_ = std::make_unique<inputtest::ShownWindow>(
            Rect{.top = 100,
                 .left = 100,
                 .bottom = static_cast<short>(100 + height),
                 .right = static_cast<short>(100 + width)});
        HIViewRef view = viewtest::addView(window_->content(), CGRectMake(0, 0, width, height));
        static constexpr EventTypeSpec kTypes[] = {
            {kEventClassControl, kEventControlClick},
            {kEventClassControl, kEventControlDragEnter},
            {kEventClassControl, kEventControlDragWithin},
            {kEventClassControl, kEventControlDragLeave},
            {kEventClassControl, kEventControlDragReceive},
        };
        InstallEventHandler(HIObjectGetEventTarget(view), &handle, std::size(kTypes), kTypes, this,
                            nullptr);
        SetAutomaticControlDragTrackingEnabledForWindow(window_->get(), true);
        GetPort(&savedPort_);
        SetPort(GetWindowPort(window_->get()));
        we_ = newEngine(width, height, wrap, features);
    }

    void TearDown() override {
        if (we_) WEDispose(we_);
        window_.reset();
        SetPort(savedPort_);
        inputtest::InputTest::TearDown();
    }

    WEReference we() const { return we_; }
    CGrafPtr port() const { return GetWindowPort(window_->get()); }
    // The screen point of a point of the window's port.
    static Point onScreen(int h, int v) { return inputtest::point(100 + h, 100 + v); }

    Selection selection() const {
        Selection s{-1, -1};
        WEGetSelection(&s.start, &s.end, we_);
        return s;
    }

    // Replaces the text and puts the caret at its start.
    void setText(const std::string& bytes) {
        WESetSelection(0, WEGetTextLength(we()), we());
        WEInsert(bytes.data(), static_cast<long>(bytes.size()), nullptr, nullptr, we());
        WESetSelection(0, 0, we());
    }
    long lineHeight() const { return WEGetHeight(0, 1, we()); }
    // The screen point just inside the character that starts at the offset.
    Point at(long offset) const {
        const long line = WEOffsetToLine(offset, we());
        long start = 0;
        long end = 0;
        WEGetLineRange(line, &start, &end, we());
        const std::string all(*WEGetText(we()), static_cast<std::size_t>(WEGetTextLength(we())));
        SetPort(port());
        TextFont(kFontIDOsaka);
        TextSize(12);
        const short x =
            TextWidth(all.data(), static_cast<short>(start), static_cast<short>(offset - start));
        LongRect dest{};
        WEGetDestRect(&dest, we());
        return onScreen(dest.left + x + 1, dest.top + line * lineHeight() + lineHeight() / 2);
    }

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<EngineWindow*>(userData);
        SetPort(self->port());
        if (GetEventKind(event) != kEventControlClick) return self->drag(event);
        Point where{};
        GetMouse(&where);
        UInt32 modifiers = 0;
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers,
                          nullptr, &modifiers);
        WEClick(where, static_cast<EventModifiers>(modifiers), TickCount(), self->we_);
        return noErr;
    }

    OSStatus drag(EventRef event) {
        DragRef drag = nullptr;
        GetEventParameter(event, kEventParamDragRef, typeDragRef, nullptr, sizeof drag, nullptr,
                          &drag);
        switch (GetEventKind(event)) {
            case kEventControlDragEnter: {
                if (!WECanAcceptDrag(drag, we_)) return eventNotHandledErr;
                const Boolean likes = true;
                SetEventParameter(event, kEventParamControlWouldAcceptDrop, typeBoolean,
                                  sizeof likes, &likes);
                return WETrackDrag(kDragTrackingEnterHandler, drag, we_);
            }
            case kEventControlDragWithin:
                return WETrackDrag(kDragTrackingInWindow, drag, we_);
            case kEventControlDragLeave:
                return WETrackDrag(kDragTrackingLeaveHandler, drag, we_);
            default:
                return WEReceiveDrag(drag, we_);
        }
    }

    std::unique_ptr<inputtest::ShownWindow> window_;
    CGrafPtr savedPort_ = nullptr;
    WEReference we_ = nullptr;
};

}  // namespace enginetest
