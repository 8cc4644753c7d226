#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::String;

// A fresh (not constant) string, so its retain count means something.
CFStringRef makeString(const char* text) { return String::fromUTF8(text); }

CFMutableArrayRef stringArray(std::initializer_list<const char*> texts) {
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (const char* text : texts) {
        CFStringRef value = makeString(text);
        CFArrayAppendValue(array, value);
        CFRelease(value);
    }
    return array;
}

std::vector<std::string> texts(CFArrayRef array) {
    std::vector<std::string> out;
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
        out.push_back(String::toUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
    }
    return out;
}

using Texts = std::vector<std::string>;

// Callbacks that record what the array asks of them; retain hands back a tagged pointer
// so a test sees that the retain result is what gets stored.
struct Recorder {
    static inline std::vector<std::string> calls;
    static const void* retain(CFAllocatorRef, const void* value) {
        calls.push_back("retain " + std::to_string(reinterpret_cast<std::uintptr_t>(value)));
        return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(value) + 100);
    }
    static void release(CFAllocatorRef, const void* value) {
        calls.push_back("release " + std::to_string(reinterpret_cast<std::uintptr_t>(value)));
    }
};
const CFArrayCallBacks kRecordingCallBacks = {
    .version = 0,
    .retain = Recorder::retain,
    .release = Recorder::release,
    .copyDescription = nullptr,
    .equal = nullptr,
};

const void* pointer(std::uintptr_t value) { return reinterpret_cast<const void*>(value); }

TEST(CFArray, StandardCallBacksRetainValuesUntilTheArrayGoes) {
    std::size_t before = qvplat::Object::liveCount();
    CFStringRef value = makeString("held");
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFArrayAppendValue(array, value);
    CFArrayAppendValue(array, value);
    EXPECT_EQ(CFGetRetainCount(value), 3);
    CFArrayRemoveValueAtIndex(array, 0);
    EXPECT_EQ(CFGetRetainCount(value), 2);
    CFRelease(array);
    EXPECT_EQ(CFGetRetainCount(value), 1);
    CFRelease(value);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFArray, SettingTheOnlyHolderToItselfKeepsTheValue) {
    std::size_t before = qvplat::Object::liveCount();
    CFMutableArrayRef array = stringArray({"only"});
    const void* value = CFArrayGetValueAtIndex(array, 0);
    ASSERT_EQ(CFGetRetainCount(value), 1);
    CFArraySetValueAtIndex(array, 0, value);
    EXPECT_EQ(CFGetRetainCount(value), 1);
    EXPECT_EQ(texts(array), Texts{"only"});
    CFRelease(array);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFArray, CustomCallBacksSeeEachInsertAndRemovalAndTheirResultIsStored) {
    Recorder::calls.clear();
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kRecordingCallBacks);
    CFArrayAppendValue(array, pointer(1));
    CFArrayAppendValue(array, pointer(2));
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 0), pointer(101));
    CFArraySetValueAtIndex(array, 1, pointer(3));
    CFArrayRemoveValueAtIndex(array, 0);
    CFRelease(array);
    EXPECT_EQ(Recorder::calls, (Texts{"retain 1", "retain 2", "retain 3", "release 102",
                                      "release 101", "release 103"}));
}

