#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Support/QV_Lib/Events/QV_ViewTestSupport.h"

namespace {

using namespace qvviewtest;

const RgnHandle kRegion = fakeRef<RgnHandle>(0x1000);
const CGContextRef kContext = fakeRef<CGContextRef>(0x2000);
const WindowRef kOldWindow = fakeRef<WindowRef>(0x3000);
const WindowRef kNewWindow = fakeRef<WindowRef>(0x4000);
const DragRef kDrag = fakeRef<DragRef>(0x5000);
const MouseTrackingRef kTracking = fakeRef<MouseTrackingRef>(0x6000);
constexpr OSStatus kDistinctAnswer = -12345;

HICommand commandRecord(UInt32 commandID) {
    return HICommand{.attributes = 0, .commandID = commandID, .menu = {}};
}

template <class Value>
Value written(const QV_CarbonEvent& event, EventParamName name, Value sentinel) {
    Value value = sentinel;
    event.GetParameter(name, &value);
    return value;
}

// One event through the real path: what runs, with which arguments, and what the platform or
// the event reads back afterwards.
struct DispatchCase {
    const char* label;
    // Sends the event (and checks what was written back) and answers the status the sender
    // got; an operation that answers a status answers the expected one.
    std::function<OSStatus(HIViewRef)> send;
    OSStatus expectedStatus;
    std::string expectedCall;
};

const DispatchCase kDispatchCases[] = {
    {"draw",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlDraw, 0);
         event.SetParameter(kEventParamRgnHandle, kRegion);
         event.SetParameter(kEventParamCGContextRef, typeCGContextRef, sizeof kContext, &kContext);
         return sendTo(view, event);
     },
     noErr, words("Draw", kRegion, kContext)},
    {"draw without a region",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlDraw, 0);
         event.SetParameter(kEventParamCGContextRef, typeCGContextRef, sizeof kContext, &kContext);
         return sendTo(view, event);
     },
     noErr, words("Draw", RgnHandle{}, kContext)},
    {"hit test",
     [](HIViewRef view) {
         const HIPoint point = CGPointMake(3, 4);
         HIViewPartCode part = -99;
         OSStatus status = HIViewGetPartHit(view, &point, &part);
         EXPECT_EQ(part, 7) << "the part HitTest answered";
         return status;
     },
     noErr, "HitTest 3,4"},
    {"part region",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlGetPartRegion, 0);
         event.SetParameter(kEventParamControlPart, SInt16{2});
         event.SetParameter(kEventParamControlRegion, kRegion);
         return sendTo(view, event);
     },
     kDistinctAnswer, words("GetRegion", 2, kRegion)},
    {"set data",
     [](HIViewRef view) {
         const SInt32 value = 1234;
         return SetControlData(view, 2, 'test', sizeof value, &value);
     },
     kDistinctAnswer, "SetData test 2 4 1234"},
    {"get data of the kind",
     [](HIViewRef view) {
         ControlKind kind{};
         Size actual = -1;
         OSStatus status = GetControlData(view, 0, kControlKindTag, sizeof kind, &kind, &actual);
         EXPECT_EQ(kind.signature, ProbeView::kKind.signature);
         EXPECT_EQ(kind.kind, ProbeView::kKind.kind);
         EXPECT_EQ(actual, 8) << "the size written back";
         return status;
     },
     noErr, "GetData kind 0 8"},
    {"get data into a short buffer",
     [](HIViewRef view) {
         char buffer[4] = {'s', 'e', 'n', 't'};
         OSStatus status = GetControlData(view, 0, kControlKindTag, sizeof buffer, buffer, nullptr);
         EXPECT_EQ(std::string(buffer, 4), "sent") << "nothing copied";
         return status;
     },
     errDataSizeMismatch, "GetData kind 0 4"},
    {"get data size",
     [](HIViewRef view) {
         Size size = -1;
         OSStatus status = GetControlDataSize(view, 0, kControlKindTag, &size);
         EXPECT_EQ(size, 8);
         return status;
     },
     noErr, "GetData kind 0 0"},
    {"size constraints",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlGetSizeConstraints, 0);
         OSStatus status = sendTo(view, event);
         const CGSize min = written(event, kEventParamMinimumSize, CGSize{-1, -1});
         const CGSize max = written(event, kEventParamMaximumSize, CGSize{-1, -1});
         EXPECT_EQ(pointText({min.width, min.height}), "10,20");
         EXPECT_EQ(pointText({max.width, max.height}), "300,400");
         return status;
     },
     noErr, "GetSizeConstraints"},
    {"optimal bounds",
     [](HIViewRef view) {
         Rect best{};
         SInt16 baseline = -1;
         OSStatus status = GetBestControlRect(view, &best, &baseline);
         EXPECT_EQ(words(best.left, best.top, best.right, best.bottom), "5 6 55 26")
             << "the frame's corner with the size cut to whole points";
         EXPECT_EQ(baseline, 12);
         return status;
     },
     noErr, "GetOptimalSizeSelf"},
    {"bounds changed",
     [](HIViewRef view) {
         const HIRect frame = CGRectMake(15, 16, 100, 60);
         return HIViewSetFrame(view, &frame);
     },
     noErr, "BoundsChanged 12 5,6,100,50 15,16,100,60"},
    {"track",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlTrack, 0);
         OSStatus status = sendTo(view, event);
         EXPECT_EQ(written(event, kEventParamControlPart, SInt16{-1}), 5);
         return status;
     },
     noErr, "Track"},
    {"hit",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlHit, 0);
         event.SetParameter(kEventParamDirectObject, view);
         event.SetParameter(kEventParamControlPart, SInt16{3});
         event.SetParameter(kEventParamKeyModifiers, UInt32{shiftKey});
         return sendTo(view, event);
     },
     kDistinctAnswer, "ControlHit 3 512 self"},
    {"click",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlClick, 0);
         event.SetParameter(kEventParamDirectObject, view);
         event.SetParameter(kEventParamMouseLocation, CGPointMake(7, 8));
         event.SetParameter(kEventParamClickCount, UInt32{2});
         event.SetParameter(kEventParamKeyModifiers, UInt32{256});
         return sendTo(view, event);
     },
     kDistinctAnswer, "ControlClick 7,8 256 2 self"},
    {"hilite",
     [](HIViewRef view) {
         HiliteControl(view, 2);
         return noErr;
     },
     noErr, "HiliteChanged 0 2"},
    {"deactivate", [](HIViewRef view) { return DeactivateControl(view); }, noErr,
     "ActiveStateChanged"},
    {"value",
     [](HIViewRef view) {
         SetControl32BitValue(view, 3);
         return noErr;
     },
     noErr, "ValueChanged"},
    {"title", [](HIViewRef view) { return SetControlTitleWithCFString(view, CFSTR("t")); }, noErr,
     "TitleChanged"},
    {"disable", [](HIViewRef view) { return DisableControl(view); }, noErr, "EnabledStateChanged"},
    {"hide", [](HIViewRef view) { return HIViewSetVisible(view, false); }, noErr,
     "VisibilityChanged"},
    {"owning window",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassControl, kEventControlOwningWindowChanged, 0);
         event.SetParameter(kEventParamControlOriginalOwningWindow, kOldWindow);
         event.SetParameter(kEventParamControlCurrentOwningWindow, kNewWindow);
         return sendTo(view, event);
     },
     noErr, words("OwningWindowChanged", kOldWindow, kNewWindow)},
    {"process command",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, 0);
         event.SetParameter(kEventParamDirectObject, commandRecord('copy'));
         return sendTo(view, event);
     },
     kDistinctAnswer, "ProcessCommand copy"},
    {"update command status",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassCommand, kEventCommandUpdateStatus, 0);
         event.SetParameter(kEventParamDirectObject, commandRecord('past'));
         return sendTo(view, event);
     },
     kDistinctAnswer, "UpdateCommandStatus past"},
    {"command without its record",
     [](HIViewRef view) {
         QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, 0);
         return sendTo(view, event);
     },
     eventParameterNotFoundErr, ""},
};

