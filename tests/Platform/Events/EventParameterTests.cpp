#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Events/CarbonEvents.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::EventsTest;
using eventtest::ScopedEvent;

namespace {

using EventParameter = EventsTest;

std::vector<unsigned char> bytesOf(const void* data, std::size_t size) {
    const auto* first = static_cast<const unsigned char*>(data);
    return {first, first + size};
}

TEST_F(EventParameter, ValuesComeBackWithTheirTypeAndSize) {
    Boolean flag = true;
    SInt32 number = -123456;
    UInt32 code = 'copy';
    Point point{.v = -3, .h = 640};
    HICommand command = eventtest::makeCommand('past', kHICommandFromMenu);
    command.menu.menuRef = reinterpret_cast<MenuRef>(0x1234567890);
    command.menu.menuItemIndex = 0xBEEF;
    WindowRef window = reinterpret_cast<WindowRef>(0xFEEDFACECAFE);
    const char text[] = "a text longer than a command record";
    struct Case {
        const char* label;
        EventParamName name;
        EventParamType type;
        const void* data;
        ByteCount size;
    };
    const Case cases[] = {
        {"bool is one byte", 'flag', typeBoolean, &flag, 1},
        {"signed 32-bit", 'numb', typeSInt32, &number, 4},
        {"unsigned 32-bit", 'code', typeUInt32, &code, 4},
        {"QuickDraw point", 'mloc', typeQDPoint, &point, 4},
        {"HICommand keeps every field", '----', typeHICommand, &command, sizeof command},
        {"window reference is pointer-sized", 'wind', typeWindowRef, &window, sizeof window},
        {"text longer than a command record", 'tstx', typeChar, text, sizeof text},
    };
    ScopedEvent event;
    for (const Case& c : cases) {
        ASSERT_EQ(SetEventParameter(event.get(), c.name, c.type, c.size, c.data), noErr) << c.label;
    }
    for (const Case& c : cases) {
        std::vector<unsigned char> buffer(c.size + 4, 0xA5);
        EventParamType actualType = 'sent';
        ByteCount actualSize = 999;
        ASSERT_EQ(GetEventParameter(event.get(), c.name, c.type, &actualType, buffer.size(),
                                    &actualSize, buffer.data()),
                  noErr)
            << c.label;
        EXPECT_EQ(actualType, c.type) << c.label;
        EXPECT_EQ(actualSize, c.size) << c.label;
        EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + c.size),
                  bytesOf(c.data, c.size))
            << c.label;
        EXPECT_EQ(buffer[c.size], 0xA5) << c.label << ": nothing past the value is written";
    }
}

TEST_F(EventParameter, WildCardReportsTypeAndSizeWithoutData) {
    ScopedEvent event;
    HICommand command = eventtest::makeCommand('copy');
    SetEventParameter(event.get(), kEventParamDirectObject, typeHICommand, sizeof command,
                      &command);
    EventParamType type = 'sent';
    ByteCount size = 999;
    EXPECT_EQ(GetEventParameter(event.get(), kEventParamDirectObject, typeWildCard, &type, 0,
                                nullptr, nullptr),
              noErr);
    EXPECT_EQ(type, static_cast<EventParamType>('hcmd'));
    EXPECT_EQ(GetEventParameter(event.get(), kEventParamDirectObject, typeWildCard, nullptr, 0,
                                &size, nullptr),
              noErr);
    EXPECT_EQ(size, sizeof(HICommand));
}

TEST_F(EventParameter, MissingParameterIsNotFoundAndWritesNothing) {
    ScopedEvent event;
    EventParamType type = 'sent';
    ByteCount size = 999;
    SInt32 value = -1;
    EXPECT_EQ(GetEventParameter(event.get(), kEventParamDirectObject, typeWildCard, &type,
                                sizeof value, &size, &value),
              eventParameterNotFoundErr);
    EXPECT_EQ(type, static_cast<EventParamType>('sent'));
    EXPECT_EQ(size, 999u);
    EXPECT_EQ(value, -1);
}

