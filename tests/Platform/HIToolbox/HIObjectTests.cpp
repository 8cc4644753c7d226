#include <gtest/gtest.h>

#include <string>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

constexpr EventTypeSpec kObjectEvents[] = {
    {kEventClassHIObject, kEventHIObjectConstruct},
    {kEventClassHIObject, kEventHIObjectInitialize},
    {kEventClassHIObject, kEventHIObjectDestruct},
};

// One level's instance data: the label it records and the log shared by the test.
struct Instance {
    std::string label;
    Sequence* log;
    HIObjectRef object;
};

// A class handler as a framework class writes one: construct makes the instance data,
// initialize calls the base first, destruct frees the data.
struct ClassSpec {
    std::string label;
    Sequence* log;
    OSStatus initAnswer = noErr;
};

OSStatus classHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    switch (GetEventKind(event)) {
        case kEventHIObjectConstruct: {
            auto* spec = static_cast<ClassSpec*>(userData);
            HIObjectRef object = nullptr;
            GetEventParameter(event, kEventParamHIObjectInstance, typeHIObjectRef, nullptr,
                              sizeof object, nullptr, &object);
            spec->log->push_back(spec->label + " construct");
            void* data = new Instance{spec->label, spec->log, object};
            SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
            return noErr;
        }
        case kEventHIObjectInitialize: {
            auto* instance = static_cast<Instance*>(userData);
            OSStatus status = CallNextEventHandler(callRef, event);
            instance->log->push_back(instance->label + " initialize");
            return status;
        }
        case kEventHIObjectDestruct: {
            auto* instance = static_cast<Instance*>(userData);
            instance->log->push_back(instance->label + " destruct");
            delete instance;
            return noErr;
        }
        default:
            return eventNotHandledErr;
    }
}

class HIObjectTest : public ViewsTest {
protected:
    void TearDown() override {
        for (HIObjectClassRef registered : classes_) {
            EXPECT_EQ(HIObjectUnregisterClass(registered), noErr);
        }
        ViewsTest::TearDown();
    }

    void registerClass(CFStringRef id, CFStringRef base, ClassSpec& spec) {
        HIObjectClassRef registered = nullptr;
        ASSERT_EQ(HIObjectRegisterSubclass(id, base, 0, classHandler, std::size(kObjectEvents),
                                           kObjectEvents, &spec, &registered),
                  noErr);
        classes_.insert(classes_.begin(), registered);  // subclasses go first
    }

    Sequence log_;
    ClassSpec base_{"base", &log_};
    ClassSpec sub_{"sub", &log_};

private:
    std::vector<HIObjectClassRef> classes_;
};

TEST_F(HIObjectTest, LevelsConstructFromTheRootInitializeThroughTheBaseAndDestructFromTheTop) {
    registerClass(CFSTR("test.base"), nullptr, base_);
    registerClass(CFSTR("test.sub"), CFSTR("test.base"), sub_);
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(CFSTR("test.sub"), nullptr, &object), noErr);
    EXPECT_EQ(log_,
              (Sequence{"base construct", "sub construct", "base initialize", "sub initialize"}));
    log_.clear();
    CFRelease(object);
    EXPECT_EQ(log_, (Sequence{"sub destruct", "base destruct"}));
}

TEST_F(HIObjectTest, EachLevelSeesItsOwnInstanceDataAndTheInstance) {
    registerClass(CFSTR("test.base"), nullptr, base_);
    registerClass(CFSTR("test.sub"), CFSTR("test.base"), sub_);
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(CFSTR("test.sub"), nullptr, &object), noErr);

    auto* sub = static_cast<Instance*>(HIObjectDynamicCast(object, CFSTR("test.sub")));
    auto* base = static_cast<Instance*>(HIObjectDynamicCast(object, CFSTR("test.base")));
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(sub->label, "sub");
    EXPECT_EQ(base->label, "base");
    EXPECT_EQ(sub->object, object) << "construct carries the new instance";
    EXPECT_EQ(HIObjectDynamicCast(object, kHIViewClassID), nullptr);

    EXPECT_TRUE(HIObjectIsOfClass(object, CFSTR("test.base")));
    EXPECT_TRUE(HIObjectIsOfClass(object, kHIObjectClassID));
    EXPECT_FALSE(HIObjectIsOfClass(object, kHIViewClassID));
    CFStringRef id = HIObjectCopyClassID(object);
    EXPECT_TRUE(CFEqual(id, CFSTR("test.sub")));
    CFRelease(id);
    CFRelease(object);
}

