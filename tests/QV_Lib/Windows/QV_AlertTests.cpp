// QV_Alert: the button layouts of each mode with the framework's and the caller's texts, the
// texts by key, sheets on a window, and the fatal-error alert, each answered by a person
// through the scripted input while the alert is up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Display/WindowServer.h"
#include "Platform/Events/HandlerChain.h"
#include "Platform/HIToolbox/Window.h"
#include "QV_Lib/Strings/QV_LocalString.h"
#include "QV_Lib/Windows/QV_Alert.h"
#include "QV_Lib/Windows/QV_Error.h"
#include "Support/Bundles.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/Events/EventTestSupport.h"
#include "Support/Platform/HIToolbox/StandardAlertTestSupport.h"

namespace {

using alerttest::Shown;
using alerttest::WhenUp;
using Strings = std::vector<std::string>;

const std::string kFixtures = std::string(QV_TEST_DATA_DIR) + "/QV_Lib";

const char* const kOK = "OK=ok  ";
const char* const kCancel = "Cancel=not!";
const char* const kDontSave = "Don't Save=othr";
const char* const kYes = "はい=ok  ";
const char* const kNo = "いいえ=not!";
const char* const kGeneralCancel = "キャンセル=othr";

// The host's bundle (with "GeneralYes" = "はい", "GeneralNo" = "いいえ", "GeneralCancel" =
// "キャンセル") is the main bundle; the tool's bundle is the framework's tool bundle. Each test
// runs on a virtual clock and must leave no object, event or timer behind; the bundles and
// the string tables they keep once read are there before it starts.
class QV_AlertTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("QV_MAIN_BUNDLE", (kFixtures + "/Host.bundle").c_str(), 1);
        tool_ = qvtest::createBundleAt(kFixtures + "/Tool.bundle");
        ASSERT_NE(tool_, nullptr);
        QV_LocalString::mToolBundle = tool_;
        QV_LocalString warm;
        warm.Load(CFSTR("GeneralYes"));
        warm.Load(CFSTR("DiskFull"), CFSTR("Alerts"));
        warm.LoadFromTool(CFSTR("ToolLabel"));
        liveBefore_ = qvplat::Object::liveCount();
    }
    void TearDown() override {
        EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 0u) << "events left in the queue";
        FlushEventQueue(GetMainEventQueue());
        EXPECT_EQ(qvplat::Timers::the().count(), 0u) << "timers left installed";
        EXPECT_EQ(qvplat::Object::liveCount(), liveBefore_) << "objects leaked";
        QV_LocalString::mToolBundle = nullptr;
        CFRelease(tool_);
    }

    EventTime now() const { return GetCurrentEventTime(); }

    // Runs `show` with a person who answers by `answer` once the alert is up.
    template <class Show>
    SInt16 answered(WhenUp::Answer answer, Show show, Shown* shown = nullptr) {
        WhenUp person(std::move(answer));
        SInt16 item = show();
        EXPECT_TRUE(person.shown().up) << "no alert came up";
        if (shown) *shown = person.shown();
        EXPECT_TRUE(qvplat::WindowServer::the().windows().empty() || parentShown_)
            << "the alert is gone afterwards";
        return item;
    }

    // The text of the fatal-error alert DoError showed, after checking it has OK alone.
    std::string shownError(const QV_Error* error) {
        Shown shown;
        SInt16 item = answered(
            alerttest::press(qvplat::kReturnKey),
            [error] {
                QV_Alert::DoError(error);
                return SInt16{1};
            },
            &shown);
        EXPECT_EQ(item, 1);
        EXPECT_EQ(shown.buttons, (Strings{kOK}));
        EXPECT_EQ(shown.texts.size(), 1u) << "no explanation";
        return shown.texts.empty() ? std::string() : shown.texts.front();
    }

    CFBundleRef tool_ = nullptr;
    bool parentShown_ = false;

private:
    qvplat::ScopedVirtualClock clock_;
    RunningApplication application_;
    std::size_t liveBefore_ = 0;
};

