#include <gtest/gtest.h>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

using ViewStates = ViewsTest;

const std::vector<EventTypeSpec> kStateEvents = {
    control(kEventControlVisibilityChanged), control(kEventControlEnabledStateChanged),
    control(kEventControlActivate),          control(kEventControlDeactivate),
    control(kEventControlHiliteChanged),     control(kEventControlValueFieldChanged),
    control(kEventControlTitleChanged),
};

// Records "<label> <event>" for each state event reaching the view.
void recordStates(EventRecorder& seen, HIViewRef view, const std::string& label) {
    seen.install(HIObjectGetEventTarget(view), label, CallNext::No, noErr, kStateEvents,
                 [&seen, label](EventHandlerCallRef, EventRef event) {
                     static const std::map<UInt32, std::string> names = {
                         {kEventControlVisibilityChanged, "visibility"},
                         {kEventControlEnabledStateChanged, "enabled"},
                         {kEventControlActivate, "activate"},
                         {kEventControlDeactivate, "deactivate"},
                         {kEventControlHiliteChanged, "hilite"},
                         {kEventControlValueFieldChanged, "value"},
                         {kEventControlTitleChanged, "title"},
                     };
                     seen.record(label + " " + names.at(GetEventKind(event)));
                 });
}

// Only the handlers' own "<label> <event>" entries, without the install labels.
Sequence events(const EventRecorder& seen) {
    Sequence out;
    for (const std::string& entry : seen.sequence()) {
        if (entry.find(' ') != std::string::npos) out.push_back(entry);
    }
    return out;
}

TEST_F(ViewStates, VisibilityIsLatentUntilEverySuperviewShows) {
    OwnedView root(CGRectMake(0, 0, 10, 10), false);
    HIViewRef child = addView(root);
    EXPECT_FALSE(HIViewIsVisible(child));
    EXPECT_TRUE(HIViewIsLatentlyVisible(child));
    HIViewSetVisible(root, true);
    EXPECT_TRUE(HIViewIsVisible(child));
    EXPECT_TRUE(IsControlVisible(child));
    SetControlVisibility(child, false, true);
    EXPECT_FALSE(HIViewIsLatentlyVisible(child));
    EXPECT_TRUE(HIViewIsVisible(root));
}

TEST_F(ViewStates, ChangingASuperviewTellsEachViewWhoseStateMoved) {
    OwnedView root;
    HIViewRef shown = addView(root);
    HIViewRef disabled = addView(root);
    DisableControl(disabled);
    EventRecorder seen;
    recordStates(seen, root, "root");
    recordStates(seen, shown, "shown");
    recordStates(seen, disabled, "disabled");

    DisableControl(root);
    EXPECT_EQ(events(seen), (Sequence{"root enabled", "shown enabled"}))
        << "a view already disabled hears nothing";
    EXPECT_FALSE(IsControlEnabled(shown));
    seen.clear();
    EnableControl(root);
    EnableControl(root);  // no change, no event
    EXPECT_EQ(events(seen), (Sequence{"root enabled", "shown enabled"}));
    EXPECT_FALSE(IsControlEnabled(disabled));
}

TEST_F(ViewStates, ActivationSendsActivateOrDeactivate) {
    OwnedView root;
    HIViewRef child = addView(root);
    EventRecorder seen;
    recordStates(seen, child, "child");
    DeactivateControl(root);
    EXPECT_FALSE(IsControlActive(child));
    ActivateControl(root);
    EXPECT_TRUE(IsControlActive(child));
    EXPECT_EQ(events(seen), (Sequence{"child deactivate", "child activate"}));
}

TEST_F(ViewStates, HiliteChangeCarriesThePreviousAndNewParts) {
    OwnedView view;
    EventRecorder seen;
    ControlPartCode previous = -1;
    ControlPartCode current = -1;
    seen.install(HIObjectGetEventTarget(view), "hilite", CallNext::No, noErr,
                 {control(kEventControlHiliteChanged)}, [&](EventHandlerCallRef, EventRef event) {
                     GetEventParameter(event, kEventParamControlPreviousPart, typeControlPartCode,
                                       nullptr, sizeof previous, nullptr, &previous);
                     GetEventParameter(event, kEventParamControlCurrentPart, typeControlPartCode,
                                       nullptr, sizeof current, nullptr, &current);
                 });
    HiliteControl(view, kControlIndicatorPart);
    HiliteControl(view, kControlIndicatorPart);
    EXPECT_EQ(GetControlHilite(view), kControlIndicatorPart);
    EXPECT_EQ(previous, kControlNoPart);
    EXPECT_EQ(current, kControlIndicatorPart);
    EXPECT_EQ(seen.sequence(), (Sequence{"hilite"})) << "the same part again changes nothing";
}

TEST_F(ViewStates, ValuesStayBetweenMinimumAndMaximum) {
    struct Case {
        const char* label;
        SInt32 minimum, maximum, value;
        SInt32 expectedMinimum, expectedMaximum, expectedValue;
    };
    const Case cases[] = {
        {"inside", 0, 10, 5, 0, 10, 5},
        {"above the maximum", 0, 10, 11, 0, 10, 10},
        {"below the minimum", -5, 10, -6, -5, 10, -5},
        {"extremes", INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN},
    };
    for (const Case& c : cases) {
        OwnedView view;
        SetControl32BitMaximum(view, c.maximum);
        SetControl32BitMinimum(view, c.minimum);
        SetControl32BitValue(view, c.value);
        EXPECT_EQ(GetControl32BitMinimum(view), c.expectedMinimum) << c.label;
        EXPECT_EQ(GetControl32BitMaximum(view), c.expectedMaximum) << c.label;
        EXPECT_EQ(GetControl32BitValue(view), c.expectedValue) << c.label;
    }
}

TEST_F(ViewStates, MovingALimitPastTheOtherMovesBothAndTheValue) {
    OwnedView view;
    SetControl32BitMaximum(view, 10);
    SetControl32BitValue(view, 8);
    EventRecorder seen;
    recordStates(seen, view, "view");
    SetControl32BitMaximum(view, 5);
    EXPECT_EQ(GetControl32BitValue(view), 5);
    SetControl32BitMinimum(view, 7);
    EXPECT_EQ(GetControl32BitMaximum(view), 7);
    EXPECT_EQ(GetControl32BitValue(view), 7);
    SetControl32BitValue(view, 7);
    EXPECT_EQ(events(seen), (Sequence{"view value", "view value"}));
}

TEST_F(ViewStates, TitlesAreCopiedInAndOut) {
    OwnedView view;
    CFStringRef empty = nullptr;
    ASSERT_EQ(CopyControlTitleAsCFString(view, &empty), noErr);
    EXPECT_EQ(CFStringGetLength(empty), 0);
    CFRelease(empty);

    EventRecorder seen;
    recordStates(seen, view, "view");
    CFMutableStringRef title = CFStringCreateMutable(nullptr, 0);
    CFStringAppend(title, CFSTR("Memo"));
    SetControlTitleWithCFString(view, title);
    CFStringAppend(title, CFSTR(" changed later"));
    CFStringRef copy = nullptr;
    ASSERT_EQ(CopyControlTitleAsCFString(view, &copy), noErr);
    EXPECT_TRUE(CFEqual(copy, CFSTR("Memo")));
    CFRelease(copy);
    CFRelease(title);
    EXPECT_EQ(events(seen), (Sequence{"view title"}));

    Str255 pascal = {3, 'a', 'b', 'c'};
    SetControlTitle(view, pascal);
    Str255 read = {9, 'x'};
    GetControlTitle(view, read);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read + 1), read[0]), "abc");
}

}  // namespace
