#include <gtest/gtest.h>

#include <memory>

#include "Platform/Events/ApplicationTarget.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/UserFocus.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::EventsTest;
using eventtest::ScopedEvent;
using eventtest::Sequence;
using eventtest::TestTarget;

namespace {

// A view inside a superview inside a window, whose parent is the application target.
class Propagation : public EventsTest {
protected:
    EventRecorder seen;
    qvplat::EventTarget& application = qvplat::ApplicationTarget::the();
    TestTarget window{"window", seen, &application};
    TestTarget superview{"superview", seen, &window};
    TestTarget view{"view", seen, &superview};

    void installEverywhere() {
        seen.install(&view, "view");
        seen.install(&superview, "superview");
        seen.install(&window, "window");
        seen.install(&application, "application");
    }
};

TEST_F(Propagation, UnhandledEventClimbsFromViewToSuperviewWindowAndApplication) {
    installEverywhere();
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), &view), eventNotHandledErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"view", "view standard", "superview", "superview standard",
                                         "window", "window standard", "application"}));
}

TEST_F(Propagation, HandledEventClimbsNoFurther) {
    seen.install(&view, "view");
    seen.install(&window, "window", CallNext::No, noErr);
    seen.install(&application, "application");
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), &view), noErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"view", "view standard", "superview standard", "window"}));
}

TEST_F(Propagation, DontPropagateStopsAfterTheTargetsOwnChain) {
    installEverywhere();
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTargetWithOptions(event.get(), &view, kEventTargetDontPropagate),
              eventNotHandledErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"view", "view standard"}));
}

TEST_F(Propagation, UserFocusHandsEventsToTheFocusOrElseTheApplication) {
    installEverywhere();
    ScopedEvent event;
    SendEventToEventTarget(event.get(), GetUserFocusEventTarget());
    EXPECT_EQ(seen.sequence(), (Sequence{"application"})) << "nothing has the focus";

    seen.clear();
    qvplat::UserFocus::setFocus(&superview);
    SendEventToEventTarget(event.get(), GetUserFocusEventTarget());
    EXPECT_EQ(seen.sequence(), (Sequence{"superview", "superview standard", "window",
                                         "window standard", "application"}));
}

TEST_F(Propagation, DestroyedFocusGivesTheFocusBack) {
    auto field = std::make_unique<TestTarget>("field", seen, &window);
    qvplat::UserFocus::setFocus(field.get());
    field.reset();
    EXPECT_EQ(qvplat::UserFocus::focus(), nullptr);
}

TEST_F(Propagation, ProcessHICommandReachesTheFocusWithTheWholeCommand) {
    qvplat::UserFocus::setFocus(&view);
    HICommand seenCommand{};
    seen.install(&window, "window", CallNext::No, noErr, {eventtest::kProcessCommand},
                 [&](EventHandlerCallRef, EventRef event) {
                     GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                                       sizeof seenCommand, nullptr, &seenCommand);
                 });
    HICommand command = eventtest::makeCommand('copy', kHICommandFromMenu);
    command.menu.menuRef = reinterpret_cast<MenuRef>(0x77);
    command.menu.menuItemIndex = 4;
    EXPECT_EQ(ProcessHICommand(&command), noErr) << "the handler's answer comes back";
    EXPECT_EQ(seen.sequence(), (Sequence{"view standard", "superview standard", "window"}));
    EXPECT_EQ(seenCommand.commandID, static_cast<UInt32>('copy'));
    EXPECT_EQ(seenCommand.attributes, kHICommandFromMenu);
    EXPECT_EQ(seenCommand.menu.menuRef, reinterpret_cast<MenuRef>(0x77));
    EXPECT_EQ(seenCommand.menu.menuItemIndex, 4);
    EXPECT_EQ(ProcessHICommand(nullptr), paramErr);
}

TEST_F(Propagation, DispatcherRoutesEachEventToItsTarget) {
    qvplat::UserFocus::setFocus(&view);
    seen.install(&view, "view", CallNext::No, noErr,
                 {eventtest::kProcessCommand, {kEventClassKeyboard, kEventRawKeyDown}});
    seen.install(&window, "window", CallNext::No, noErr, {{kEventClassWindow, kEventWindowClose}});
    seen.install(&application, "application", CallNext::No, noErr,
                 {{kEventClassMouse, kEventMouseDown}, {kEventClassWindow, kEventWindowClose}});
    struct Case {
        const char* label;
        OSType eventClass;
        UInt32 kind;
        EventTargetRef postTarget;
        const char* expected;
    };
    const Case cases[] = {
        {"commands go to the focus", kEventClassCommand, kEventCommandProcess, nullptr, "view"},
        {"keys go to the focus", kEventClassKeyboard, kEventRawKeyDown, nullptr, "view"},
        {"other events go to the application", kEventClassMouse, kEventMouseDown, nullptr,
         "application"},
        {"a post target wins", kEventClassWindow, kEventWindowClose, &window, "window"},
    };
    for (const Case& c : cases) {
        seen.clear();
        ScopedEvent event(c.eventClass, c.kind);
        if (c.postTarget) {
            SetEventParameter(event.get(), kEventParamPostTarget, typeEventTargetRef,
                              sizeof c.postTarget, &c.postTarget);
        }
        EXPECT_EQ(SendEventToEventTargetWithOptions(event.get(), GetEventDispatcherTarget(),
                                                    kEventTargetDontPropagate),
                  noErr)
            << c.label;
        EXPECT_EQ(seen.sequence(), (Sequence{c.expected})) << c.label;
    }
}

TEST_F(Propagation, SendRefusesMissingEventOrTarget) {
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(nullptr, &view), paramErr);
    EXPECT_EQ(SendEventToEventTarget(event.get(), nullptr), paramErr);
}

}  // namespace
