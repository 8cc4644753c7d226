#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFString.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"

namespace {

constexpr EventParamName kTestParam = 'tPar';
constexpr OSStatus kDistinctAnswer = -12345;

using Sequence = std::vector<std::string>;
using Reader = std::function<OSStatus(EventRef)>;

// Handlers that record their label, read the event through `reader` when given, and answer
// what it answers (or `answer`); all are removed with the recorder.
class HandlerRecorder {
public:
    ~HandlerRecorder() {
        for (EventHandlerRef handler : handlers_) RemoveEventHandler(handler);
    }

    void install(EventTargetRef target, std::string label, OSStatus answer = noErr,
                 Reader reader = {}) {
        entries_.push_back(
            std::make_unique<Entry>(Entry{this, std::move(label), answer, std::move(reader)}));
        static const EventTypeSpec kAnyCommand[] = {{kEventClassCommand, kEventCommandProcess}};
        EventHandlerRef handler = nullptr;
        ASSERT_EQ(InstallEventHandler(target, NewEventHandlerUPP(&HandlerRecorder::handle), 1,
                                      kAnyCommand, entries_.back().get(), &handler),
                  noErr);
        handlers_.push_back(handler);
    }

    const Sequence& sequence() const { return sequence_; }

private:
    struct Entry {
        HandlerRecorder* recorder;
        std::string label;
        OSStatus answer;
        Reader reader;
    };

    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* entry = static_cast<Entry*>(userData);
        entry->recorder->sequence_.push_back(entry->label);
        return entry->reader ? entry->reader(event) : entry->answer;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<EventHandlerRef> handlers_;
    Sequence sequence_;
};

class QV_CarbonEventTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 0u) << "events left in the queue";
        FlushEventQueue(GetMainEventQueue());
    }
};

// Sends `event` to the application, where a handler wraps it and runs `reader`.
OSStatus sendToReader(QV_CarbonEvent& event, const std::function<void(QV_CarbonEvent&)>& reader) {
    HandlerRecorder recorder;
    recorder.install(GetApplicationEventTarget(), "reader", noErr, [&](EventRef incoming) {
        QV_CarbonEvent wrapped(incoming);
        reader(wrapped);
        return noErr;
    });
    OSStatus status = event.SendToApplication(kEventTargetDontPropagate);
    EXPECT_EQ(recorder.sequence(), Sequence{"reader"}) << "the handler did not run once";
    return status;
}

// A plain view, made as the framework makes its views: a view is an HIObject at the same address.
HIViewRef createView() {
    HIObjectRef object = nullptr;
    EXPECT_EQ(HIObjectCreate(kHIViewClassID, nullptr, &object), noErr);
    return reinterpret_cast<HIViewRef>(object);
}

// A reference that is never followed: only its bits travel in the event.
template <class T>
T fakeRef(std::uintptr_t bits) {
    return reinterpret_cast<T>(bits);  // NOLINT(performance-no-int-to-ptr)
}

// Field-by-field texts, so a mismatch shows which field came wrong.
std::string show(UInt8 value) { return std::to_string(value); }
std::string show(bool value) { return value ? "true" : "false"; }
std::string show(SInt16 value) { return std::to_string(value); }
std::string show(SInt32 value) { return std::to_string(value); }
std::string show(UInt32 value) { return std::to_string(value); }
std::string show(const void* value) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", value);
    return text;
}
std::string show(Point p) { return "{v " + show(p.v) + ", h " + show(p.h) + "}"; }
std::string show(const Rect& r) {
    return "{" + show(r.top) + ", " + show(r.left) + ", " + show(r.bottom) + ", " + show(r.right) +
           "}";
}
std::string show(const CGPoint& p) {
    return "{" + std::to_string(p.x) + ", " + std::to_string(p.y) + "}";
}
std::string show(const CGSize& s) {
    return "{" + std::to_string(s.width) + " x " + std::to_string(s.height) + "}";
}
std::string show(const CGRect& r) { return show(r.origin) + show(r.size); }
std::string show(const HICommand& c) {
    return "{attributes " + show(c.attributes) + ", id " + show(c.commandID) + ", menu " +
           show(c.menu.menuRef) + ", item " + std::to_string(c.menu.menuItemIndex) + "}";
}