class QV_ViewDispatch : public QV_ViewTest {};

TEST_F(QV_ViewDispatch, EachViewEventRunsItsOperationWithTheEventsArguments) {
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(c.label);
        HIViewRef view = make<ProbeView>();
        SetControl32BitMaximum(view, 10);
        probe(view).answer = c.expectedStatus;
        EXPECT_EQ(c.send(view), c.expectedStatus);
        const Sequence expected = c.expectedCall.empty() ? Sequence{} : Sequence{c.expectedCall};
        EXPECT_EQ(probe(view).calls, expected);
    }
}

TEST_F(QV_ViewDispatch, NothingIsWrittenBackWhenTheOperationFails) {
    HIViewRef view = make<ProbeView>();
    probe(view).answer = kDistinctAnswer;

    QV_CarbonEvent track(kEventClassControl, kEventControlTrack, 0);
    EXPECT_EQ(sendTo(view, track), kDistinctAnswer);
    EXPECT_EQ(written(track, kEventParamControlPart, SInt16{-1}), -1);

    QV_CarbonEvent constraints(kEventClassControl, kEventControlGetSizeConstraints, 0);
    EXPECT_EQ(sendTo(view, constraints), kDistinctAnswer);
    EXPECT_EQ(written(constraints, kEventParamMaximumSize, CGSize{-1, -1}).width, -1);

    QV_CarbonEvent optimal(kEventClassControl, kEventControlGetOptimalBounds, 0);
    EXPECT_EQ(sendTo(view, optimal), kDistinctAnswer);
    EXPECT_EQ(written(optimal, kEventParamControlOptimalBounds, Rect{-1, -1, -1, -1}).top, -1);
}