TEST(CFArray, NullCallBacksHoldPlainPointersComparedByIdentity) {
    std::size_t before = qvplat::Object::liveCount();
    CFStringRef a = makeString("same");
    CFStringRef b = makeString("same");
    const void* values[] = {a};
    CFArrayRef plain = CFArrayCreate(nullptr, values, 1, nullptr);
    CFArrayRef typed = CFArrayCreate(nullptr, values, 1, &kCFTypeArrayCallBacks);
    EXPECT_EQ(CFGetRetainCount(a), 2) << "only the typed array retains";
    EXPECT_FALSE(CFArrayContainsValue(plain, CFRangeMake(0, 1), b));
    EXPECT_TRUE(CFArrayContainsValue(plain, CFRangeMake(0, 1), a));
    EXPECT_TRUE(CFArrayContainsValue(typed, CFRangeMake(0, 1), b));
    CFArrayRef plainCopy = CFArrayCreateMutableCopy(nullptr, 0, plain);
    EXPECT_EQ(CFGetRetainCount(a), 2) << "a copy keeps the null callbacks";
    for (CFTypeRef object :
         {CFTypeRef(plain), CFTypeRef(typed), CFTypeRef(plainCopy), CFTypeRef(a), CFTypeRef(b)}) {
        CFRelease(object);
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFArray, EditsKeepOrderAndIgnoreIndexesOutOfRange) {
    struct Case {
        const char* label;
        std::function<void(CFMutableArrayRef)> edit;
        Texts expected;
    };
    auto value = [](const char* text) { return qvplat::Owned<CFStringRef>(makeString(text)); };
    const Case cases[] = {
        {"insert at front",
         [&](auto a) { CFArrayInsertValueAtIndex(a, 0, value("z").get()); },
         {"z", "a", "b", "c"}},
        {"insert at end",
         [&](auto a) { CFArrayInsertValueAtIndex(a, 3, value("z").get()); },
         {"a", "b", "c", "z"}},
        {"insert past end ignored",
         [&](auto a) { CFArrayInsertValueAtIndex(a, 4, value("z").get()); },
         {"a", "b", "c"}},
        {"insert at -1 ignored",
         [&](auto a) { CFArrayInsertValueAtIndex(a, -1, value("z").get()); },
         {"a", "b", "c"}},
        {"set replaces",
         [&](auto a) { CFArraySetValueAtIndex(a, 1, value("z").get()); },
         {"a", "z", "c"}},
        {"set at count appends",
         [&](auto a) { CFArraySetValueAtIndex(a, 3, value("z").get()); },
         {"a", "b", "c", "z"}},
        {"set past end ignored",
         [&](auto a) { CFArraySetValueAtIndex(a, 9, value("z").get()); },
         {"a", "b", "c"}},
        {"remove middle", [](auto a) { CFArrayRemoveValueAtIndex(a, 1); }, {"a", "c"}},
        {"remove at count ignored",
         [](auto a) { CFArrayRemoveValueAtIndex(a, 3); },
         {"a", "b", "c"}},
        {"remove all", [](auto a) { CFArrayRemoveAllValues(a); }, {}},
        {"append a range of itself",
         [](auto a) { CFArrayAppendArray(a, a, CFRangeMake(0, 3)); },
         {"a", "b", "c", "a", "b", "c"}},
        {"append a bad range ignored",
         [](auto a) { CFArrayAppendArray(a, a, CFRangeMake(2, 2)); },
         {"a", "b", "c"}},
    };
    std::size_t before = qvplat::Object::liveCount();
    for (const Case& c : cases) {
        CFMutableArrayRef array = stringArray({"a", "b", "c"});
        c.edit(array);
        EXPECT_EQ(texts(array), c.expected) << c.label;
        CFRelease(array);
        EXPECT_EQ(qvplat::Object::liveCount(), before) << c.label << " leaked";
    }
}

TEST(CFArray, ReadsOutOfRangeGiveNullOrNothing) {
    CFMutableArrayRef array = stringArray({"a", "b"});
    EXPECT_EQ(CFArrayGetValueAtIndex(array, -1), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 2), nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(nullptr, 0), nullptr);
    const void* sentinel = pointer(0x5a);
    const void* out[3] = {sentinel, sentinel, sentinel};
    CFArrayGetValues(array, CFRangeMake(1, 2), out);
    EXPECT_EQ(out[0], sentinel) << "a range past the end must write nothing";
    CFArrayGetValues(array, CFRangeMake(0, 2), out);
    EXPECT_EQ(out[1], CFArrayGetValueAtIndex(array, 1));
    EXPECT_EQ(out[2], sentinel);
    EXPECT_EQ(CFArrayGetFirstIndexOfValue(array, CFRangeMake(1, 5), out[0]), kCFNotFound);
    EXPECT_EQ(CFArrayGetFirstIndexOfValue(array, CFRangeMake(0, 2), out[1]), 1);
    CFRelease(array);
}

