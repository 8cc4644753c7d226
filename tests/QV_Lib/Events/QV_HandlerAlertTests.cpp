#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Display/ScriptedInput.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Events/QV_Handler.h"
#include "QV_Lib/Windows/QV_Error.h"
#include "Support/Platform/Events/EventTestSupport.h"

namespace {

using eventtest::EventRecorder;
using eventtest::Sequence;
using eventtest::TestTarget;

// Watches the screen while the loop runs: every window that comes to the front is counted
// once, its static texts are read, and a person presses Return to dismiss it. An alert still
// up after a minute ends its modal loop and fails the test, so a broken alert cannot hang the
// suite.
class AlertWatcher {
public:
    AlertWatcher() {
        InstallEventLoopTimer(GetMainEventLoop(), kInterval, kInterval, &AlertWatcher::look, this,
                              &timer_);
    }
    ~AlertWatcher() { RemoveEventLoopTimer(timer_); }
    AlertWatcher(const AlertWatcher&) = delete;
    AlertWatcher& operator=(const AlertWatcher&) = delete;

    // The static texts of each window seen, in the order they came up.
    const std::vector<Sequence>& alerts() const { return alerts_; }

private:
    static constexpr EventTimerInterval kInterval = 0.25;
    static constexpr PropertyCreator kCreator = 'QVts';
    static constexpr PropertyTag kSeen = 'seen';

    static void look(EventLoopTimerRef, void* userData) {
        auto* self = static_cast<AlertWatcher*>(userData);
        WindowRef front = FrontWindow();
        if (!front) return;
        if (++self->ticks_ > 60 / kInterval) {
            ADD_FAILURE() << "an alert was still up after a minute";
            QuitAppModalLoopForWindow(front);
            return;
        }
        // Marked rather than remembered by address: a new window may reuse a freed one's.
        ByteCount size = 0;
        if (GetWindowPropertySize(front, kCreator, kSeen, &size) == noErr) return;
        const Boolean seen = true;
        SetWindowProperty(front, kCreator, kSeen, sizeof seen, &seen);
        self->alerts_.push_back(staticTexts(front));
        qvplat::ScriptedInput::the().keyDown(qvplat::kReturnKey);
    }

    static Sequence staticTexts(WindowRef window) {
        HIViewRef content = nullptr;
        HIViewFindByID(HIViewGetRoot(window), kHIViewWindowContentID, &content);
        Sequence texts;
        for (HIViewRef view = HIViewGetFirstSubview(content); view;
             view = HIViewGetNextView(view)) {
            ControlKind kind{};
            GetControlKind(view, &kind);
            if (kind.kind != 'stxt') continue;
            CFStringRef title = nullptr;
            CopyControlTitleAsCFString(view, &title);
            texts.push_back(qvplat::String::toUTF8(title));
            CFRelease(title);
        }
        return texts;
    }

    EventLoopTimerRef timer_ = nullptr;
    int ticks_ = 0;
    std::vector<Sequence> alerts_;
};

class ThrowingHandler : public QV_Handler {
public:
    explicit ThrowingHandler(std::function<void()> thrower) : thrower_(std::move(thrower)) {}
    OSStatus EventHandler(EventHandlerCallRef, EventRef) override {
        thrower_();
        return noErr;
    }

private:
    std::function<void()> thrower_;
};

using QV_HandlerAlert = eventtest::EventsTest;

TEST_F(QV_HandlerAlert, AHandlerThatThrowsShowsOneErrorAlertAndPassesTheEventOn) {
    struct Case {
        const char* label;
        std::function<void()> thrower;
        std::vector<Sequence> expectedAlerts;
    };
    const Case cases[] = {
        {"QV_Error",
         [] { ThrowError(-43, "no such file", "QV_Lib/Files/QV_DiskFile", 120); },
         {{"致命的なエラーが発生しました。\n発生箇所：-43 : 120 of QV_Lib/Files/QV_DiskFile : "
           "no such file"}}},
        {"a standard exception",
         [] { throw std::runtime_error("out of range"); },
         {{"致命的なエラーが発生しました。\n発生箇所：不明"}}},
        {"anything else", [] { throw 42; }, {{"致命的なエラーが発生しました。\n発生箇所：不明"}}},
        {"QV_Error with code 0",
         [] { throw QV_Error(0, "fine", "QV_Lib/Windows/QV_Window", 7); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EventRecorder older;
        TestTarget target("window", older);
        older.install(&target, "older");
        ThrowingHandler handler(c.thrower);
        ASSERT_EQ(handler.InstallHandler(&target), noErr);
        AlertWatcher watcher;

        EventRef event = eventtest::createCommandEvent('copy');
        EXPECT_EQ(SendEventToEventTarget(event, &target), eventNotHandledErr);
        ReleaseEvent(event);

        EXPECT_EQ(watcher.alerts(), c.expectedAlerts);
        EXPECT_EQ(older.sequence(), (Sequence{"older", "window standard"}))
            << "the event goes on after the alert";
        EXPECT_EQ(FrontWindow(), nullptr) << "the alert is gone";
    }
}

}  // namespace