TEST_F(QV_AlertTest, EachModeShowsTheFrameworksButtons) {
    const struct {
        const char* label;
        QV_Alert::AlertMode mode;
        Strings buttons;  // left to right
        std::string escapePresses;
    } cases[] = {
        {"0: OK", QV_Alert::kModeOK, {kOK}, ""},
        {"1: OK and Cancel", QV_Alert::kModeOKCancel, {kCancel, kOK}, "Cancel"},
        {"2: Yes and No", QV_Alert::kModeYesNo, {kNo, kYes}, "いいえ"},
        {"3: Yes, No and Cancel",
         QV_Alert::kModeYesNoCancel,
         {kGeneralCancel, kNo, kYes},
         "キャンセル"},
        {"4: the platform's three",
         QV_Alert::kModeOKCancelDontSave,
         {kDontSave, kCancel, kOK},
         "Cancel"},
        {"another mode: as 0", 9, {kOK}, ""},
        {"a negative mode: as 0", -1, {kOK}, ""},
    };
    for (const auto& c : cases) {
        Shown shown;
        SInt16 item = answered(
            alerttest::press(qvplat::kReturnKey),
            [&] {
                return QV_Alert::DoAlert(QV_Alert::kAlertNote, c.mode, CFSTR("Message"), nullptr);
            },
            &shown);
        EXPECT_EQ(item, 1) << c.label;
        EXPECT_EQ(shown.buttons, c.buttons) << c.label;
        EXPECT_EQ(shown.cancelButton, c.escapePresses) << c.label;
        EXPECT_EQ(shown.windowClass, WindowClass{kMovableAlertWindowClass}) << c.label;
        EXPECT_EQ(shown.texts, (Strings{"Message"})) << c.label;
    }
}

TEST_F(QV_AlertTest, YesNoCancelAnswersThreeForItsCancelButtonByClickAndByEscape) {
    const struct {
        const char* label;
        WhenUp::Answer answer;
        SInt16 item;
    } cases[] = {
        {"click on GeneralCancel", alerttest::clickButton("キャンセル"), 3},
        {"Escape", alerttest::press(qvplat::kEscapeKey), 3},
        {"click on GeneralNo", alerttest::clickButton("いいえ"), 2},
        {"click on GeneralYes", alerttest::clickButton("はい"), 1},
    };
    for (const auto& c : cases) {
        SInt16 item = answered(c.answer, [] {
            return QV_Alert::DoAlert(QV_Alert::kAlertCaution, QV_Alert::kModeYesNoCancel,
                                     CFSTR("Save the memo?"), CFSTR("Otherwise it is lost."));
        });
        EXPECT_EQ(item, c.item) << c.label;
    }
}

TEST_F(QV_AlertTest, TheCallersTextsAreShownAsTheModeAsksNullMeaningNoButton) {
    const struct {
        const char* label;
        QV_Alert::AlertMode mode;
        CFStringRef defaultText, cancelText, otherText;
        Strings buttons;
    } cases[] = {
        {"0 keeps the platform's OK", 0, CFSTR("Go"), CFSTR("Stop"), CFSTR("Wait"), {kOK}},
        {"1 with a null cancel text", 1, CFSTR("Go"), nullptr, CFSTR("Wait"), {kOK}},
        {"1 takes the cancel text", 1, CFSTR("Go"), CFSTR("Stop"), nullptr, {"Stop=not!", kOK}},
        {"2", 2, CFSTR("Go"), CFSTR("Stop"), CFSTR("Wait"), {"Stop=not!", "Go=ok  "}},
        {"3", 3, CFSTR("Go"), CFSTR("Stop"), CFSTR("Wait"), {"Wait=othr", "Stop=not!", "Go=ok  "}},
        {"4 as 3",
         4,
         CFSTR("Go"),
         CFSTR("Stop"),
         CFSTR("Wait"),
         {"Wait=othr", "Stop=not!", "Go=ok  "}},
        {"3 with a null other text",
         3,
         CFSTR("Go"),
         CFSTR("Stop"),
         nullptr,
         {"Stop=not!", "Go=ok  "}},
    };
    for (const auto& c : cases) {
        Shown shown;
        SInt16 item = answered(
            alerttest::press(qvplat::kReturnKey),
            [&] {
                return QV_Alert::DoAlert(QV_Alert::kAlertStop, c.mode, CFSTR("Message"), nullptr,
                                         c.defaultText, c.cancelText, c.otherText);
            },
            &shown);
        EXPECT_EQ(item, 1) << c.label;
        EXPECT_EQ(shown.buttons, c.buttons) << c.label;
    }
}