TEST_F(HIObjectTest, FailedInitializationDestructsTheLevelsAndCreatesNothing) {
    sub_.initAnswer = paramErr;
    registerClass(CFSTR("test.base"), nullptr, base_);
    // A handler that refuses to initialize after its base did.
    static ClassSpec* refusing = &sub_;
    auto handler = [](EventHandlerCallRef callRef, EventRef event, void* userData) -> OSStatus {
        if (GetEventKind(event) == kEventHIObjectInitialize) {
            CallNextEventHandler(callRef, event);
            return refusing->initAnswer;
        }
        return classHandler(callRef, event, userData);
    };
    HIObjectClassRef registered = nullptr;
    ASSERT_EQ(HIObjectRegisterSubclass(CFSTR("test.refusing"), CFSTR("test.base"), 0, handler,
                                       std::size(kObjectEvents), kObjectEvents, &sub_, &registered),
              noErr);
    HIObjectRef object = reinterpret_cast<HIObjectRef>(&log_);  // sentinel
    EXPECT_EQ(HIObjectCreate(CFSTR("test.refusing"), nullptr, &object), paramErr);
    EXPECT_EQ(object, reinterpret_cast<HIObjectRef>(&log_)) << "no object on failure";
    EXPECT_EQ(log_, (Sequence{"base construct", "sub construct", "base initialize", "sub destruct",
                              "base destruct"}));
    EXPECT_EQ(HIObjectUnregisterClass(registered), noErr);
}

TEST_F(HIObjectTest, InitializationEventFromTheCallerReachesTheHandlers) {
    static SInt32 seenMarker = 0;
    auto handler = [](EventHandlerCallRef callRef, EventRef event, void*) -> OSStatus {
        if (GetEventKind(event) != kEventHIObjectInitialize) return eventNotHandledErr;
        GetEventParameter(event, 'mark', typeSInt32, nullptr, sizeof seenMarker, nullptr,
                          &seenMarker);
        return CallNextEventHandler(callRef, event);
    };
    const EventTypeSpec initOnly{kEventClassHIObject, kEventHIObjectInitialize};
    HIObjectClassRef registered = nullptr;
    ASSERT_EQ(HIObjectRegisterSubclass(CFSTR("test.marked"), nullptr, 0, handler, 1, &initOnly,
                                       nullptr, &registered),
              noErr);
    eventtest::ScopedEvent init(kEventClassHIObject, kEventHIObjectInitialize);
    SInt32 marker = 42;
    SetEventParameter(init.get(), 'mark', typeSInt32, sizeof marker, &marker);
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(CFSTR("test.marked"), init.get(), &object), noErr);
    EXPECT_EQ(seenMarker, 42);
    EXPECT_EQ(GetEventRetainCount(init.get()), 1u) << "the caller keeps its event";
    CFRelease(object);

    eventtest::ScopedEvent wrongKind(kEventClassHIObject, kEventHIObjectDestruct);
    object = nullptr;
    EXPECT_EQ(HIObjectCreate(CFSTR("test.marked"), wrongKind.get(), &object), paramErr);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(HIObjectUnregisterClass(registered), noErr);
}

