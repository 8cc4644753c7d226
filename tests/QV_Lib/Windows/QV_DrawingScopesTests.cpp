#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QV_Lib/Windows/QV_DrawingScopes.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using qdtest::kBlue;
using qdtest::kGreen;
using qdtest::kRed;
using qdtest::kWhite;
using qdtest::rgb;
using qdtest::TestWorld;

class QV_DrawingScopesTest : public eventtest::EventsTest {};

// The current port and device, named after the worlds a test made.
struct Focus {
    CGrafPtr port;
    GDHandle device;
    bool operator==(const Focus&) const = default;
};

Focus currentFocus() {
    Focus focus{};
    GetGWorld(&focus.port, &focus.device);
    return focus;
}

Focus focusOf(CGrafPtr world) { return Focus{world, GetGWorldDevice(world)}; }

std::string hex(std::uint32_t color) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", color);
    return text;
}

std::string show(const RGBColor& c) {
    return hex(std::uint32_t(c.red >> 8) << 16 | std::uint32_t(c.green >> 8) << 8 |
               std::uint32_t(c.blue >> 8));
}

// What QV_SaveBackQD keeps of a port, read through the port accessors.
std::string drawingState(CGrafPtr port) {
    RGBColor fore{}, back{};
    GetPortForeColor(port, &fore);
    GetPortBackColor(port, &back);
    PixPatHandle pattern = NewPixPat();
    GetPortBackPixPattern(port, pattern);
    std::string patternText =
        "type " + std::to_string((**pattern).patType) + " rgb " + show((**pattern).rgb) + " bits";
    for (UInt8 row : (**pattern).pat1Data.pat) patternText += " " + std::to_string(row);
    DisposePixPat(pattern);
    return "fore " + show(fore) + ", back " + show(back) + ", pen mode " +
           std::to_string(GetPortPenMode(port)) + ", text mode " +
           std::to_string(GetPortTextMode(port)) + ", background " + patternText;
}

// Gives the current port a full set of state unlike a new port's.
void setDistinctState(std::uint32_t fore, std::uint32_t back, short penMode, short textMode,
                      std::uint32_t background) {
    const RGBColor foreColor = rgb(fore), backColor = rgb(back), patternColor = rgb(background);
    RGBForeColor(&foreColor);
    RGBBackColor(&backColor);
    PenMode(penMode);
    TextMode(textMode);
    PixPatHandle pattern = NewPixPat();
    MakeRGBPat(pattern, &patternColor);
    BackPixPat(pattern);
    DisposePixPat(pattern);
}

TEST_F(QV_DrawingScopesTest, NestedScopesRestoreInReverseOrder) {
    TestWorld outer, middle(qdtest::rect(0, 0, 8, 8), false),
        inner(qdtest::rect(0, 0, 8, 8), false);
    windowtest::OwnedWindow window;
    std::vector<std::string> seen;
    auto note = [&](const std::string& label, const Focus& expected) {
        const Focus now = currentFocus();
        seen.push_back(label + (now == expected ? " ok" : " wrong port or device"));
    };
    {
        QV_FocusGD toMiddle(middle.world(), nullptr);
        note("middle", focusOf(middle.world()));
        {
            QV_FocusWindow toWindow(window);
            note("window", Focus{GetWindowPort(window), GetMainDevice()});
            {
                QV_FocusGD toInner(inner.world(), nullptr);
                note("inner", focusOf(inner.world()));
            }
            note("window again", Focus{GetWindowPort(window), GetMainDevice()});
        }
        note("middle again", focusOf(middle.world()));
    }
    note("outer again", focusOf(outer.world()));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"middle ok", "window ok", "inner ok", "window again ok",
                                        "middle again ok", "outer again ok"}));
}