TEST_F(QV_ViewDispatch, ActivationRunsTheSameOperationAsDeactivation) {
    HIViewRef view = make<ProbeView>();
    DeactivateControl(view);
    ActivateControl(view);
    EXPECT_EQ(probe(view).calls, (Sequence{"ActiveStateChanged", "ActiveStateChanged"}));
}

TEST_F(QV_ViewDispatch, CreationAsksForTheFeaturesAndThenInitializes) {
    EventRef initialization = QV_Object::CreateInitializationEvent();
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(ProbeView::classID(), initialization, &object), noErr);
    ReleaseEvent(initialization);
    auto* view = reinterpret_cast<HIViewRef>(object);
    EXPECT_EQ(probe(view).calls, (Sequence{"GetBehaviors", "Initialize"}));
    HIViewFeatures features = 0;
    EXPECT_EQ(HIViewGetFeatures(view, &features), noErr);
    EXPECT_EQ(features, ProbeView::kBehaviors);

    const int deletedBefore = ProbeView::deleted();
    DisposeControl(view);
    EXPECT_EQ(ProbeView::deleted(), deletedBefore + 1) << "disposing deletes the object";
}

TEST_F(QV_ViewDispatch, AViewThatOverridesNothingAnswersOnlyForItsKind) {
    HIViewRef view = make<PlainView>();
    PlainView& plain = object<PlainView>(view);

    HIViewFeatures features = 0;
    HIViewGetFeatures(view, &features);
    EXPECT_EQ(features, 0x20040u) << "data access and part regions";
    const HIPoint point = CGPointMake(3, 4);
    HIViewPartCode part = -99;
    HIViewGetPartHit(view, &point, &part);
    EXPECT_EQ(part, kControlNoPart);

    long size = -1;
    char shortBuffer[4] = {};
    EXPECT_EQ(plain.GetData(kControlKindTag, 0, 4, &size, shortBuffer), errDataSizeMismatch);
    EXPECT_EQ(size, 8) << "the size is reported even when the buffer is too small";
    ControlKind kind{};
    EXPECT_EQ(GetControlData(view, 0, kControlKindTag, sizeof kind, &kind, nullptr), noErr);
    EXPECT_EQ(kind.kind, PlainView::kKind.kind);

    // Other tags go on to the platform's own store.
    const SInt32 stored = 77;
    SInt32 readBack = 0;
    EXPECT_EQ(SetControlData(view, 0, 'abcd', sizeof stored, &stored), noErr);
    EXPECT_EQ(GetControlData(view, 0, 'abcd', sizeof readBack, &readBack, nullptr), noErr);
    EXPECT_EQ(readBack, stored);
    EXPECT_EQ(plain.GetData('abcd', 0, 4, &size, &readBack), eventNotHandledErr);

    QV_CarbonEvent command(kEventClassCommand, kEventCommandProcess, 0);
    command.SetParameter(kEventParamDirectObject, commandRecord('copy'));
    EXPECT_EQ(sendTo(view, command), eventNotHandledErr);
    QV_CarbonEvent constraints(kEventClassControl, kEventControlGetSizeConstraints, 0);
    EXPECT_EQ(sendTo(view, constraints), eventNotHandledErr);
    EXPECT_EQ(written(constraints, kEventParamMinimumSize, CGSize{-1, -1}).width, -1)
        << "nothing written for an unhandled request";

    ASSERT_EQ(plain.ActivateInterface(QV_View::kDragAndDrop), noErr);
    QV_CarbonEvent receive(kEventClassControl, kEventControlDragReceive, 0);
    EXPECT_EQ(sendTo(view, receive), -1857) << "a drag that is not accepted";
}