TEST_F(HIObjectTest, ClassRegistrationErrors) {
    registerClass(CFSTR("test.base"), nullptr, base_);
    HIObjectClassRef again = nullptr;
    EXPECT_EQ(HIObjectRegisterSubclass(CFSTR("test.base"), nullptr, 0, classHandler, 0, nullptr,
                                       nullptr, &again),
              hiObjectClassExistsErr);
    EXPECT_EQ(HIObjectRegisterSubclass(CFSTR("test.orphan"), CFSTR("test.missing"), 0, classHandler,
                                       0, nullptr, nullptr, &again),
              hiObjectClassNotFoundErr);
    EXPECT_EQ(HIObjectRegisterSubclass(CFSTR("test.noproc"), nullptr, 0, nullptr, 0, nullptr,
                                       nullptr, &again),
              paramErr);
    HIObjectRef object = nullptr;
    EXPECT_EQ(HIObjectCreate(CFSTR("test.missing"), nullptr, &object), hiObjectClassNotFoundErr);
}

TEST_F(HIObjectTest, ClassWithInstancesOrSubclassesStaysRegistered) {
    ClassSpec spec{"only", &log_};
    HIObjectClassRef base = nullptr;
    HIObjectClassRef sub = nullptr;
    ASSERT_EQ(HIObjectRegisterSubclass(CFSTR("test.kept"), nullptr, 0, classHandler,
                                       std::size(kObjectEvents), kObjectEvents, &spec, &base),
              noErr);
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(CFSTR("test.kept"), nullptr, &object), noErr);
    EXPECT_EQ(HIObjectUnregisterClass(base), hiObjectClassHasInstancesErr);
    CFRelease(object);
    ASSERT_EQ(HIObjectRegisterSubclass(CFSTR("test.kept.sub"), CFSTR("test.kept"), 0, classHandler,
                                       0, nullptr, &spec, &sub),
              noErr);
    EXPECT_EQ(HIObjectUnregisterClass(base), hiObjectClassHasSubclassesErr);
    EXPECT_EQ(HIObjectUnregisterClass(sub), noErr);
    EXPECT_EQ(HIObjectUnregisterClass(base), noErr);
}

TEST_F(HIObjectTest, ViewSubclassIsAViewWhoseDestructSeesTheWholeView) {
    static HIRect seenFrame{};
    auto handler = [](EventHandlerCallRef, EventRef event, void* userData) -> OSStatus {
        if (GetEventKind(event) == kEventHIObjectConstruct) {
            HIObjectRef object = nullptr;
            GetEventParameter(event, kEventParamHIObjectInstance, typeHIObjectRef, nullptr,
                              sizeof object, nullptr, &object);
            SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, sizeof object,
                              &object);
            return noErr;
        }
        if (GetEventKind(event) == kEventHIObjectDestruct) {
            HIViewGetFrame(static_cast<HIViewRef>(userData), &seenFrame);
        }
        return eventNotHandledErr;
    };
    HIObjectClassRef registered = nullptr;
    ASSERT_EQ(
        HIObjectRegisterSubclass(CFSTR("test.view"), kHIViewClassID, 0, handler,
                                 std::size(kObjectEvents), kObjectEvents, nullptr, &registered),
        noErr);
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(CFSTR("test.view"), nullptr, &object), noErr);
    EXPECT_TRUE(HIObjectIsOfClass(object, kHIViewClassID));
    auto* view = static_cast<HIViewRef>(object);
    EXPECT_TRUE(IsValidControlHandle(view));
    HIRect frame = CGRectMake(1, 2, 30, 40);
    HIViewSetFrame(view, &frame);
    CFRelease(object);
    EXPECT_EQ(seenFrame.size.width, 30) << "destruct runs before the view's record goes";
    EXPECT_EQ(HIObjectUnregisterClass(registered), noErr);
}