TEST(CFArray, ImmutableArraysRefuseEdits) {
    CFStringRef value = makeString("a");
    const void* values[] = {value};
    CFArrayRef array = CFArrayCreate(nullptr, values, 1, &kCFTypeArrayCallBacks);
    auto* cheat = const_cast<CFMutableArrayRef>(array);
    CFArrayAppendValue(cheat, value);
    CFArrayRemoveAllValues(cheat);
    EXPECT_EQ(CFArrayGetCount(array), 1);
    CFRelease(array);
    CFRelease(value);
}

CFComparisonResult compareText(const void* a, const void* b, void*) {
    return CFComparisonResult(String::view(static_cast<CFStringRef>(a))
                                  .substr(0, 1)
                                  .compare(String::view(static_cast<CFStringRef>(b)).substr(0, 1)));
}

TEST(CFArray, SortIsStableAndKeepsToItsRange) {
    CFMutableArrayRef array = stringArray({"d", "b1", "a", "b2", "c", "b3"});
    CFArraySortValues(array, CFRangeMake(0, 6), compareText, nullptr);
    EXPECT_EQ(texts(array), (Texts{"a", "b1", "b2", "b3", "c", "d"}));
    CFMutableArrayRef part = stringArray({"z", "c", "b", "a"});
    CFArraySortValues(part, CFRangeMake(1, 2), compareText, nullptr);
    EXPECT_EQ(texts(part), (Texts{"z", "b", "c", "a"}));
    CFRelease(array);
    CFRelease(part);
}

void collect(const void* value, void* context) {
    static_cast<Texts*>(context)->push_back(String::toUTF8(static_cast<CFStringRef>(value)));
}

TEST(CFArray, ApplyFunctionVisitsTheRangeInOrder) {
    CFMutableArrayRef array = stringArray({"a", "b", "c", "d"});
    Texts seen;
    CFArrayApplyFunction(array, CFRangeMake(1, 2), collect, &seen);
    EXPECT_EQ(seen, (Texts{"b", "c"}));
    CFRelease(array);
}

TEST(CFArray, EqualByContentsThroughTheCallBacks) {
    CFMutableArrayRef a = stringArray({"x", "y"});
    CFMutableArrayRef b = stringArray({"x", "y"});
    CFMutableArrayRef reversed = stringArray({"y", "x"});
    CFMutableArrayRef shorter = stringArray({"x"});
    CFArrayRef frozen = CFArrayCreateCopy(nullptr, a);
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_TRUE(CFEqual(a, frozen));
    EXPECT_EQ(CFHash(a), CFHash(b));
    EXPECT_FALSE(CFEqual(a, reversed));
    EXPECT_FALSE(CFEqual(a, shorter));
    for (CFTypeRef object :
         {CFTypeRef(a), CFTypeRef(b), CFTypeRef(reversed), CFTypeRef(shorter), CFTypeRef(frozen)}) {
        CFRelease(object);
    }
}

TEST(CFArray, DescriptionListsTheValues) {
    CFMutableArrayRef array = stringArray({"first", "second"});
    CFStringRef text = CFCopyDescription(array);
    std::string description = String::toUTF8(text);
    EXPECT_EQ(description.rfind("<CFArray 0x", 0), 0u) << description;
    EXPECT_NE(description.find("count = 2"), std::string::npos) << description;
    EXPECT_NE(description.find("0 : first\n\t1 : second\n"), std::string::npos) << description;
    CFRelease(text);
    CFRelease(array);
}

}  // namespace
