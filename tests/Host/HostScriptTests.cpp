// The scripted session's text: each step a line, its errors naming the line.

#include <gtest/gtest.h>

#include "Host/HostScript.h"
#include "Platform/Events/EventCodes.h"

namespace {

using Kind = ScriptStep::Kind;

TEST(HostScript, ReadsEachKindOfStepWithItsPointKeyTextAndModifiers) {
    std::string error;
    std::optional<HostScript> script = HostScript::parse(
        "# a comment\n"
        "click 10 20\n"
        "  press 30 40 cmd shift\r\n"
        "drag 50 60\n"
        "key q cmd\n"
        "key return\n"
        "type メモ ok\n"
        "confirm 絵文字\n"
        "scroll 5 6 -3\n"
        "\n"
        "wait 250\n"
        "screenshot out dir/shot.png\n",
        error);
    ASSERT_TRUE(script) << error;
    const std::vector<ScriptStep>& steps = script->steps;
    // Twelve lines give ten steps, since the comment and the blank line make none. Fatal, because
    // each step is indexed below.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, Kind::Click);
    // A script writes X before Y, while a Point holds v before h.
    EXPECT_EQ(steps[0].where.h, 10);
    EXPECT_EQ(steps[0].where.v, 20);
    // This line is indented and ends in a carriage return. Were the return kept, the last word
    // would be no known modifier and the parse would fail.
    EXPECT_EQ(steps[1].modifiers, static_cast<UInt32>(cmdKey | shiftKey));
    EXPECT_EQ(steps[2].kind, Kind::Drag);
    EXPECT_EQ(steps[3].character, u'q');
    EXPECT_EQ(steps[3].keyCode, 12u);
    EXPECT_EQ(steps[3].modifiers, static_cast<UInt32>(cmdKey));
    EXPECT_EQ(steps[4].keyCode, 36u);
    // The text runs to the end of the line, so the space inside it is kept, as it is in the
    // screenshot's path.
    EXPECT_EQ(steps[5].text, u"メモ ok");
    EXPECT_EQ(steps[6].kind, Kind::Confirm);
    EXPECT_EQ(steps[7].delta, -3);
    EXPECT_EQ(steps[8].milliseconds, 250u);
    EXPECT_EQ(steps[9].file, "out dir/shot.png");
}

TEST(HostScript, ALineThatDoesNotReadIsNamedWithWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"hover 1 2", "line 1: unknown step \"hover\""},
        {"click 1", "line 1: click needs a point: X Y"},
        {"wait 1\nkey", "line 2: key needs a key: a name or one character"},
        {"key é", "line 1: no key \"é\""},
        {"click 1 2 hyper", "line 1: no modifier \"hyper\""},
        {"type", "line 1: type needs text"},
        {"scroll 1 2", "line 1: scroll needs a point and a distance: X Y DELTA"},
    };
    for (const auto& c : cases) {
        std::string error;
        // A line that doesn't read fails the whole script: no steps come back, only the message.
        EXPECT_FALSE(HostScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
