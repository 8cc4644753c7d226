// Inline input: the input method's events reaching the application target go to the active
// engine, which shows the unconfirmed text in place until it is confirmed, then types it.

#include <vector>

#include "Support/Platform/WASTE/EngineTestSupport.h"

namespace {

using enginetest::Selection;

OSStatus sendToApplication(EventRef event) {
    const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
    ReleaseEvent(event);
    return status;
}

OSStatus sendInputArea(const std::u16string& text, SInt32 fixedBytes,
                       const std::vector<TextRange>& ranges = {}) {
    return sendToApplication(enginetest::inputAreaEvent(text, fixedBytes, ranges));
}

OSStatus sendKeyText(const std::u16string& text, char keyCode = 0, UInt32 modifiers = 0) {
    EventRef key = nullptr;
    CreateEvent(nullptr, kEventClassKeyboard, kEventRawKeyDown, 0, 0, &key);
    SetEventParameter(key, kEventParamKeyMacCharCodes, typeChar, 1, &keyCode);
    SetEventParameter(key, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassTextInput, kEventTextInputUnicodeForKeyEvent, 0, 0, &event);
    SetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText,
                      text.size() * sizeof(char16_t), text.data());
    SetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof key, &key);
    ReleaseEvent(key);
    return sendToApplication(event);
}

class InlineInputTest : public enginetest::EngineWorld {
protected:
    void SetUp() override {
        ASSERT_EQ(WEInstallTSMHandlers(), noErr);
        makeEngine();
    }
    void TearDown() override {
        enginetest::EngineWorld::TearDown();
        EXPECT_EQ(WERemoveTSMHandlers(), noErr);
    }
};

TEST_F(InlineInputTest, UnconfirmedTextStandsInPlaceUntilConfirmed) {
    setText(sjis("メモ:"));
    EXPECT_EQ(
        sendInputArea(u"にほん", 0, {{0, 6, kTSMHiliteRawText}, {6, 6, kTSMHiliteCaretPosition}}),
        noErr);
    EXPECT_EQ(hex(text()), hex(sjis("メモ:にほん")));
    EXPECT_EQ(selection(), (Selection{11, 11}));
    EXPECT_EQ(sendInputArea(u"日本", 0, {{0, 4, kTSMHiliteSelectedConvertedText}}), noErr);
    EXPECT_EQ(hex(text()), hex(sjis("メモ:日本")));
    WEActionKind kind = weAKNone;
    WEGetIndUndoInfo(1, &kind, we());
    EXPECT_EQ(kind, weAKUnspecified) << "nothing is an undo step before it is confirmed";
    EXPECT_EQ(sendInputArea(u"日本", 4), noErr);
    EXPECT_EQ(hex(text()), hex(sjis("メモ:日本")));
    EXPECT_EQ(selection(), (Selection{9, 9}));
    WEGetIndUndoInfo(1, &kind, we());
    EXPECT_EQ(kind, weAKTyping);
    WEUndo(we());
    EXPECT_EQ(hex(text()), hex(sjis("メモ:")));
}

// "日本" is confirmed while "ご" is still being converted; the caret stands where the input
// method puts it.
TEST_F(InlineInputTest, APartlyConfirmedAreaTypesItsConfirmedPart) {
    setText("ab");
    select(1, 1);
    EXPECT_EQ(
        sendInputArea(u"日本ご", 4, {{4, 6, kTSMHiliteRawText}, {4, 4, kTSMHiliteCaretPosition}}),
        noErr);
    EXPECT_EQ(hex(text()), hex("a" + sjis("日本ご") + "b"));
    EXPECT_EQ(selection(), (Selection{5, 5}));
    EXPECT_EQ(sendInputArea(u"語", -1), noErr);
    EXPECT_EQ(hex(text()), hex("a" + sjis("日本語") + "b"));
    WEUndo(we());
    EXPECT_EQ(text(), "ab") << "the confirmed parts are one typing step";
}

TEST_F(InlineInputTest, InputReplacesTheSelectionAndDeactivatingConfirmsIt) {
    setText("abcd");
    select(1, 3);
    sendInputArea(u"か", 0);
    EXPECT_EQ(hex(text()), hex("a" + sjis("か") + "d"));
    WEDeactivate(we());
    EXPECT_EQ(sendInputArea(u"き", 0), eventNotHandledErr) << "no engine is active";
    EXPECT_EQ(hex(text()), hex("a" + sjis("か") + "d"));
    WEActivate(we());
    WEUndo(we());
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(selection(), (Selection{1, 3}));
}

TEST_F(InlineInputTest, CancelledInputStillTookTheSelectionAsAnUndoStep) {
    setText("abcd");
    select(1, 3);
    sendInputArea(u"か", 0);
    sendInputArea(u"", 0);
    EXPECT_EQ(text(), "ad");
    WEUndo(we());
    EXPECT_EQ(text(), "abcd");
}

TEST_F(InlineInputTest, KeyTextIsTypedAndControlKeysGoToWEKey) {
    EXPECT_EQ(sendKeyText(u"メモ"), noErr);
    EXPECT_EQ(sendKeyText(u"\b", 0x08), noErr);
    EXPECT_EQ(sendKeyText(u"\x1C", 0x1C, shiftKey), noErr);
    EXPECT_EQ(hex(text()), hex(sjis("メ")));
    EXPECT_EQ(selection(), (Selection{0, 2})) << "shift-left extended the selection";
}

TEST_F(InlineInputTest, ReadOnlyTakesInputWithoutChange) {
    setText("a");
    WEFeatureFlag(weFReadOnly, weBitSet, we());
    EXPECT_EQ(sendKeyText(u"b"), noErr);
    EXPECT_EQ(sendInputArea(u"か", 0), noErr);
    EXPECT_EQ(text(), "a");
}

TEST_F(InlineInputTest, TheEngineActivatedLastIsServed) {
    WEReference other =
        enginetest::newEngine(240, 120, enginetest::Wrap::Yes, enginetest::kFeatures);
    sendKeyText(u"x");
    EXPECT_EQ(WEGetTextLength(other), 1);
    EXPECT_EQ(text(), "");
    WEDispose(other);
    sendKeyText(u"y");
    EXPECT_EQ(text(), "y") << "with the newer engine gone, the other active one is served";
}

// A person typing into a window whose focus takes no text: the window passes the text on
// to the application, where the engine takes it.
class InlineInputWindowTest : public enginetest::EngineWindow {
protected:
    void SetUp() override {
        ASSERT_EQ(WEInstallTSMHandlers(), noErr);
        makeEngine();
    }
    void TearDown() override {
        enginetest::EngineWindow::TearDown();
        WERemoveTSMHandlers();
    }
};

TEST_F(InlineInputWindowTest, TypedKeysReachTheActiveEngine) {
    typeKeys(u"memo");
    EXPECT_EQ(WEGetTextLength(we()), 4);
    WERemoveTSMHandlers();
    typeKeys(u"x");
    EXPECT_EQ(WEGetTextLength(we()), 4) << "without the handlers nothing reaches the engine";
}

}  // namespace