// The events of each optional interface reach the view only once it asked for them.
struct InterfaceCase {
    const char* label;
    QV_View::Interface interface;
    std::function<void(QV_CarbonEvent&)> fill;
    OSType eventClass;
    UInt32 kind;
    OSStatus expectedStatus;
    std::string expectedCall;
};

void fillMouse(QV_CarbonEvent& event) {
    event.SetParameter(kEventParamMouseTrackingRef, typeMouseTrackingRef, sizeof kTracking,
                       &kTracking);
    event.SetParameter(kEventParamMouseLocation, CGPointMake(1, 2));
    event.SetParameter(kEventParamWindowRef, kNewWindow);
    event.SetParameter(kEventParamWindowMouseLocation, CGPointMake(31, 42));
    event.SetParameter(kEventParamKeyModifiers, UInt32{shiftKey});
}

const InterfaceCase kInterfaceCases[] = {
    {"set focus part", QV_View::kKeyboardFocus,
     [](QV_CarbonEvent& event) {
         event.SetParameter(kEventParamControlPart, SInt16{1});
         event.SetParameter(kEventParamControlFocusEverywhere, true);
     },
     kEventClassControl, kEventControlSetFocusPart, kDistinctAnswer, "SetFocusPart 1 1"},
    {"text input", QV_View::kKeyboardFocus, [](QV_CarbonEvent&) {}, kEventClassTextInput,
     kEventTextInputUnicodeForKeyEvent, kDistinctAnswer, "TextInput 2"},
    {"mouse entered", QV_View::kMouseTracking, fillMouse, kEventClassMouse, kEventMouseEntered,
     kDistinctAnswer, words("MouseEntered", kTracking, "1,2", kNewWindow, "31,42", 512)},
    {"mouse exited", QV_View::kMouseTracking, fillMouse, kEventClassMouse, kEventMouseExited,
     kDistinctAnswer, words("MouseExited", kTracking, "1,2", kNewWindow, "31,42", 512)},
    {"drag within", QV_View::kDragAndDrop,
     [](QV_CarbonEvent& event) { event.SetParameter(kEventParamDragRef, kDrag); },
     kEventClassControl, kEventControlDragWithin, noErr, words("DragWithin", kDrag)},
    {"drag leave", QV_View::kDragAndDrop,
     [](QV_CarbonEvent& event) { event.SetParameter(kEventParamDragRef, kDrag); },
     kEventClassControl, kEventControlDragLeave, noErr, words("DragLeave", kDrag)},
    {"drag receive", QV_View::kDragAndDrop,
     [](QV_CarbonEvent& event) { event.SetParameter(kEventParamDragRef, kDrag); },
     kEventClassControl, kEventControlDragReceive, kDistinctAnswer, words("DragReceive", kDrag)},
};

TEST_F(QV_ViewDispatch, OptionalInterfacesEventsArriveOnlyAfterActivation) {
    for (const InterfaceCase& c : kInterfaceCases) {
        SCOPED_TRACE(c.label);
        HIViewRef view = make<ProbeView>();
        ProbeView& view_ = probe(view);
        view_.answer = c.expectedStatus;
        QV_CarbonEvent before(c.eventClass, c.kind, 0);
        c.fill(before);
        sendTo(view, before);
        EXPECT_TRUE(view_.calls.empty()) << "not asked for yet";

        ASSERT_EQ(view_.ActivateInterface(c.interface), noErr);
        QV_CarbonEvent after(c.eventClass, c.kind, 0);
        c.fill(after);
        EXPECT_EQ(sendTo(view, after), c.expectedStatus);
        EXPECT_EQ(view_.calls, (Sequence{c.expectedCall}));
    }
}