// Sets `value` through the typed setter and sends the event to a handler that wraps it and
// reads the parameter's type, size and value (into `sentinel`) through the typed getters.
template <class T>
void expectArrival(const char* label, const T& value, T sentinel, EventParamType type,
                   ByteCount size) {
    SCOPED_TRACE(label);
    QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
    EXPECT_EQ(event.SetParameter(kTestParam, value), noErr);
    EventParamType readType = 'none';
    ByteCount readSize = 999;
    T read = sentinel;
    OSStatus status = 1;
    sendToReader(event, [&](QV_CarbonEvent& incoming) {
        EXPECT_EQ(incoming.GetParameterType(kTestParam, &readType), noErr);
        EXPECT_EQ(incoming.GetParameterSize(kTestParam, &readSize), noErr);
        status = incoming.GetParameter(kTestParam, &read);
    });
    EXPECT_EQ(status, noErr);
    EXPECT_EQ(readType, type) << "expected the type code of " << label;
    EXPECT_EQ(readSize, size) << "expected the size of " << label;
    EXPECT_EQ(show(read), show(value)) << "the value did not arrive whole";
}

}  // namespace

TEST_F(QV_CarbonEventTest, EveryValueTypeArrivesWithItsTypeCodeAndSize) {
    // Reference values use every byte of a pointer, so storage cut to 32 bits would show.
    const std::uintptr_t high = 0x1122334455667788u;
    expectArrival<UInt8>("unsigned 8-bit", 0xA5, 0, 'bool', 1);
    expectArrival<bool>("bool", true, false, 'bool', 1);
    expectArrival<Point>("QuickDraw point", Point{-7, 300}, Point{0, 0}, 'QDpt', 4);
    expectArrival<CGPoint>("float point", CGPoint{1.5f, -2.25f}, CGPoint{}, 'hipt', 8);
    expectArrival<Rect>("QuickDraw rectangle", Rect{1, 2, 300, -400}, Rect{}, 'qdrt', 8);
    expectArrival<CGRect>("float rectangle", CGRectMake(1, 2, 3.5f, 4.5f), CGRect{}, 'hirc', 16);
    expectArrival<CGSize>("float size", CGSize{640, 480.5f}, CGSize{}, 'hisz', 8);
    expectArrival<RgnHandle>("region", fakeRef<RgnHandle>(high), nullptr, 'rgnh', sizeof(void*));
    expectArrival<WindowRef>("window", fakeRef<WindowRef>(high + 1), nullptr, 'wind',
                             sizeof(void*));
    expectArrival<ControlRef>("control", fakeRef<ControlRef>(high + 2), nullptr, 'ctrl',
                              sizeof(void*));
    expectArrival<MenuRef>("menu", fakeRef<MenuRef>(high + 3), nullptr, 'menu', sizeof(void*));
    expectArrival<DragRef>("drag", fakeRef<DragRef>(high + 4), nullptr, 'drag', sizeof(void*));
    expectArrival<SInt32>("signed 32-bit", -2000000000, 0, 'long', 4);
    expectArrival<UInt32>("unsigned 32-bit", 0xFEDCBA98u, 0, 'magn', 4);
    expectArrival<SInt16>("control part code", -2, 0, 'cprt', 2);
    expectArrival<HIObjectRef>("object", fakeRef<HIObjectRef>(high + 5), nullptr, 'hiob',
                               sizeof(void*));
}

TEST_F(QV_CarbonEventTest, CommandRecordKeepsEveryField) {
    HICommand command{};
    command.attributes = 0xA1B2C3D4u;
    command.commandID = 'copy';
    command.menu.menuRef = fakeRef<MenuRef>(0x1122334455667788u);
    command.menu.menuItemIndex = 0xBEEF;
    HICommand sentinel{};
    sentinel.attributes = 0xFFFFFFFFu;
    sentinel.commandID = 'none';
    sentinel.menu.menuItemIndex = 0x5555;
    expectArrival<HICommand>("command", command, sentinel, 'hcmd', sizeof(HICommand));
}

TEST_F(QV_CarbonEventTest, StringArrivesAsTheSameStringAndTheEventHoldsIt) {
    CFStringRef text = CFStringCreateWithCString(nullptr, "memo", kCFStringEncodingUTF8);
    const CFIndex before = CFGetRetainCount(text);
    {
        QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
        ASSERT_EQ(event.SetParameter(kTestParam, text), noErr);
        EXPECT_EQ(CFGetRetainCount(text), before + 1) << "the event should hold the string";
        CFStringRef read = CFSTR("sentinel");
        EventParamType type = 'none';
        sendToReader(event, [&](QV_CarbonEvent& incoming) {
            EXPECT_EQ(incoming.GetParameter(kTestParam, &read), noErr);
            EXPECT_EQ(incoming.GetParameterType(kTestParam, &type), noErr);
        });
        EXPECT_EQ(read, text);
        EXPECT_EQ(type, OSType{'cfst'});
        EXPECT_EQ(CFGetRetainCount(text), before + 1) << "reading must not take a reference";
    }
    EXPECT_EQ(CFGetRetainCount(text), before) << "the released event should let the string go";
    CFRelease(text);
}

