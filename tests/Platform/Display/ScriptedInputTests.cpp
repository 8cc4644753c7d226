// The scripted person: each step becomes the platform's events at a person's pace, with the
// parameters the platform gives them; presses close in time and place count as one more click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Display/ScriptedInput.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using inputtest::point;
using qvplat::ScriptedInput;

struct SeenMouse {
    UInt32 kind;
    HIPoint where;
    UInt32 modifiers;
    UInt16 button;
    UInt32 clicks;
    EventTime when;
};

struct SeenKey {
    UInt32 kind;
    char code;
    UInt32 keyCode;
    UInt32 modifiers;
    std::u16string unicode;
};

// What reaches the application over the desktop, where no window is.
class ApplicationRecorder {
public:
    ApplicationRecorder() {
        static constexpr EventTypeSpec kTypes[] = {
            {kEventClassMouse, kEventMouseDown},     {kEventClassMouse, kEventMouseUp},
            {kEventClassMouse, kEventMouseDragged},  {kEventClassMouse, kEventMouseMoved},
            {kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyUp},
        };
        InstallEventHandler(GetApplicationEventTarget(), &handle, std::size(kTypes), kTypes, this,
                            &handler_);
    }
    ~ApplicationRecorder() { RemoveEventHandler(handler_); }

    std::vector<SeenMouse> mouse;
    std::vector<SeenKey> keys;

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<ApplicationRecorder*>(userData);
        if (GetEventClass(event) == kEventClassMouse) {
            self->mouse.push_back(readMouse(event));
        } else {
            self->keys.push_back(readKey(event));
        }
        return noErr;
    }

    static SeenMouse readMouse(EventRef event) {
        SeenMouse seen{GetEventKind(event), {-1, -1}, 99, 99, 99, GetEventTime(event)};
        GetEventParameter(event, kEventParamMouseLocation, typeHIPoint, nullptr, sizeof seen.where,
                          nullptr, &seen.where);
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr,
                          sizeof seen.modifiers, nullptr, &seen.modifiers);
        GetEventParameter(event, kEventParamMouseButton, typeMouseButton, nullptr,
                          sizeof seen.button, nullptr, &seen.button);
        GetEventParameter(event, kEventParamClickCount, typeUInt32, nullptr, sizeof seen.clicks,
                          nullptr, &seen.clicks);
        return seen;
    }

    static SeenKey readKey(EventRef event) {
        SeenKey seen{GetEventKind(event), '!', 99, 99, u"!"};
        GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, sizeof seen.code,
                          nullptr, &seen.code);
        GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof seen.keyCode,
                          nullptr, &seen.keyCode);
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr,
                          sizeof seen.modifiers, nullptr, &seen.modifiers);
        ByteCount size = 0;
        GetEventParameter(event, kEventParamKeyUnicodes, typeUnicodeText, nullptr, 0, &size,
                          nullptr);
        seen.unicode.assign(size / sizeof(UniChar), u'\0');
        GetEventParameter(event, kEventParamKeyUnicodes, typeUnicodeText, nullptr, size, nullptr,
                          seen.unicode.data());
        return seen;
    }

    EventHandlerRef handler_ = nullptr;
};

class ScriptedInputTest : public inputtest::InputTest {
protected:
    ScriptedInput& input = ScriptedInput::the();
    ApplicationRecorder recorder;
};

TEST_F(ScriptedInputTest, AClickIsAPressAndAReleaseWithTheMouseParameters) {
    const EventTime start = now();
    input.click(point(700, 600), shiftKey);
    EXPECT_EQ(input.pending(), 2u);
    playScript();

    ASSERT_EQ(recorder.mouse.size(), 2u);
    for (const SeenMouse& seen : recorder.mouse) {
        EXPECT_EQ(seen.where.x, 700);
        EXPECT_EQ(seen.where.y, 600);
        EXPECT_EQ(seen.modifiers, static_cast<UInt32>(shiftKey));
        EXPECT_EQ(seen.button, 1) << "the primary button";
        EXPECT_EQ(seen.clicks, 1u);
    }
    EXPECT_EQ(recorder.mouse[0].kind, kEventMouseDown);
    EXPECT_EQ(recorder.mouse[1].kind, kEventMouseUp);
    EXPECT_NEAR(recorder.mouse[1].when - recorder.mouse[0].when, 0.05, 1e-6)
        << "a person's hand takes a moment between steps";
    EXPECT_LT(now() - start, 0.2);
}

TEST_F(ScriptedInputTest, ADragWhileHeldIsADragAndWithoutTheButtonAMove) {
    input.mouseDrag(point(10, 300));
    input.mouseDown(point(20, 300), cmdKey);
    input.mouseDrag(point(30, 310));
    input.mouseUp(point(30, 310));
    playScript();

    std::vector<UInt32> kinds;
    for (const SeenMouse& seen : recorder.mouse) kinds.push_back(seen.kind);
    EXPECT_EQ(kinds, (std::vector<UInt32>{kEventMouseMoved, kEventMouseDown, kEventMouseDragged,
                                          kEventMouseUp}));
    EXPECT_EQ(recorder.mouse[2].modifiers, static_cast<UInt32>(cmdKey))
        << "a drag carries the modifiers of its press";
}

