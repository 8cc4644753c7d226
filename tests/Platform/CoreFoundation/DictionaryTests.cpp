#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::Owned;
using qvplat::String;
using Text = Owned<CFStringRef>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A fresh (not constant) string, so its retain count means something.
Text text(const char* utf8) { return Text(String::fromUTF8(utf8)); }

CFMutableDictionaryRef typedDictionary() {
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

void put(CFMutableDictionaryRef dict, const char* key, const char* value) {
    CFDictionarySetValue(dict, text(key).get(), text(value).get());
}

// Keys and values of a string dictionary, in the order the dictionary gives them.
Pairs pairs(CFDictionaryRef dict) {
    std::vector<const void*> keys(CFDictionaryGetCount(dict));
    std::vector<const void*> values(keys.size());
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    Pairs out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out.emplace_back(String::toUTF8(static_cast<CFStringRef>(keys[i])),
                         String::toUTF8(static_cast<CFStringRef>(values[i])));
    }
    return out;
}

std::string valueOf(CFDictionaryRef dict, const char* key) {
    const void* value = CFDictionaryGetValue(dict, text(key).get());
    return value ? String::toUTF8(static_cast<CFStringRef>(value)) : "(absent)";
}

const void* pointer(std::uintptr_t value) { return reinterpret_cast<const void*>(value); }