TEST_F(QV_AlertTest, ByteStringTextsAreMacJapanese) {
    Shown shown;
    SInt16 item = answered(
        alerttest::press(qvplat::kEscapeKey),
        [] {
            return QV_Alert::DoAlert(QV_Alert::kAlertNote, QV_Alert::kModeOKCancel,
                                     "\x83\x66\x83\x42\x83\x58\x83\x4e",  // ディスク
                                     "\x83\x81\x83\x82");                 // メモ
        },
        &shown);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(shown.texts, (Strings{"ディスク", "メモ"}));
}

TEST_F(QV_AlertTest, MessagesAndButtonTextsComeByKeyFromTheMainOrTheToolBundle) {
    const struct {
        const char* label;
        std::function<SInt16()> show;
        Strings texts;
        Strings buttons;
    } cases[] = {
        {"a key of a named table",
         [] { return QV_Alert::MsgAlert(0, 0, CFSTR("DiskFull"), CFSTR("Alerts")); },
         {"ディスクがいっぱいです"},
         {kOK}},
        {"a null table is the default one",
         [] { return QV_Alert::MsgAlert(0, 1, CFSTR("GeneralNo"), nullptr); },
         {"いいえ"},
         {kCancel, kOK}},
        {"a key without an entry shows as itself",
         [] { return QV_Alert::MsgAlert(0, 0, CFSTR("NoSuchKey"), nullptr); },
         {"NoSuchKey"},
         {kOK}},
        {"button keys, a null one for no button",
         [] {
             return QV_Alert::MsgAlert(0, 3, CFSTR("DiskFull"), CFSTR("GeneralYes"), nullptr,
                                       CFSTR("GeneralCancel"), nullptr);
         },
         {"DiskFull"},
         {kGeneralCancel, kYes}},
        {"the tool's bundle",
         [] { return QV_Alert::MsgAlertFromTool(0, 0, CFSTR("ToolLabel"), nullptr); },
         {"メモ"},
         {kOK}},
    };
    for (const auto& c : cases) {
        Shown shown;
        SInt16 item = answered(alerttest::press(qvplat::kReturnKey), c.show, &shown);
        EXPECT_EQ(item, 1) << c.label;
        EXPECT_EQ(shown.texts, c.texts) << c.label;
        EXPECT_EQ(shown.buttons, c.buttons) << c.label;
    }
}

class QV_SheetTest : public QV_AlertTest {
protected:
    void SetUp() override {
        QV_AlertTest::SetUp();
        parent_ = std::make_unique<inputtest::ShownWindow>(windowtest::rect(100, 200, 600, 1000));
        parentShown_ = true;
    }
    void TearDown() override {
        parent_.reset();
        QV_AlertTest::TearDown();
    }
    WindowRef parent() const { return parent_->get(); }

    std::unique_ptr<inputtest::ShownWindow> parent_;
};

TEST_F(QV_SheetTest, ASheetClosedWithItsOtherButtonAnswersThreeAndLeavesNoHandler) {
    WindowRef sheet = nullptr;
    Shown shown;
    SInt16 item = answered(
        [&sheet](WindowRef up) {
            sheet = up;
            CFRetain(sheet);  // kept past its closing, to count what is left on it
            alerttest::clickButton("キャンセル")(up);
        },
        [this] {
            return QV_Alert::DoSheet(parent(), QV_Alert::kAlertCaution, QV_Alert::kModeYesNoCancel,
                                     CFSTR("Save the memo?"), nullptr);
        },
        &shown);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(shown.windowClass, WindowClass{kSheetWindowClass});
    EXPECT_EQ(shown.buttons, (Strings{kGeneralCancel, kNo, kYes}));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(IsValidWindowPtr(sheet)) << "the sheet closed";
    EXPECT_EQ(qvplat::Window::cast(sheet)->handlers().handlerCount(), 0u)
        << "a handler was left on the sheet";
    CFRelease(sheet);
    EXPECT_EQ(qvplat::WindowServer::the().windows().size(), 1u) << "the parent alone is left";
}