TEST_F(QV_CarbonEventTest, BoolIsTheOneByteOfTypeBool) {
    QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
    struct Case {
        const char* label;
        UInt8 byte;
        bool expected;
    };
    for (const Case& c :
         {Case{"zero", 0, false}, Case{"one", 1, true}, Case{"other non-zero byte", 0x80, true}}) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(event.SetParameter(kTestParam, c.byte), noErr);
        bool read = !c.expected;
        EXPECT_EQ(event.GetParameter(kTestParam, &read), noErr);
        EXPECT_EQ(read, c.expected);
    }

    ASSERT_EQ(event.SetParameter(kTestParam, true), noErr);
    UInt8 byte = 0x55;
    EXPECT_EQ(event.GetParameter(kTestParam, &byte), noErr);
    EXPECT_EQ(byte, 1) << "a bool should be written as the byte 1";
}

TEST_F(QV_CarbonEventTest, FailedReadsAnswerTheStatusAndLeaveTheOutputAlone) {
    QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
    ASSERT_EQ(event.SetParameter('magn', UInt32{0x80000000}), noErr);
    ASSERT_EQ(
        event.SetParameter('cmds', HICommand{.attributes = 0, .commandID = 'copy', .menu = {}}),
        noErr);
    const SInt64 eightBytes = 1;
    ASSERT_EQ(event.SetParameter('wide', typeSInt32, sizeof eightBytes, &eightBytes), noErr);

    struct Case {
        const char* label;
        EventParamName name;
        OSStatus expected;
    };
    for (const Case& c : {Case{"missing", 'miss', eventParameterNotFoundErr},
                          Case{"another integer type beyond the range", 'magn', errAECoercionFail},
                          Case{"a type that is no integer", 'cmds', errAECoercionFail},
                          Case{"larger than the value type", 'wide', errDataSizeMismatch}}) {
        SCOPED_TRACE(c.label);
        SInt32 read = -1;
        EXPECT_EQ(event.GetParameter(c.name, &read), c.expected);
        EXPECT_EQ(read, -1) << "a failed read must not write";
    }

    bool flag = true;
    EXPECT_EQ(event.GetParameter('miss', &flag), eventParameterNotFoundErr);
    EXPECT_TRUE(flag) << "a failed bool read must not write";
    EventParamType type = 'none';
    EXPECT_EQ(event.GetParameterType('miss', &type), eventParameterNotFoundErr);
    EXPECT_EQ(type, OSType{'none'});
    ByteCount size = 999;
    EXPECT_EQ(event.GetParameterSize('miss', &size), eventParameterNotFoundErr);
    EXPECT_EQ(size, 999u);
}

TEST_F(QV_CarbonEventTest, NewEventHasItsClassKindAttributesAndOneReference) {
    const EventTime before = GetCurrentEventTime();
    QV_CarbonEvent event(kEventClassCommand, kEventCommandUpdateStatus, kEventAttributeUserEvent);
    ASSERT_NE(event.mEvent, nullptr);
    EXPECT_EQ(GetEventClass(event.mEvent), OSType{'cmds'});
    EXPECT_EQ(GetEventKind(event.mEvent), kEventCommandUpdateStatus);
    EXPECT_EQ(GetEventAttributes(event.mEvent), EventAttributes{kEventAttributeUserEvent});
    EXPECT_GE(GetEventTime(event.mEvent), before) << "time 0 should mean the current time";
    EXPECT_EQ(GetEventRetainCount(event.mEvent), 1u);
}

TEST_F(QV_CarbonEventTest, WrappingLeavesTheReferenceCountAsItWas) {
    EventRef event = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, kEventAttributeNone,
                          &event),
              noErr);
    {
        QV_CarbonEvent wrapped(event);
        EXPECT_EQ(wrapped.mEvent, event);
        EXPECT_EQ(GetEventRetainCount(event), 2u) << "the wrapper should hold its own reference";
    }
    EXPECT_EQ(GetEventRetainCount(event), 1u);
    try {
        QV_CarbonEvent wrapped(event);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(GetEventRetainCount(event), 1u) << "an exception should release the wrapper's";
    ReleaseEvent(event);
}

