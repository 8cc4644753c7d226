#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIToolbox.h"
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

template <class T>
std::vector<unsigned char> bytesOfValue(const T& value) {
    return bytesOf(&value, sizeof value);
}

std::vector<unsigned char> bytesOfText(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<unsigned char> bytesOfText(std::u16string_view text) {
    return bytesOf(text.data(), text.size() * sizeof(char16_t));
}

struct Coercion {
    const char* label;
    EventParamType stored;
    std::vector<unsigned char> value;
    EventParamType desired;
    OSStatus status;
    std::vector<unsigned char> expected{};
};

TEST_F(EventParameter, GetterCoercesTheTypesThePlatformConvertsAndRefusesTheRest) {
    const Boolean nonZero = 0x80;
    CFStringRef japanese = CFSTR("日本");
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const Coercion cases[] = {
        {"QuickDraw point as float point", typeQDPoint, bytesOfValue(Point{.v = -3, .h = 640}),
         typeHIPoint, noErr, bytesOfValue(HIPoint{640, -3})},
        {"float point falls in the pixel below it", typeHIPoint,
         bytesOfValue(HIPoint{10.75f, -0.25f}), typeQDPoint, noErr,
         bytesOfValue(Point{.v = -1, .h = 10})},
        {"float point beyond QuickDraw's range", typeHIPoint, bytesOfValue(HIPoint{40000, 0}),
         typeQDPoint, errAECoercionFail},
        {"not a number is no coordinate", typeHIPoint, bytesOfValue(HIPoint{notANumber, 0}),
         typeQDPoint, errAECoercionFail},
        {"QuickDraw rectangle as float rectangle", typeQDRectangle,
         bytesOfValue(Rect{.top = 10, .left = 20, .bottom = 30, .right = 60}), typeHIRect, noErr,
         bytesOfValue(CGRectMake(20, 10, 40, 20))},
        {"float rectangle's sides fall in their pixels", typeHIRect,
         bytesOfValue(CGRectMake(-0.5f, 1.25f, 10, 2.5f)), typeQDRectangle, noErr,
         bytesOfValue(Rect{.top = 1, .left = -1, .bottom = 3, .right = 9})},
        {"float rectangle of negative size", typeHIRect, bytesOfValue(CGRectMake(10, 10, -4, -2)),
         typeQDRectangle, noErr,
         bytesOfValue(Rect{.top = 8, .left = 6, .bottom = 10, .right = 10})},
        {"signed 32-bit as unsigned", typeSInt32, bytesOfValue(SInt32{5}), typeUInt32, noErr,
         bytesOfValue(UInt32{5})},
        {"negative number as unsigned", typeSInt32, bytesOfValue(SInt32{-1}), typeUInt32,
         errAECoercionFail},
        {"unsigned beyond the signed range", typeUInt32, bytesOfValue(UInt32{0x80000000}),
         typeSInt32, errAECoercionFail},
        {"signed 16-bit widened to 64", typeSInt16, bytesOfValue(SInt16{-7}), typeSInt64, noErr,
         bytesOfValue(SInt64{-7})},
        {"unsigned 64-bit narrowed within range", typeUInt64, bytesOfValue(UInt64{65535}),
         typeUInt16, noErr, bytesOfValue(UInt16{65535})},
        {"unsigned 32-bit beyond signed 16-bit", typeUInt32, bytesOfValue(UInt32{40000}),
         typeSInt16, errAECoercionFail},
        {"any byte but 0 is true, read as 1", typeBoolean, bytesOfValue(nonZero), typeSInt32, noErr,
         bytesOfValue(SInt32{1})},
        {"1 as a Boolean", typeUInt32, bytesOfValue(UInt32{1}), typeBoolean, noErr,
         bytesOfValue(Boolean{1})},
        {"2 is no Boolean", typeSInt32, bytesOfValue(SInt32{2}), typeBoolean, errAECoercionFail},
        {"a value shorter than its type", typeSInt32, bytesOfValue(SInt16{3}), typeUInt32,
         errAECoercionFail},
        {"UTF-16 as narrow text in the system encoding", typeUnicodeText, bytesOfText(u"\uFF71a"),
         typeChar, noErr, std::vector<unsigned char>{0xB1, 'a'}},
        {"narrow text as UTF-8", typeChar, std::vector<unsigned char>{0x93, 0xFA}, typeUTF8Text,
         noErr, bytesOfText("日")},
        {"a string as UTF-16", typeCFStringRef, bytesOfValue(japanese), typeUnicodeText, noErr,
         bytesOfText(u"日本")},
        {"a character the narrow encoding lacks", typeUTF8Text, bytesOfText("\U0001F600"), typeChar,
         errAECoercionFail},
        {"a string is not made from text", typeUnicodeText, bytesOfText(u"a"), typeCFStringRef,
         errAECoercionFail},
        {"integer as point", typeSInt32, bytesOfValue(SInt32{1}), typeHIPoint, errAECoercionFail},
        {"command as integer", typeHICommand, bytesOfValue(eventtest::makeCommand('copy')),
         typeUInt32, errAECoercionFail},
    };
    for (const Coercion& c : cases) {
        ScopedEvent event;
        ASSERT_EQ(SetEventParameter(event.get(), 'valu', c.stored, c.value.size(), c.value.data()),
                  noErr)
            << c.label;
        std::vector<unsigned char> buffer(c.expected.size() + 4, 0xA5);
        EventParamType actualType = 'sent';
        ByteCount actualSize = 999;
        EXPECT_EQ(GetEventParameter(event.get(), 'valu', c.desired, &actualType, buffer.size(),
                                    &actualSize, buffer.data()),
                  c.status)
            << c.label;
        if (c.status != noErr) {
            EXPECT_EQ(actualType, static_cast<EventParamType>('sent')) << c.label;
            EXPECT_EQ(actualSize, 999u) << c.label;
            EXPECT_EQ(buffer, std::vector<unsigned char>(buffer.size(), 0xA5)) << c.label;
            continue;
        }
        EXPECT_EQ(actualType, c.desired) << c.label << ": the actual type is the coerced one";
        EXPECT_EQ(actualSize, c.expected.size()) << c.label;
        EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + c.expected.size()),
                  c.expected)
            << c.label;
    }
}

TEST_F(EventParameter, ACoercedValueNeedsABufferOfItsOwnSize) {
    ScopedEvent event;
    Point point{.v = 4, .h = 2};
    SetEventParameter(event.get(), kEventParamMouseLocation, typeQDPoint, sizeof point, &point);
    ByteCount size = 0;
    EXPECT_EQ(GetEventParameter(event.get(), kEventParamMouseLocation, typeHIPoint, nullptr, 0,
                                &size, nullptr),
              noErr);
    EXPECT_EQ(size, sizeof(HIPoint)) << "measured as the coerced value";
    unsigned char buffer[sizeof(Point)];
    std::memset(buffer, 0xA5, sizeof buffer);
    EXPECT_EQ(GetEventParameter(event.get(), kEventParamMouseLocation, typeHIPoint, nullptr,
                                sizeof buffer, &size, buffer),
              errDataSizeMismatch)
        << "a buffer that holds the stored value but not the coerced one";
    EXPECT_EQ(size, sizeof(HIPoint));
    for (unsigned char byte : buffer) EXPECT_EQ(byte, 0xA5) << "the buffer must be left alone";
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
