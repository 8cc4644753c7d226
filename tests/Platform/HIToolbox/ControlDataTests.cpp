#include <gtest/gtest.h>

#include <cstring>

#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using namespace viewtest;

using ControlDataTest = ViewsTest;

TEST_F(ControlDataTest, StandardStoreKeepsBytesByPartAndTag) {
    OwnedView view;
    const char text[] = "0123456789";
    ASSERT_EQ(SetControlData(view, kControlEditTextPart, 'text', 10, text), noErr);
    ASSERT_EQ(SetControlData(view, kControlNoPart, 'text', 3, "abc"), noErr);

    Size size = -1;
    EXPECT_EQ(GetControlDataSize(view, kControlEditTextPart, 'text', &size), noErr);
    EXPECT_EQ(size, 10);
    char buffer[16] = {};
    size = -1;
    EXPECT_EQ(GetControlData(view, kControlEditTextPart, 'text', sizeof buffer, buffer, &size),
              noErr);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(GetControlData(view, kControlNoPart, 'text', sizeof buffer, buffer, &size), noErr);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(size)), "abc");
}

TEST_F(ControlDataTest, TooSmallABufferIsRefusedAndLeftAlone) {
    OwnedView view;
    ASSERT_EQ(SetControlData(view, 0, 'long', 8, "12345678"), noErr);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    Size size = -1;
    EXPECT_EQ(GetControlData(view, 0, 'long', sizeof buffer, buffer, &size), errDataSizeMismatch);
    EXPECT_EQ(std::string(buffer, 4), "xxxx");
}

TEST_F(ControlDataTest, MissingDataAndBadArgumentsAreReported) {
    OwnedView view;
    char buffer[4];
    Size size = -1;
    EXPECT_EQ(GetControlData(view, 0, 'none', sizeof buffer, buffer, &size), errDataNotSupported);
    EXPECT_EQ(size, -1) << "the size is only written on success";
    EXPECT_EQ(GetControlData(view, 0, 'none', sizeof buffer, nullptr, &size), paramErr);
    EXPECT_EQ(SetControlData(view, 0, 'none', 4, nullptr), paramErr);
    EXPECT_EQ(SetControlData(nullptr, 0, 'none', 0, nullptr), paramErr);
}

// A view that keeps one tag itself, as a subclass answering the data events does.
OSStatus answerCounter(EventHandlerCallRef, EventRef event, void* userData) {
    auto* counter = static_cast<SInt32*>(userData);
    OSType tag = 0;
    GetEventParameter(event, kEventParamControlDataTag, typeEnumeration, nullptr, sizeof tag,
                      nullptr, &tag);
    if (tag != 'cntr') return eventNotHandledErr;
    void* buffer = nullptr;
    GetEventParameter(event, kEventParamControlDataBuffer, typePtr, nullptr, sizeof buffer, nullptr,
                      &buffer);
    if (GetEventKind(event) == kEventControlSetData) {
        std::memcpy(counter, buffer, sizeof *counter);
        return noErr;
    }
    SInt32 size = sizeof *counter;
    if (buffer) std::memcpy(buffer, counter, sizeof *counter);
    SetEventParameter(event, kEventParamControlDataBufferSize, typeSInt32, sizeof size, &size);
    return noErr;
}

TEST_F(ControlDataTest, AViewThatAnswersTheDataEventsKeepsItsOwnData) {
    OwnedView view;
    SInt32 counter = 0;
    const EventTypeSpec types[] = {control(kEventControlSetData), control(kEventControlGetData)};
    EventHandlerRef handler = nullptr;
    InstallEventHandler(HIObjectGetEventTarget(view), answerCounter, 2, types, &counter, &handler);
    SInt32 value = 7;
    ASSERT_EQ(SetControlData(view, 0, 'cntr', sizeof value, &value), noErr);
    EXPECT_EQ(counter, 7);
    EXPECT_EQ(qvplat::View::cast(view.get())->data.size(), 0u) << "the standard store is unused";
    SInt32 read = 0;
    Size size = 0;
    ASSERT_EQ(GetControlData(view, 0, 'cntr', sizeof read, &read, &size), noErr);
    EXPECT_EQ(read, 7);
    EXPECT_EQ(size, 4);
    ASSERT_EQ(SetControlData(view, 0, 'othr', sizeof value, &value), noErr)
        << "other tags fall through to the standard store";
    RemoveEventHandler(handler);
}

TEST_F(ControlDataTest, KindIsTheViewsOwnUnlessItAnswersForIt) {
    OwnedView view;
    ControlKind kind{0, 0};
    ASSERT_EQ(GetControlKind(view, &kind), noErr);
    EXPECT_EQ(kind.signature, kControlKindSignatureApple);
    EXPECT_EQ(kind.kind, kControlKindHIView);

    auto answerKind = [](EventHandlerCallRef, EventRef event, void*) -> OSStatus {
        const ControlKind own{'QVfM', 'cloc'};
        void* buffer = nullptr;
        GetEventParameter(event, kEventParamControlDataBuffer, typePtr, nullptr, sizeof buffer,
                          nullptr, &buffer);
        if (buffer) std::memcpy(buffer, &own, sizeof own);
        SInt32 size = sizeof own;
        SetEventParameter(event, kEventParamControlDataBufferSize, typeSInt32, sizeof size, &size);
        return noErr;
    };
    const EventTypeSpec getData = control(kEventControlGetData);
    EventHandlerRef handler = nullptr;
    InstallEventHandler(HIObjectGetEventTarget(view), answerKind, 1, &getData, nullptr, &handler);
    ASSERT_EQ(GetControlKind(view, &kind), noErr);
    EXPECT_EQ(kind.signature, static_cast<OSType>('QVfM'));
    EXPECT_EQ(kind.kind, static_cast<OSType>('cloc'));
    RemoveEventHandler(handler);
}

TEST_F(ControlDataTest, PropertiesAreKeptByCreatorAndTag) {
    OwnedView view;
    SInt32 limit = 20;
    ASSERT_EQ(SetControlProperty(view, 'QVTX', 'mxln', sizeof limit, &limit), noErr);
    ByteCount size = 0;
    EXPECT_EQ(GetControlPropertySize(view, 'QVTX', 'mxln', &size), noErr);
    EXPECT_EQ(size, sizeof limit);
    SInt32 read = -1;
    ByteCount actual = 0;
    EXPECT_EQ(GetControlProperty(view, 'QVTX', 'mxln', sizeof read, &actual, &read), noErr);
    EXPECT_EQ(read, 20);
    EXPECT_EQ(actual, sizeof read);
    EXPECT_EQ(GetControlProperty(view, 'OTHR', 'mxln', sizeof read, &actual, &read),
              controlPropertyNotFoundErr)
        << "another creator's tag is another property";
    char small[2];
    EXPECT_EQ(GetControlProperty(view, 'QVTX', 'mxln', sizeof small, &actual, small),
              errDataSizeMismatch);
    EXPECT_EQ(RemoveControlProperty(view, 'QVTX', 'mxln'), noErr);
    EXPECT_EQ(RemoveControlProperty(view, 'QVTX', 'mxln'), controlPropertyNotFoundErr);
    EXPECT_EQ(GetControlPropertySize(view, 'QVTX', 'mxln', &size), controlPropertyNotFoundErr);
    EXPECT_EQ(SetControlProperty(view, 0, 'mxln', sizeof limit, &limit), controlPropertyInvalid);
}

}  // namespace