TEST_F(QV_CarbonEventTest, HandlerReadsWhatTheSenderWroteAndTheSenderSeesTheAnswer) {
    QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
    ASSERT_EQ(event.SetParameter(kTestParam, UInt32{'Brow'}), noErr);
    HandlerRecorder recorder;
    recorder.install(GetApplicationEventTarget(), "application", noErr, [](EventRef incoming) {
        QV_CarbonEvent wrapped(incoming);
        UInt32 command = 0;
        wrapped.GetParameter(kTestParam, &command);
        // Answers in the event, which belongs to the sender.
        wrapped.SetParameter('resp', SInt32{command == 'Brow' ? 1 : 0});
        return kDistinctAnswer;
    });
    EXPECT_EQ(event.SendToApplication(0), kDistinctAnswer) << "the status should pass unchanged";
    SInt32 response = -1;
    EXPECT_EQ(event.GetParameter('resp', &response), noErr);
    EXPECT_EQ(response, 1);
}

TEST_F(QV_CarbonEventTest, EachSendReachesItsTarget) {
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(128, 0, &menu), noErr);
    HIViewRef view = createView();
    WindowRef window = nullptr;
    const Rect content{.top = 100, .left = 100, .bottom = 300, .right = 400};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window), noErr);
    struct Case {
        const char* label;
        EventTargetRef target;
        std::function<OSStatus(QV_CarbonEvent&)> send;
    };
    const Case cases[] = {
        {"application", GetApplicationEventTarget(),
         [](QV_CarbonEvent& e) { return e.SendToApplication(kEventTargetDontPropagate); }},
        {"window", GetWindowEventTarget(window),
         [window](QV_CarbonEvent& e) { return e.SendToWindow(window, kEventTargetDontPropagate); }},
        {"control", GetControlEventTarget(view),
         [view](QV_CarbonEvent& e) { return e.SendToControl(view, kEventTargetDontPropagate); }},
        {"menu", GetMenuEventTarget(menu),
         [menu](QV_CarbonEvent& e) { return e.SendToMenu(menu, kEventTargetDontPropagate); }},
        {"event dispatcher", GetEventDispatcherTarget(),
         [](QV_CarbonEvent& e) { return e.SendToEventDispatcher(kEventTargetDontPropagate); }},
        {"user focus", GetUserFocusEventTarget(),
         [](QV_CarbonEvent& e) { return e.SendToUserFocus(kEventTargetDontPropagate); }},
    };
    HandlerRecorder recorder;
    for (const Case& c : cases) recorder.install(c.target, c.label, kDistinctAnswer);
    Sequence expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
        EXPECT_EQ(c.send(event), kDistinctAnswer);
        expected.push_back(c.label);
        EXPECT_EQ(recorder.sequence(), expected) << "only the " << c.label << " should see it";
    }
    ReleaseMenu(menu);
    CFRelease(view);
    DisposeWindow(window);
}

TEST_F(QV_CarbonEventTest, SendOptionsPassThrough) {
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(128, 0, &menu), noErr);
    HIViewRef view = createView();
    HandlerRecorder recorder;
    recorder.install(GetApplicationEventTarget(), "application");
    QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);

    EXPECT_EQ(event.SendToMenu(menu, kEventTargetDontPropagate), eventNotHandledErr);
    EXPECT_EQ(event.SendToControl(view, kEventTargetDontPropagate), eventNotHandledErr);
    EXPECT_EQ(recorder.sequence(), Sequence{}) << "the option should keep it at its target";
    EXPECT_EQ(event.SendToMenu(menu, 0), noErr);
    EXPECT_EQ(event.SendToControl(view, 0), noErr);
    EXPECT_EQ(recorder.sequence(), (Sequence{"application", "application"}))
        << "without it, the event should propagate to the application";
    ReleaseMenu(menu);
    CFRelease(view);
}

TEST_F(QV_CarbonEventTest, PostedEventOutlivesTheWrapperInTheCurrentQueue) {
    EventRef posted = nullptr;
    {
        QV_CarbonEvent event('QVts', 7, kEventAttributeNone);
        ASSERT_EQ(event.PostToQueue(nullptr, kEventPriorityStandard), noErr);
        posted = event.mEvent;
        EXPECT_EQ(event.PostToQueue(nullptr, kEventPriorityStandard), eventAlreadyPostedErr)
            << "the queue's status should pass unchanged";
    }
    ASSERT_TRUE(IsEventInQueue(GetCurrentEventQueue(), posted));
    EXPECT_EQ(GetEventRetainCount(posted), 1u) << "only the queue should hold it";
    EventRef received = nullptr;
    ASSERT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, &received),
              noErr);
    EXPECT_EQ(received, posted);
    EXPECT_EQ(GetEventKind(received), 7u);
    ReleaseEvent(received);
}