struct ClickCase {
    const char* label;
    EventTime pause;  // between the first release and the second press
    short distance;   // between the two presses, along each axis
    UInt32 expected;
};
using qvtest::PrintTo;

class ClickCountTest : public ScriptedInputTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickCountTest, ASecondPressCountsTwoOnlyWhenSoonAndNear) {
    const ClickCase& c = GetParam();
    input.click(point(500, 500));
    playScript();
    clock().advance(c.pause);
    input.click(point(500 + c.distance, 500 + c.distance));
    playScript();
    ASSERT_EQ(recorder.mouse.size(), 4u);
    EXPECT_EQ(recorder.mouse[2].clicks, c.expected) << "the second press";
    EXPECT_EQ(recorder.mouse[3].clicks, c.expected) << "its release";
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickCountTest,
                         testing::Values(ClickCase{"at once in the same place", 0, 0, 2},
                                         ClickCase{"a little apart", 0.2, 3, 2},
                                         ClickCase{"after the double-click time", 0.6, 0, 1},
                                         ClickCase{"too far away", 0, 5, 1}));

TEST_F(ScriptedInputTest, AThirdQuickPressCountsThree) {
    for (int i = 0; i < 3; ++i) input.click(point(200, 200));
    playScript();
    ASSERT_EQ(recorder.mouse.size(), 6u);
    EXPECT_EQ(recorder.mouse[4].clicks, 3u);
}

TEST_F(ScriptedInputTest, KeysArePressedAndReleasedWithTheirCodesAndCharacters) {
    input.keyDown('a', 0, cmdKey);
    input.typeText(u"\t\u3042\U0001F600");
    playScript();

    ASSERT_EQ(recorder.keys.size(), 8u);
    EXPECT_EQ(recorder.keys[0].kind, kEventRawKeyDown);
    EXPECT_EQ(recorder.keys[1].kind, kEventRawKeyUp);
    EXPECT_EQ(recorder.keys[0].code, 'a');
    EXPECT_EQ(recorder.keys[0].modifiers, static_cast<UInt32>(cmdKey));
    EXPECT_EQ(recorder.keys[2].code, '\t');
    EXPECT_EQ(recorder.keys[2].keyCode, qvplat::kTabKey.code) << "typed tabs use the Tab key";
    EXPECT_EQ(recorder.keys[4].code, 0) << "no one-byte code for a character outside ASCII";
    EXPECT_EQ(recorder.keys[4].unicode, u"\u3042");
    EXPECT_EQ(recorder.keys[6].unicode, u"\U0001F600") << "a surrogate pair is one key press";
}

TEST_F(ScriptedInputTest, TimersFireBetweenStepsOnTheSameClock) {
    int fired = 0;
    EventLoopTimerRef timer = nullptr;
    InstallEventLoopTimer(
        GetMainEventLoop(), 0.02, 0.02,
        [](EventLoopTimerRef, void* count) { ++*static_cast<int*>(count); }, &fired, &timer);
    input.click(point(5, 500));
    input.click(point(5, 500));
    playScript();
    RemoveEventLoopTimer(timer);
    EXPECT_EQ(recorder.mouse.size(), 4u);
    EXPECT_GE(fired, 6) << "three steps of 50 ms after the first hold six timer periods";
}

TEST_F(ScriptedInputTest, AScriptEndingWithTheButtonHeldReleasesItWhereTheMouseIs) {
    input.mouseDown(point(40, 600));
    input.mouseDrag(point(60, 620));
    playScript();
    EventRef release = nullptr;
    static constexpr EventTypeSpec kUp{kEventClassMouse, kEventMouseUp};
    ASSERT_EQ(ReceiveNextEvent(1, &kUp, 1.0, kEventRemoveFromQueue, &release), noErr)
        << "a loop waiting for the release is not left waiting for ever";
    HIPoint where{};
    GetEventParameter(release, kEventParamMouseLocation, typeHIPoint, nullptr, sizeof where,
                      nullptr, &where);
    ReleaseEvent(release);
    EXPECT_EQ(where.x, 60);
    EXPECT_EQ(where.y, 620);
}

TEST_F(ScriptedInputTest, ClearForgetsTheScriptAndTheClicksCounted) {
    input.click(point(300, 300));
    playScript();
    input.click(point(300, 300));
    input.clear();
    EXPECT_EQ(input.pending(), 0u);
    input.click(point(300, 300));
    playScript();
    ASSERT_EQ(recorder.mouse.size(), 4u);
    EXPECT_EQ(recorder.mouse[2].clicks, 1u) << "a cleared script starts counting again";
}

}  // namespace