TEST_F(QV_DrawingScopesTest, NestedSavesRestoreEachLevelsState) {
    TestWorld world;
    setDistinctState(kRed, kGreen, patXor, srcCopy, kBlue);
    const std::string first = drawingState(world.world());
    {
        QV_SaveBackQD outer(false);
        setDistinctState(kGreen, kBlue, patOr, srcXor, kRed);
        const std::string second = drawingState(world.world());
        {
            QV_SaveBackQD inner(false);
            setDistinctState(kBlue, kRed, notPatCopy, srcBic, kGreen);
        }
        EXPECT_EQ(drawingState(world.world()), second) << "after the inner scope";
    }
    EXPECT_EQ(drawingState(world.world()), first) << "after the outer scope";
}

TEST_F(QV_DrawingScopesTest, SaveBackRestoresTheSavedPortAndKeepsTheCurrentOneCurrent) {
    TestWorld saved, other(qdtest::rect(0, 0, 8, 8), false);
    setDistinctState(kRed, kGreen, patXor, srcCopy, kBlue);
    const std::string savedState = drawingState(saved.world());
    other.makeCurrent();
    setDistinctState(kGreen, kBlue, patBic, srcBic, kGreen);
    const std::string otherState = drawingState(other.world());
    saved.makeCurrent();
    {
        QV_SaveBackQD keep(false);
        setDistinctState(kWhite, kRed, patOr, srcXor, kRed);
        other.makeCurrent();
    }
    EXPECT_EQ(drawingState(saved.world()), savedState);
    EXPECT_EQ(drawingState(other.world()), otherState) << "the port current at the end";
    EXPECT_EQ(currentFocus(), focusOf(other.world()))
        << "the port that was current when the scope ended stays current, with its device";
}

TEST_F(QV_DrawingScopesTest, WhiteBackgroundHoldsWhileTheScopeLives) {
    TestWorld world(qdtest::rect(0, 0, 8, 8));
    setDistinctState(kRed, kGreen, patCopy, srcOr, kBlue);
    const qdtest::RectArg all{qdtest::rect(0, 0, 8, 8)};
    {
        QV_SaveBackQD whiteBackground(true);
        world.fill(all.r, kRed);
        EraseRect(all);
        EXPECT_EQ(world.count(kWhite), 64) << "erased with the theme's white brush";
    }
    EraseRect(all);
    EXPECT_EQ(world.count(kBlue), 64) << "erased with the saved background pattern";
}

TEST_F(QV_DrawingScopesTest, FocusOnNoWorldChangesNothingButStillRestores) {
    TestWorld world, other(qdtest::rect(0, 0, 8, 8), false);
    {
        QV_FocusGD none(nullptr, nullptr);
        EXPECT_EQ(currentFocus(), focusOf(world.world()));
        other.makeCurrent();
    }
    EXPECT_EQ(currentFocus(), focusOf(world.world()));
    {
        QV_FocusWindow noWindow(nullptr);
        EXPECT_EQ(currentFocus(), focusOf(world.world()));
    }
}

// A window's port follows the window's size only while its pixels are unlocked, which shows
// whether they are locked.
TEST_F(QV_DrawingScopesTest, LockKeepsThePixelsInPlaceUntilTheScopeEnds) {
    windowtest::OwnedWindow window(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                                   windowtest::rect(100, 100, 400, 500));
    CGrafPtr port = GetWindowPort(window);
    const Rect before = windowtest::rect(0, 0, 300, 400);
    Rect bounds{};
    ASSERT_EQ(*GetPortBounds(port, &bounds), before);
    {
        QV_LockGD lock(port);
        const Ptr pixels = GetPixBaseAddr(GetGWorldPixMap(port));
        SizeWindow(window, 200, 100, false);
        EXPECT_EQ(*GetPortBounds(GetWindowPort(window), &bounds), before) << "locked";
        EXPECT_EQ(GetPixBaseAddr(GetGWorldPixMap(port)), pixels) << "locked";
    }
    EXPECT_EQ(*GetPortBounds(GetWindowPort(window), &bounds), windowtest::rect(0, 0, 100, 200))
        << "unlocked when the scope ended";
    QV_LockGD noWorld(nullptr);
}

}  // namespace