TEST_F(HIObjectTest, EventTargetIsTheInstanceAndPlainObjectsAreNotViews) {
    registerClass(CFSTR("test.base"), nullptr, base_);
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(CFSTR("test.base"), nullptr, &object), noErr);
    EventTargetRef target = HIObjectGetEventTarget(object);
    ASSERT_NE(target, nullptr);
    EventRecorder seen;
    seen.install(target, "object");
    eventtest::ScopedEvent command;
    SendEventToEventTarget(command.get(), target);
    EXPECT_EQ(seen.sequence(), (Sequence{"object"}));
    EXPECT_FALSE(IsValidControlHandle(reinterpret_cast<ControlRef>(object)));
    CFRelease(object);
    EXPECT_EQ(HIObjectGetEventTarget(object), nullptr) << "a destroyed object is refused";
}

}  // namespace

namespace {

using namespace viewtest;

// A view subclass whose construct installs a handler on the new view, as a framework view
// does in its constructor, and answers the control's initialization with its features.
OSStatus answerFeatures(EventHandlerCallRef, EventRef event, void* userData) {
    auto* log = static_cast<Sequence*>(userData);
    log->push_back("control initialize");
    const UInt32 features = 0x20040;
    SetEventParameter(event, kEventParamControlFeatures, typeUInt32, sizeof features, &features);
    return noErr;
}

OSStatus featuredViewClass(EventHandlerCallRef callRef, EventRef event, void* userData) {
    auto* log = static_cast<Sequence*>(userData);
    switch (GetEventKind(event)) {
        case kEventHIObjectConstruct: {
            HIObjectRef object = nullptr;
            GetEventParameter(event, kEventParamHIObjectInstance, typeHIObjectRef, nullptr,
                              sizeof object, nullptr, &object);
            const EventTypeSpec type = control(kEventControlInitialize);
            InstallEventHandler(HIObjectGetEventTarget(object), answerFeatures, 1, &type, log,
                                nullptr);
            SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, sizeof log, &log);
            return noErr;
        }
        case kEventHIObjectInitialize: {
            OSStatus status = CallNextEventHandler(callRef, event);
            log->push_back("object initialize");
            return status;
        }
        default:
            return eventNotHandledErr;
    }
}

TEST_F(HIObjectTest, ViewInitializationAsksTheViewForItsFeaturesBeforeTheSubclassGoesOn) {
    HIObjectClassRef registered = nullptr;
    ASSERT_EQ(HIObjectRegisterSubclass(CFSTR("test.featured"), kHIViewClassID, 0, featuredViewClass,
                                       std::size(kObjectEvents), kObjectEvents, &log_, &registered),
              noErr);
    HIObjectRef object = nullptr;
    ASSERT_EQ(HIObjectCreate(CFSTR("test.featured"), nullptr, &object), noErr);
    EXPECT_EQ(log_, (Sequence{"control initialize", "object initialize"}));
    HIViewFeatures features = 0;
    ASSERT_EQ(HIViewGetFeatures(static_cast<HIViewRef>(object), &features), noErr);
    EXPECT_EQ(features, 0x20040u);
    CFRelease(object);
    EXPECT_EQ(HIObjectUnregisterClass(registered), noErr);
}

}  // namespace

namespace {

TEST_F(HIObjectTest, InstanceDataNarrowerThanAPointerIsRefused) {
    auto handler = [](EventHandlerCallRef, EventRef event, void*) -> OSStatus {
        if (GetEventKind(event) != kEventHIObjectConstruct) return eventNotHandledErr;
        static int instance = 0;
        void* data = &instance;
        SetEventParameter(event, kEventParamHIObjectInstance, typeVoidPtr, 4, &data);
        return noErr;
    };
    HIObjectClassRef registered = nullptr;
    ASSERT_EQ(
        HIObjectRegisterSubclass(CFSTR("test.narrow"), nullptr, 0, handler,
                                 std::size(kObjectEvents), kObjectEvents, nullptr, &registered),
        noErr);
    HIObjectRef object = nullptr;
    EXPECT_EQ(HIObjectCreate(CFSTR("test.narrow"), nullptr, &object), errDataSizeMismatch);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(HIObjectUnregisterClass(registered), noErr);
}

}  // namespace