TEST_F(QV_ViewDispatch, FocusPartChosenByTheViewIsWrittenBack) {
    HIViewRef view = make<ProbeView>();
    ASSERT_EQ(probe(view).ActivateInterface(QV_View::kKeyboardFocus), noErr);
    QV_CarbonEvent event(kEventClassControl, kEventControlSetFocusPart, 0);
    event.SetParameter(kEventParamControlPart, SInt16{kControlFocusNextPart});
    EXPECT_EQ(sendTo(view, event), noErr);
    EXPECT_EQ(written(event, kEventParamControlPart, SInt16{-99}), 4);
    EXPECT_EQ(probe(view).calls, (Sequence{"SetFocusPart -1 0"})) << "everywhere absent: false";
}

TEST_F(QV_ViewDispatch, MissingRequiredParametersEndTheHandlingWithTheirStatus) {
    struct Case {
        const char* label;
        QV_View::Interface interface;
        OSType eventClass;
        UInt32 kind;
        std::function<void(QV_CarbonEvent&)> fill;
    };
    const Case cases[] = {
        {"focus part without a part", QV_View::kKeyboardFocus, kEventClassControl,
         kEventControlSetFocusPart,
         [](QV_CarbonEvent& event) {
             event.SetParameter(kEventParamControlFocusEverywhere, true);
         }},
        {"mouse entered without modifiers", QV_View::kMouseTracking, kEventClassMouse,
         kEventMouseEntered,
         [](QV_CarbonEvent& event) {
             fillMouse(event);
             RemoveEventParameter(event.mEvent, kEventParamKeyModifiers);
         }},
        {"mouse exited without a tracking reference", QV_View::kMouseTracking, kEventClassMouse,
         kEventMouseExited,
         [](QV_CarbonEvent& event) {
             fillMouse(event);
             RemoveEventParameter(event.mEvent, kEventParamMouseTrackingRef);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HIViewRef view = make<ProbeView>();
        ASSERT_EQ(probe(view).ActivateInterface(c.interface), noErr);
        QV_CarbonEvent event(c.eventClass, c.kind, 0);
        c.fill(event);
        EXPECT_EQ(sendTo(view, event), eventParameterNotFoundErr);
        EXPECT_TRUE(probe(view).calls.empty());
    }
}

TEST_F(QV_ViewDispatch, ADragTheViewDislikesStaysUnhandledAndUnmarked) {
    for (Boolean likes : {false, true}) {
        SCOPED_TRACE(likes ? "liked" : "disliked");
        HIViewRef view = make<ProbeView>();
        probe(view).likesDrag = likes;
        ASSERT_EQ(probe(view).ActivateInterface(QV_View::kDragAndDrop), noErr);
        QV_CarbonEvent event(kEventClassControl, kEventControlDragEnter, 0);
        event.SetParameter(kEventParamDragRef, kDrag);
        EXPECT_EQ(sendTo(view, event), likes ? noErr : eventNotHandledErr);
        EventParamType type = typeNull;
        const OSStatus found = event.GetParameterType(kEventParamControlWouldAcceptDrop, &type);
        if (likes) {
            EXPECT_EQ(found, noErr);
            EXPECT_TRUE(written(event, kEventParamControlWouldAcceptDrop, false));
        } else {
            EXPECT_EQ(found, eventParameterNotFoundErr) << "likes-drag must stay unset";
        }
        EXPECT_EQ(probe(view).calls, (Sequence{words("DragEnter", kDrag)}));
    }
}

TEST_F(QV_ViewDispatch, AnUnknownInterfaceAddsNothing) {
    HIViewRef view = make<ProbeView>();
    EXPECT_EQ(probe(view).ActivateInterface(static_cast<QV_View::Interface>(9)), noErr);
    QV_CarbonEvent event(kEventClassControl, kEventControlSetFocusPart, 0);
    event.SetParameter(kEventParamControlPart, SInt16{1});
    sendTo(view, event);
    EXPECT_TRUE(probe(view).calls.empty());
}

}  // namespace