TEST(CFDictionary, AddReplaceAndSetFollowWhetherTheKeyIsPresent) {
    struct Case {
        const char* label;
        std::function<void(CFMutableDictionaryRef)> edit;
        Pairs expected;
    };
    const Case cases[] = {
        {"add a new key",
         [](auto d) { CFDictionaryAddValue(d, text("c").get(), text("3").get()); },
         {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"add leaves a present key",
         [](auto d) { CFDictionaryAddValue(d, text("a").get(), text("9").get()); },
         {{"a", "1"}, {"b", "2"}}},
        {"replace a present key",
         [](auto d) { CFDictionaryReplaceValue(d, text("a").get(), text("9").get()); },
         {{"a", "9"}, {"b", "2"}}},
        {"replace ignores an absent key",
         [](auto d) { CFDictionaryReplaceValue(d, text("c").get(), text("3").get()); },
         {{"a", "1"}, {"b", "2"}}},
        {"set a present key in place", [](auto d) { put(d, "a", "9"); }, {{"a", "9"}, {"b", "2"}}},
        {"set a new key last",
         [](auto d) { put(d, "0", "0"); },
         {{"a", "1"}, {"b", "2"}, {"0", "0"}}},
        {"remove", [](auto d) { CFDictionaryRemoveValue(d, text("a").get()); }, {{"b", "2"}}},
        {"remove an absent key",
         [](auto d) { CFDictionaryRemoveValue(d, text("x").get()); },
         {{"a", "1"}, {"b", "2"}}},
        {"removed and set again goes last",
         [](auto d) {
             CFDictionaryRemoveValue(d, text("a").get());
             put(d, "a", "1");
         },
         {{"b", "2"}, {"a", "1"}}},
        {"remove all", [](auto d) { CFDictionaryRemoveAllValues(d); }, {}},
    };
    std::size_t before = qvplat::Object::liveCount();
    for (const Case& c : cases) {
        CFMutableDictionaryRef dict = typedDictionary();
        put(dict, "a", "1");
        put(dict, "b", "2");
        c.edit(dict);
        EXPECT_EQ(pairs(dict), c.expected) << c.label;
        EXPECT_EQ(CFDictionaryGetCount(dict), static_cast<CFIndex>(c.expected.size())) << c.label;
        CFRelease(dict);
        EXPECT_EQ(qvplat::Object::liveCount(), before) << c.label << " leaked";
    }
}

TEST(CFDictionary, LooksUpByEqualKeysNotIdentity) {
    CFMutableDictionaryRef dict = typedDictionary();
    put(dict, "key", "value");
    EXPECT_EQ(valueOf(dict, "key"), "value");
    EXPECT_TRUE(CFDictionaryContainsKey(dict, text("key").get()));
    EXPECT_TRUE(CFDictionaryContainsValue(dict, text("value").get()));
    EXPECT_FALSE(CFDictionaryContainsKey(dict, text("other").get()));
    const void* sentinel = pointer(0x5a);
    const void* out = sentinel;
    EXPECT_FALSE(CFDictionaryGetValueIfPresent(dict, text("other").get(), &out));
    EXPECT_EQ(out, sentinel) << "an absent key must leave the output alone";
    EXPECT_TRUE(CFDictionaryGetValueIfPresent(dict, text("key").get(), &out));
    EXPECT_EQ(String::toUTF8(static_cast<CFStringRef>(out)), "value");
    EXPECT_EQ(CFDictionaryGetValue(nullptr, text("key").get()), nullptr);
    CFRelease(dict);
}

TEST(CFDictionary, StandardCallBacksRetainKeysAndValuesUntilTheyGo) {
    std::size_t before = qvplat::Object::liveCount();
    Text key = text("k");
    Text value = text("v");
    CFMutableDictionaryRef dict = typedDictionary();
    CFDictionarySetValue(dict, key.get(), value.get());
    EXPECT_EQ(CFGetRetainCount(key.get()), 2);
    EXPECT_EQ(CFGetRetainCount(value.get()), 2);
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, dict);
    EXPECT_EQ(CFGetRetainCount(value.get()), 3) << "the copy keeps the retaining callbacks";
    CFDictionaryRemoveValue(dict, key.get());
    EXPECT_EQ(CFGetRetainCount(key.get()), 2);
    EXPECT_EQ(CFGetRetainCount(value.get()), 2);
    CFRelease(copy);
    CFRelease(dict);
    EXPECT_EQ(CFGetRetainCount(value.get()), 1);
    key = Text();
    value = Text();
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFDictionary, SettingTheOnlyHolderToItselfKeepsTheValue) {
    std::size_t before = qvplat::Object::liveCount();
    CFMutableDictionaryRef dict = typedDictionary();
    put(dict, "k", "v");
    const void* value = CFDictionaryGetValue(dict, text("k").get());
    ASSERT_EQ(CFGetRetainCount(value), 1);
    CFDictionarySetValue(dict, text("k").get(), value);
    CFDictionaryReplaceValue(dict, text("k").get(), value);
    EXPECT_EQ(CFGetRetainCount(value), 1);
    EXPECT_EQ(valueOf(dict, "k"), "v");
    CFRelease(dict);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFDictionary, CopyStringKeysAreCopiesTheCallerCannotChange) {
    CFMutableDictionaryRef dict = CFDictionaryCreateMutable(
        nullptr, 0, &kCFCopyStringDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFMutableStringRef key = String::create(u"name", qvplat::Mutability::Mutable);
    CFDictionarySetValue(dict, key, text("v").get());
    key->editableText() = u"changed";
    EXPECT_EQ(valueOf(dict, "name"), "v");
    EXPECT_EQ(valueOf(dict, "changed"), "(absent)");
    EXPECT_EQ(CFGetRetainCount(key), 1) << "the dictionary holds a copy, not the key";
    Text immutable = text("plain");
    CFDictionarySetValue(dict, immutable.get(), text("w").get());
    EXPECT_EQ(CFGetRetainCount(immutable.get()), 2) << "an immutable key needs no copy";
    CFRelease(key);
    CFRelease(dict);
}

TEST(CFDictionary, NullCallBacksHoldPlainPointersByIdentity) {
    std::size_t before = qvplat::Object::liveCount();
    CFMutableDictionaryRef plain = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    CFDictionarySetValue(plain, pointer(1), pointer(10));
    CFDictionarySetValue(plain, pointer(2), nullptr);
    EXPECT_EQ(CFDictionaryGetValue(plain, pointer(1)), pointer(10));
    const void* out = pointer(0x5a);
    EXPECT_TRUE(CFDictionaryGetValueIfPresent(plain, pointer(2), &out)) << "a null value is held";
    EXPECT_EQ(out, nullptr);
    Text a = text("same");
    Text b = text("same");
    CFDictionarySetValue(plain, a.get(), pointer(3));
    EXPECT_EQ(CFGetRetainCount(a.get()), 1) << "null callbacks retain nothing";
    EXPECT_FALSE(CFDictionaryContainsKey(plain, b.get())) << "an equal string is another key";
    CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, plain);
    EXPECT_EQ(CFDictionaryGetValue(copy, pointer(1)), pointer(10));
    EXPECT_EQ(CFGetRetainCount(a.get()), 1) << "the copy keeps the null callbacks";
    CFRelease(copy);
    CFRelease(plain);
    a = Text();
    b = Text();
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST(CFDictionary, MixedCallBacksRetainOnlyTheirSide) {
    std::size_t before = qvplat::Object::liveCount();
    CFMutableDictionaryRef dict =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, nullptr);
    Text key = text("k");
    CFDictionarySetValue(dict, key.get(), pointer(7));
    EXPECT_EQ(CFGetRetainCount(key.get()), 2);
    EXPECT_EQ(CFDictionaryGetValue(dict, text("k").get()), pointer(7));
    CFRelease(dict);
    EXPECT_EQ(CFGetRetainCount(key.get()), 1);
    key = Text();
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

// Hash and equality callbacks that count their calls, over integer keys.
struct Counting {
    static inline long hashes = 0;
    static inline long comparisons = 0;
    static CFHashCode hash(const void* key) {
        ++hashes;
        return reinterpret_cast<std::uintptr_t>(key) * 2654435761u;
    }
    static Boolean equal(const void* a, const void* b) {
        ++comparisons;
        return a == b;
    }
};

TEST(CFDictionary, LookupsStayConstantTimeAsTheTableGrows) {
    const CFDictionaryKeyCallBacks keys = {
        .version = 0,
        .retain = nullptr,
        .release = nullptr,
        .copyDescription = nullptr,
        .equal = Counting::equal,
        .hash = Counting::hash,
    };
    CFMutableDictionaryRef dict = CFDictionaryCreateMutable(nullptr, 0, &keys, nullptr);
    constexpr std::uintptr_t kCount = 20000;
    for (std::uintptr_t i = 1; i <= kCount; ++i) CFDictionarySetValue(dict, pointer(i), pointer(i));
    Counting::comparisons = 0;
    for (std::uintptr_t i = 1; i <= kCount; ++i) {
        ASSERT_EQ(CFDictionaryGetValue(dict, pointer(i)), pointer(i));
    }
    EXPECT_LT(Counting::comparisons, static_cast<long>(3 * kCount))
        << "a lookup should compare with a few keys, not scan the table";
    CFRelease(dict);
}

TEST(CFDictionary, CreateTakesPairsAndKeepsTheLastValueOfARepeatedKey) {
    Text k1 = text("a");
    Text k2 = text("b");
    Text k3 = text("a");
    Text v1 = text("1");
    Text v2 = text("2");
    Text v3 = text("3");
    const void* keys[] = {k1.get(), k2.get(), k3.get()};
    const void* values[] = {v1.get(), v2.get(), v3.get()};
    CFDictionaryRef dict = CFDictionaryCreate(
        nullptr, keys, values, 3, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    EXPECT_EQ(pairs(dict), (Pairs{{"a", "3"}, {"b", "2"}}));
    EXPECT_EQ(CFGetRetainCount(v1.get()), 1) << "the replaced value was released";
    CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(dict), k2.get(), v1.get());
    EXPECT_EQ(valueOf(dict, "b"), "2") << "an immutable dictionary refuses edits";
    EXPECT_EQ(CFDictionaryCreate(nullptr, nullptr, values, 1, nullptr, nullptr), nullptr);
    CFRelease(dict);
}

TEST(CFDictionary, EqualByContentsWhateverTheOrder) {
    CFMutableDictionaryRef a = typedDictionary();
    CFMutableDictionaryRef b = typedDictionary();
    put(a, "x", "1");
    put(a, "y", "2");
    put(b, "y", "2");
    put(b, "x", "1");
    CFDictionaryRef frozen = CFDictionaryCreateCopy(nullptr, a);
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_TRUE(CFEqual(a, frozen));
    EXPECT_EQ(CFHash(a), CFHash(b));
    put(b, "x", "other");
    EXPECT_FALSE(CFEqual(a, b));
    CFDictionaryRemoveValue(b, text("x").get());
    put(b, "z", "1");
    EXPECT_FALSE(CFEqual(a, b));
    CFRelease(a);
    CFRelease(b);
    CFRelease(frozen);
}

void collect(const void* key, const void* value, void* context) {
    static_cast<Pairs*>(context)->emplace_back(String::toUTF8(static_cast<CFStringRef>(key)),
                                               String::toUTF8(static_cast<CFStringRef>(value)));
}

TEST(CFDictionary, ApplyFunctionAndDescriptionFollowInsertionOrder) {
    CFMutableDictionaryRef dict = typedDictionary();
    put(dict, "zeta", "1");
    put(dict, "alpha", "2");
    put(dict, "mu", "3");
    Pairs seen;
    CFDictionaryApplyFunction(dict, collect, &seen);
    EXPECT_EQ(seen, (Pairs{{"zeta", "1"}, {"alpha", "2"}, {"mu", "3"}}));
    Text description(CFCopyDescription(dict));
    std::string shown = String::toUTF8(description.get());
    EXPECT_EQ(shown.rfind("<CFDictionary 0x", 0), 0u) << shown;
    EXPECT_NE(shown.find("count = 3"), std::string::npos) << shown;
    EXPECT_NE(shown.find("0 : zeta = 1\n\t1 : alpha = 2\n\t2 : mu = 3\n"), std::string::npos)
        << shown;
    CFRelease(dict);
}

TEST(CFDictionary, NestedContainersAreReleasedWithTheirParent) {
    std::size_t before = qvplat::Object::liveCount();
    CFMutableDictionaryRef outer = typedDictionary();
    CFMutableDictionaryRef inner = typedDictionary();
    CFMutableArrayRef list = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    SInt32 number = 3;
    Owned<CFNumberRef> three(CFNumberCreate(nullptr, kCFNumberSInt32Type, &number));
    CFArrayAppendValue(list, three.get());
    CFDictionarySetValue(inner, text("list").get(), list);
    CFDictionarySetValue(outer, text("inner").get(), inner);
    CFRelease(list);
    CFRelease(inner);
    three = Owned<CFNumberRef>();
    EXPECT_GT(qvplat::Object::liveCount(), before);
    CFRelease(outer);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

}  // namespace
