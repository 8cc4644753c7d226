#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_Object.h"
#include "Support/Platform/Events/EventTestSupport.h"

namespace {

using eventtest::Sequence;

// What the objects of a test class did, and what they are to answer.
struct Script {
    Sequence log;
    OSStatus constructAnswer = noErr;
    OSStatus baseInitializeAnswer = noErr;
    EventRef initializeEvent = nullptr;
};

Script* gScript = nullptr;

class LoggingObject : public QV_Object {
public:
    LoggingObject(HIObjectRef object, std::string label, OSStatus initializeAnswer)
        : QV_Object(object), label_(std::move(label)), initializeAnswer_(initializeAnswer) {}
    ~LoggingObject() override { gScript->log.push_back(label_ + " deleted"); }

    OSStatus Initialize(QV_CarbonEvent& event) override {
        gScript->log.push_back(label_ + " initialize");
        gScript->initializeEvent = event.mEvent;
        return initializeAnswer_;
    }

private:
    std::string label_;
    OSStatus initializeAnswer_;
};

OSStatus constructBase(HIObjectRef object, QV_Object** outObject) {
    gScript->log.push_back("base construct");
    *outObject = new LoggingObject(object, "base", gScript->baseInitializeAnswer);
    return noErr;
}

OSStatus constructSub(HIObjectRef object, QV_Object** outObject) {
    gScript->log.push_back("sub construct");
    if (gScript->constructAnswer != noErr) return gScript->constructAnswer;
    *outObject = new LoggingObject(object, "sub", noErr);
    return noErr;
}

CFStringRef baseClassID() { return CFSTR("test.qvobject.base"); }
CFStringRef subClassID() { return CFSTR("test.qvobject.sub"); }

class QV_ObjectTest : public eventtest::EventsTest {
protected:
    static void SetUpTestSuite() {
        // Classes stay registered for the process, as the framework's own do.
        ASSERT_EQ(QV_Object::RegisterSubclass(baseClassID(), kHIObjectClassID, constructBase),
                  noErr);
        ASSERT_EQ(QV_Object::RegisterSubclass(subClassID(), baseClassID(), constructSub), noErr);
    }
    void SetUp() override { gScript = &script_; }
    void TearDown() override {
        gScript = nullptr;
        EventsTest::TearDown();
    }

    // Creates an instance of the subclass with the framework's initialization event.
    OSStatus create(HIObjectRef* outObject) {
        EventRef initialization = QV_Object::CreateInitializationEvent();
        OSStatus status = HIObjectCreate(subClassID(), initialization, outObject);
        initialization_ = initialization;
        ReleaseEvent(initialization);
        return status;
    }

    Script script_;
    EventRef initialization_ = nullptr;  // for identity checks only
};

TEST_F(QV_ObjectTest, InstanceMakesInitializesAndDeletesItsObjectsLevelByLevel) {
    HIObjectRef object = nullptr;
    ASSERT_EQ(create(&object), noErr);
    EXPECT_EQ(script_.log,
              (Sequence{"base construct", "sub construct", "base initialize", "sub initialize"}))
        << "the base initializes first";
    EXPECT_EQ(script_.initializeEvent, initialization_) << "Initialize gets the caller's event";

    script_.log.clear();
    CFRelease(object);
    EXPECT_EQ(script_.log, (Sequence{"sub deleted", "base deleted"}));
}

TEST_F(QV_ObjectTest, InstanceDataIsTheObjectsWholeAddress) {
    HIObjectRef object = nullptr;
    ASSERT_EQ(create(&object), noErr);
    auto* sub = static_cast<QV_Object*>(HIObjectDynamicCast(object, subClassID()));
    auto* base = static_cast<QV_Object*>(HIObjectDynamicCast(object, baseClassID()));
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(sub, base);
    EXPECT_EQ(sub->mObject, object) << "the object knows its instance";
    EXPECT_EQ(base->mObject, object);
    EXPECT_NE(dynamic_cast<QV_Object*>(sub), nullptr) << "a usable object, not a cut address";
    CFRelease(object);
}

TEST_F(QV_ObjectTest, FailuresOfConstructOrInitializeFailTheCreationAndLeaveNothing) {
    struct Case {
        const char* label;
        OSStatus constructAnswer;
        OSStatus baseInitializeAnswer;
        Sequence expected;
    };
    const Case cases[] = {
        {"construct fails", -4101, noErr, {"base construct", "sub construct", "base deleted"}},
        {"base initialize fails",
         noErr,
         -900,
         {"base construct", "sub construct", "base initialize", "sub deleted", "base deleted"}},
    };
    for (const Case& c : cases) {
        Script script{.log = {},
                      .constructAnswer = c.constructAnswer,
                      .baseInitializeAnswer = c.baseInitializeAnswer};
        gScript = &script;
        HIObjectRef object = reinterpret_cast<HIObjectRef>(&script);  // sentinel
        const OSStatus expected = c.constructAnswer ? c.constructAnswer : c.baseInitializeAnswer;
        EXPECT_EQ(create(&object), expected) << c.label;
        EXPECT_EQ(object, reinterpret_cast<HIObjectRef>(&script)) << c.label << ": no object";
        EXPECT_EQ(script.log, c.expected) << c.label << ": the sub's Initialize must not run";
    }
    gScript = &script_;
}

TEST_F(QV_ObjectTest, InitializationEventIsAnHIObjectInitializeAtTheCurrentTime) {
    clock().advance(12.5);
    EventRef event = QV_Object::CreateInitializationEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(GetEventClass(event), UInt32{kEventClassHIObject});
    EXPECT_EQ(GetEventKind(event), UInt32{kEventHIObjectInitialize});
    EXPECT_DOUBLE_EQ(GetEventTime(event), now());
    EXPECT_EQ(GetEventAttributes(event), UInt32{kEventAttributeNone});
    ReleaseEvent(event);
}

TEST_F(QV_ObjectTest, DebugInformationPrintsTheObjectsLine) {
    HIObjectRef object = nullptr;
    ASSERT_EQ(create(&object), noErr);
    testing::internal::CaptureStdout();
    HIObjectPrintDebugInfo(object);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "QV_Object\nQV_Object\n")
        << "one line from each level's object";
    CFRelease(object);
}

TEST_F(QV_ObjectTest, RegisteringAClassTwiceIsRefused) {
    EXPECT_EQ(QV_Object::RegisterSubclass(subClassID(), baseClassID(), constructSub),
              hiObjectClassExistsErr);
}

}  // namespace
