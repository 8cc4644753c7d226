// The engine's switches and the caller's values: feature bits by number with their actions,
// the port, and user information by tag.

#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

class SettingsTest : public enginetest::EngineWorld {
protected:
    void SetUp() override { makeEngine(120, 40, Wrap::Yes, weDoUndo); }
};

TEST_F(SettingsTest, FeatureActionsAnswerThePreviousState) {
    struct Action {
        SInt16 action;
        SInt16 answered;
        SInt16 thenTested;
    };
    const Action actions[] = {
        {weBitTest, 0, 0},   {weBitSet, 0, 1},   {weBitSet, 1, 1},   {weBitToggle, 1, 0},
        {weBitToggle, 0, 1}, {weBitClear, 1, 0}, {weBitClear, 0, 0},
    };
    for (const Action& a : actions) {
        EXPECT_EQ(WEFeatureFlag(weFOutlineHilite, a.action, we()), a.answered) << a.action;
        EXPECT_EQ(WEFeatureFlag(weFOutlineHilite, weBitTest, we()), a.thenTested) << a.action;
    }
    EXPECT_EQ(WEFeatureFlag(weFUndo, weBitTest, we()), 1) << "given to WENew";
    EXPECT_EQ(WEFeatureFlag(3, weBitTest, we()), weUndefinedSelectorErr);
    EXPECT_EQ(WEFeatureFlag(40, weBitSet, we()), weUndefinedSelectorErr);
}

// A larger size makes taller and wider lines at once, and a narrow view wraps more of them.
TEST_F(SettingsTest, TheStyleAppliesToTheWholeTextAndLaysItOutAgain) {
    const std::string text = sjis("電話帳のメモ");
    WEInsert(text.data(), static_cast<long>(text.size()), nullptr, nullptr, we());
    const long height = WEGetHeight(0, 1, we());
    const long lines = WECountLines(we());
    TextStyle style{
        .tsFont = kFontIDOsaka, .tsFace = bold, .tsSize = 24, .tsColor = {0xFFFF, 0, 0}};
    EXPECT_EQ(WESetStyle(weDoSize | weDoFace, &style, we()), noErr);
    EXPECT_GT(WEGetHeight(0, 1, we()), height * 3 / 2);
    EXPECT_GT(WECountLines(we()), lines);
    TextStyle read{};
    WEGetStyle(&read, we());
    EXPECT_EQ(read.tsSize, 24);
    EXPECT_EQ(read.tsFace, bold);
    EXPECT_EQ(read.tsColor.red, 0) << "the colour was not asked for";
}

TEST_F(SettingsTest, UserInformationIsKeptByTag) {
    int object = 0;
    EXPECT_EQ(WESetUserInfo('QVWX', &object, we()), noErr);
    EXPECT_EQ(WESetUserInfo('Ecl1', reinterpret_cast<SRefCon>(0x7FFF7FFF), we()), noErr);
    SRefCon read = nullptr;
    EXPECT_EQ(WEGetUserInfo('QVWX', &read, we()), noErr);
    EXPECT_EQ(read, &object);
    EXPECT_EQ(WEGetUserInfo('Ecl1', &read, we()), noErr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(read), 0x7FFF7FFFu);
    EXPECT_EQ(WERemoveUserInfo('QVWX', we()), noErr);
    EXPECT_EQ(WEGetUserInfo('QVWX', &read, we()), weUndefinedSelectorErr);
}

TEST_F(SettingsTest, ThePortIsTheOneCurrentAtCreationUntilChanged) {
    CGrafPtr engines = nullptr;
    EXPECT_EQ(WEGetInfo(wePort, &engines, we()), noErr);
    EXPECT_EQ(engines, port());
    GWorldPtr other = nullptr;
    const Rect bounds{0, 0, 40, 120};
    ASSERT_EQ(NewGWorld(&other, 32, &bounds, nullptr, nullptr, 0), noErr);
    EXPECT_EQ(WESetInfo(wePort, &other, we()), noErr);
    WEInsert("x", 1, nullptr, nullptr, we());
    EXPECT_EQ(GetQDGlobalsThePort(), port()) << "the caller's port stays current";
    CGrafPtr read = nullptr;
    WEGetInfo(wePort, &read, we());
    EXPECT_EQ(read, other);
    CGrafPtr original = port();
    WESetInfo(wePort, &original, we());
    DisposeGWorld(other);
}

}  // namespace