TEST_F(QV_CarbonEventTest, PostingHonoursTheQueueAndThePriority) {
    QV_CarbonEvent low('QVts', 1, kEventAttributeNone);
    QV_CarbonEvent high('QVts', 2, kEventAttributeNone);
    ASSERT_EQ(low.PostToQueue(GetMainEventQueue(), kEventPriorityLow), noErr);
    ASSERT_EQ(high.PostToQueue(GetMainEventQueue(), kEventPriorityHigh), noErr);
    std::vector<UInt32> kinds;
    EventRef received = nullptr;
    while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, kEventRemoveFromQueue, &received) ==
           noErr) {
        kinds.push_back(GetEventKind(received));
        ReleaseEvent(received);
    }
    EXPECT_EQ(kinds, (std::vector<UInt32>{2, 1})) << "expected the high-priority event first";
    EXPECT_EQ(low.PostToQueue(GetMainEventQueue(), 9), paramErr);
}

TEST_F(QV_CarbonEventTest, WithoutAnEventOrATargetCallsAnswerParamErr) {
    QV_CarbonEvent none(nullptr);
    SInt32 value = -1;
    EventParamType type = 'none';
    EXPECT_EQ(none.SetParameter(kTestParam, SInt32{1}), paramErr);
    EXPECT_EQ(none.GetParameter(kTestParam, &value), paramErr);
    EXPECT_EQ(none.GetParameterType(kTestParam, &type), paramErr);
    EXPECT_EQ(none.SendToApplication(0), paramErr);
    QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
    EXPECT_EQ(event.SendToControl(nullptr, 0), paramErr) << "no control is no target";
    EXPECT_EQ(event.SendToWindow(nullptr, 0), paramErr) << "no window is no target";
    EXPECT_EQ(none.PostToQueue(nullptr, kEventPriorityStandard), paramErr);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(type, OSType{'none'});
}

TEST_F(QV_CarbonEventTest, ToolkitConstantsTakeTheTypeOfTheirEnumeration) {
    struct Case {
        const char* label;
        std::function<OSStatus(QV_CarbonEvent&)> set;
        EventParamType expected;
    };
    const Case cases[] = {
        {"control part",
         [](QV_CarbonEvent& e) { return e.SetParameter(kTestParam, kControlIndicatorPart); },
         'cprt'},
        {"command ID", [](QV_CarbonEvent& e) { return e.SetParameter(kTestParam, kHICommandCopy); },
         'magn'},
        {"Boolean", [](QV_CarbonEvent& e) { return e.SetParameter(kTestParam, Boolean{true}); },
         'bool'},
        {"integer literal", [](QV_CarbonEvent& e) { return e.SetParameter(kTestParam, -1); },
         'long'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QV_CarbonEvent event(kEventClassCommand, kEventCommandProcess, kEventAttributeNone);
        ASSERT_EQ(c.set(event), noErr);
        EventParamType type = 'none';
        EXPECT_EQ(event.GetParameterType(kTestParam, &type), noErr);
        EXPECT_EQ(type, c.expected);
    }
}

namespace {

// The platform's own events, through the real input path.
class QV_CarbonEventInputTest : public inputtest::InputTest {};

TEST_F(QV_CarbonEventInputTest, APersonsClickReadsAsAQuickDrawPointAndAsAFloatOne) {
    inputtest::ShownWindow window(windowtest::rect(100, 100, 400, 500));
    struct Read {
        OSStatus status = 1;
        Point where{-1, -1};
        CGPoint inRoot{-1, -1};
    } read;
    auto handler = [](EventHandlerCallRef, EventRef event, void* userData) -> OSStatus {
        auto* read = static_cast<Read*>(userData);
        QV_CarbonEvent wrapped(event);
        read->status = wrapped.GetParameter(kEventParamMouseLocation, &read->where);
        wrapped.GetParameter(kEventParamWindowMouseLocation, &read->inRoot);
        return eventNotHandledErr;
    };
    const EventTypeSpec kMouseDown{kEventClassMouse, kEventMouseDown};
    EventHandlerRef installed = nullptr;
    ASSERT_EQ(InstallEventHandler(GetWindowEventTarget(window), handler, 1, &kMouseDown, &read,
                                  &installed),
              noErr);
    clickAt(inputtest::point(150, 200));
    EXPECT_EQ(read.status, noErr) << "the platform's float location coerced to QuickDraw's";
    EXPECT_EQ(read.where.h, 150);
    EXPECT_EQ(read.where.v, 200);
    EXPECT_EQ(read.inRoot.x, 50);
    EXPECT_EQ(read.inRoot.y, 122) << "the root covers the title bar, 22 points above the content";
    RemoveEventHandler(installed);
}

}  // namespace