TEST_F(EventParameter, SmallBufferIsASizeMismatchThatStillReportsTheActualOnes) {
    ScopedEvent event;
    HICommand command = eventtest::makeCommand('copy');
    SetEventParameter(event.get(), kEventParamDirectObject, typeHICommand, sizeof command,
                      &command);
    unsigned char buffer[8];
    std::memset(buffer, 0xA5, sizeof buffer);
    EventParamType type = 'sent';
    ByteCount size = 999;
    EXPECT_EQ(GetEventParameter(event.get(), kEventParamDirectObject, typeWildCard, &type,
                                sizeof buffer, &size, buffer),
              errDataSizeMismatch);
    EXPECT_EQ(errDataSizeMismatch, -30591);
    EXPECT_EQ(type, static_cast<EventParamType>('hcmd'));
    EXPECT_EQ(size, sizeof(HICommand));
    for (unsigned char byte : buffer) EXPECT_EQ(byte, 0xA5) << "the buffer must be left alone";
}

TEST_F(EventParameter, AnotherTypeIsNotCoerced) {
    ScopedEvent event;
    SInt32 value = 5;
    SetEventParameter(event.get(), 'numb', typeSInt32, sizeof value, &value);
    UInt32 read = 77;
    EXPECT_EQ(
        GetEventParameter(event.get(), 'numb', typeUInt32, nullptr, sizeof read, nullptr, &read),
        errAECoercionFail);
    EXPECT_EQ(read, 77u);
}

TEST_F(EventParameter, SettingAgainReplacesTypeAndSizeAndRemoveTakesItAway) {
    ScopedEvent event;
    SInt32 number = 5;
    Boolean flag = true;
    SetEventParameter(event.get(), 'valu', typeSInt32, sizeof number, &number);
    SetEventParameter(event.get(), 'valu', typeBoolean, sizeof flag, &flag);
    EventParamType type = 0;
    ByteCount size = 0;
    GetEventParameter(event.get(), 'valu', typeWildCard, &type, 0, &size, nullptr);
    EXPECT_EQ(type, static_cast<EventParamType>(typeBoolean));
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(RemoveEventParameter(event.get(), 'valu'), noErr);
    EXPECT_EQ(RemoveEventParameter(event.get(), 'valu'), eventParameterNotFoundErr);
    EXPECT_EQ(GetEventParameter(event.get(), 'valu', typeWildCard, &type, 0, &size, nullptr),
              eventParameterNotFoundErr);
}

TEST_F(EventParameter, CountedObjectsLiveAsLongAsTheEventHoldsThem) {
    std::size_t before = qvplat::Object::liveCount();
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassToolbar, kEventToolbarCreateItemWithIdentifier, 0, 0, &event);
    CFStringRef identifier =
        CFStringCreateWithCString(nullptr, "com.example.item", kCFStringEncodingUTF8);
    EventRef inner = eventtest::createCommandEvent('copy');
    SetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, sizeof identifier,
                      &identifier);
    SetEventParameter(event, kEventParamEventRef, typeEventRef, sizeof inner, &inner);
    CFRelease(identifier);
    ReleaseEvent(inner);

    CFStringRef readString = nullptr;
    EventRef readEvent = nullptr;
    GetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, nullptr,
                      sizeof readString, nullptr, &readString);
    GetEventParameter(event, kEventParamEventRef, typeEventRef, nullptr, sizeof readEvent, nullptr,
                      &readEvent);
    ASSERT_EQ(readString, identifier);
    EXPECT_EQ(CFStringGetLength(readString), 16) << "the event keeps the string alive";
    EXPECT_EQ(eventtest::commandOf(readEvent), static_cast<UInt32>('copy'));

    CFStringRef other = CFSTR("other");
    SetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, sizeof other,
                      &other);
    ReleaseEvent(event);
    EXPECT_EQ(qvplat::Object::liveCount(), before) << "replacing and releasing drop the objects";
}

}  // namespace
