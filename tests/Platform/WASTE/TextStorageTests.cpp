// The engine's gap buffer: whatever the sequence of edits, it reads back as the same edits on
// a plain string, a span is the text's bytes in one piece with a readable byte after them,
// and the handle it hands out holds exactly the text.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Platform/Memory/MacMemory.h"
#include "Platform/WASTE/TextStorage.h"

namespace {

using qvplat::TextStorage;

std::string randomBytes(std::mt19937& random, std::size_t most) {
    std::string bytes(random() % (most + 1), '\0');
    for (char& byte : bytes) byte = static_cast<char>('a' + random() % 26);
    return bytes;
}

TEST(TextStorage, EditsAnywhereReadBackAsOnAString) {
    TextStorage storage;
    ASSERT_EQ(storage.allocate(), noErr);
    std::string model;
    std::mt19937 random(11);
    for (int edit = 0; edit < 2000; ++edit) {
        const auto at = static_cast<SInt32>(random() % (model.size() + 1));
        const auto count = static_cast<SInt32>(
            std::min<std::size_t>(random() % 20, model.size() - static_cast<std::size_t>(at)));
        // Now and then a paste large enough to grow the gap.
        const std::string bytes = randomBytes(random, edit % 97 == 0 ? 9000 : 12);
        ASSERT_EQ(storage.replace(at, count, bytes), noErr);
        model.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(count), bytes);
        if (edit % 50 == 0) {
            ASSERT_EQ(storage.bytes(0, storage.length()), model) << "after edit " << edit;
            const auto from = static_cast<SInt32>(random() % (model.size() + 1));
            const auto length = static_cast<SInt32>(model.size()) - from;
            const char* span = storage.span(from, length);
            ASSERT_EQ(std::string(span, static_cast<std::size_t>(length)), model.substr(from));
            EXPECT_EQ(span[length], '\0') << "the byte after the text's end";
        }
    }
    EXPECT_EQ(storage.find('q', 0, storage.length()),
              static_cast<SInt32>(std::min(model.find('q'), model.size())));
}

TEST(TextStorage, ASpanInsideTheTextIsFollowedByTheNextByte) {
    TextStorage storage;
    ASSERT_EQ(storage.allocate(), noErr);
    storage.replace(0, 0, "abcdef");
    storage.replace(3, 0, "");  // the gap now lies after "abc"
    const char* span = storage.span(1, 2);
    EXPECT_EQ(std::string(span, 3), "bcd");
}

TEST(TextStorage, TheHandleHoldsExactlyTheTextAndEditsGoOnAfterIt) {
    TextStorage storage;
    ASSERT_EQ(storage.allocate(), noErr);
    storage.replace(0, 0, "hello world");
    storage.replace(5, 6, "");
    Handle handle = storage.handle();
    EXPECT_EQ(GetHandleSize(handle), 5);
    EXPECT_EQ(std::string(*handle, 5), "hello");
    ASSERT_EQ(storage.replace(0, 0, ">"), noErr);
    EXPECT_EQ(storage.bytes(0, storage.length()), ">hello");
    EXPECT_EQ(std::string(storage.span(0, 6), 7), std::string(">hello\0", 7));
}

}  // namespace