TEST_F(QV_SheetTest, SheetFormsAnswerThePressedButton) {
    const struct {
        const char* label;
        WhenUp::Answer answer;
        std::function<SInt16(WindowRef)> show;
        SInt16 item;
        Strings texts;
    } cases[] = {
        {"Return on Yes and No",
         alerttest::press(qvplat::kReturnKey),
         [](WindowRef parent) {
             return QV_Alert::DoSheet(parent, 2, QV_Alert::kModeYesNo, CFSTR("Message"),
                                      CFSTR("Explanation"));
         },
         1,
         {"Message", "Explanation"}},
        {"Escape on OK and Cancel, byte strings",
         alerttest::press(qvplat::kEscapeKey),
         [](WindowRef parent) {
             return QV_Alert::DoSheet(parent, 2, QV_Alert::kModeOKCancel, "\x83\x81\x83\x82",
                                      nullptr);
         },
         2,
         {"メモ"}},
        {"by key from the main bundle",
         alerttest::press(qvplat::kReturnKey),
         [](WindowRef parent) {
             return QV_Alert::MsgSheet(parent, 0, 0, CFSTR("DiskFull"), CFSTR("Alerts"));
         },
         1,
         {"ディスクがいっぱいです"}},
        {"by key from the tool bundle",
         alerttest::clickButton("Don't Save"),
         [](WindowRef parent) {
             return QV_Alert::MsgSheetFromTool(parent, 0, QV_Alert::kModeOKCancelDontSave,
                                               CFSTR("ToolDescription"), nullptr);
         },
         3,
         {"メモを書きます"}},
    };
    for (const auto& c : cases) {
        Shown shown;
        SInt16 item = answered(
            c.answer, [&] { return c.show(parent()); }, &shown);
        EXPECT_EQ(item, c.item) << c.label;
        EXPECT_EQ(shown.texts, c.texts) << c.label;
        EXPECT_EQ(qvplat::WindowServer::the().windows().size(), 1u) << c.label;
    }
}

TEST_F(QV_AlertTest, ASheetWithoutAParentAnswersZeroAndLeavesNothing) {
    EXPECT_EQ(QV_Alert::DoSheet(nullptr, 0, 0, CFSTR("Message"), nullptr), 0);
    EXPECT_TRUE(qvplat::WindowServer::the().windows().empty());
}

TEST_F(QV_AlertTest, DoErrorWithoutAnErrorShowsTheUnknownLocation) {
    EXPECT_EQ(shownError(nullptr), "致命的なエラーが発生しました。\n発生箇所：不明");
}

TEST_F(QV_AlertTest, DoErrorShowsTheCodeLineFileAndMessage) {
    QV_Error error(-43, "not found", "QV_Lib/Files/QV_BufFile", 120);
    EXPECT_EQ(shownError(&error),
              "致命的なエラーが発生しました。\n発生箇所：-43 : 120 of QV_Lib/Files/QV_BufFile : "
              "not found");
}

TEST_F(QV_AlertTest, DoErrorCutsTheTextTo255BytesKeepingDoubleByteCharactersWhole) {
    // 41 bytes of heading, 39 of code, line and file: the message starts at byte 80, so byte
    // 255 falls inside its 88th character, which is left out.
    std::string message;
    for (int i = 0; i < 100; ++i) message += "\x82\xa0";  // あ
    QV_Error error(-43, message.c_str(), "QV_Lib/Files/QV_BufFile", 120);
    std::string expected =
        "致命的なエラーが発生しました。\n発生箇所：-43 : 120 of QV_Lib/Files/QV_BufFile : ";
    for (int i = 0; i < 87; ++i) expected += "あ";
    EXPECT_EQ(shownError(&error), expected);
}

TEST_F(QV_AlertTest, DoErrorForCodeZeroShowsNothing) {
    QV_Error error(0, "no error", "QV_Lib/Files/QV_BufFile", 1);
    EventTime before = now();
    QV_Alert::DoError(&error);
    EXPECT_EQ(now(), before) << "a loop ran, so something was shown";
    EXPECT_TRUE(qvplat::WindowServer::the().windows().empty());
}

}  // namespace
