#include <gtest/gtest.h>

#include <string>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Strings/QV_UniCharArray.h"

namespace {

// A caller's pointer block, as the calls without a count require.
class PointerBlock {
public:
    explicit PointerBlock(Size bytes)
        : units_(reinterpret_cast<unsigned short*>(NewPtrClear(bytes))) {}
    // A block holding `text` and its terminator.
    explicit PointerBlock(std::u16string_view text)
        : PointerBlock(static_cast<Size>(text.size() + 1) * 2) {
        text.copy(reinterpret_cast<char16_t*>(units_), text.size());
    }
    ~PointerBlock() { DisposePtr(reinterpret_cast<Ptr>(units_)); }
    PointerBlock(const PointerBlock&) = delete;
    PointerBlock& operator=(const PointerBlock&) = delete;

    unsigned short* get() const { return units_; }

private:
    unsigned short* units_;
};

std::u16string text(const QV_UniCharArray& array) {
    const unsigned short* units = array.GetBuffer();
    return units ? std::u16string(units, units + array.Length()) : std::u16string();
}

}  // namespace

TEST(QV_UniCharArray, SetWithCountCopiesThatManyUnitsAndTerminates) {
    const std::u16string source = u"日本語テキスト";
    QV_UniCharArray array(reinterpret_cast<const unsigned short*>(source.data()), 3);
    EXPECT_EQ(array.Length(), 3u);
    EXPECT_EQ(text(array), u"日本語");
    EXPECT_EQ(array.GetBuffer()[3], 0) << "the array must be 0-terminated";
    EXPECT_EQ(GetPtrSize(reinterpret_cast<Ptr>(const_cast<unsigned short*>(array.GetBuffer()))), 8);
}

TEST(QV_UniCharArray, SetWithoutCountTakesTheWholePointerBlock) {
    PointerBlock hello(u"hello");
    QV_UniCharArray array(hello.get(), 0);
    EXPECT_EQ(text(array), u"hello");

    PointerBlock twoBytes(Size{2});
    array.Set(twoBytes.get(), 0);
    EXPECT_EQ(array.Length(), 0u);

    array.Set(static_cast<const unsigned short*>(nullptr), 4);
    EXPECT_EQ(array.GetBuffer(), nullptr) << "a null source leaves the array empty";
}

TEST(QV_UniCharArray, SetFromStringsAndOtherArrays) {
    CFStringRef japanese = CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(u"日本語テキスト"), 7);
    QV_UniCharArray fromString(japanese);
    CFRelease(japanese);
    EXPECT_EQ(text(fromString), u"日本語テキスト");

    QV_UniCharArray fromBytes("\x93\xfa\x96{\x8c\xea \xb6\xc0\xb6\xc5");
    EXPECT_EQ(text(fromBytes), u"日本語 ｶﾀｶﾅ");

    QV_UniCharArray invalid("\x82");
    EXPECT_EQ(invalid.GetBuffer(), nullptr) << "a lone lead byte is not Mac Japanese";

    QV_UniCharArray copy;
    copy.Set(&fromString);
    EXPECT_EQ(text(copy), u"日本語テキスト");
    copy.Set(static_cast<QV_UniCharArray*>(nullptr));
    EXPECT_EQ(text(copy), u"日本語テキスト") << "a null other changes nothing";
    copy.Set(&copy);
    EXPECT_EQ(text(copy), u"日本語テキスト") << "setting an array from itself keeps its text";
}

TEST(QV_UniCharArray, GetCopiesWhatFitsTheCallersBlock) {
    QV_UniCharArray array(reinterpret_cast<const unsigned short*>(u"abcdef"), 6);
    const struct {
        const char* label;
        Size blockBytes;
        unsigned long expectedCount;
        std::u16string expected;
    } cases[] = {
        {"6-byte block holds 2 units", 6, 2, u"ab"},
        {"roomy block takes all", 40, 6, u"abcdef"},
        {"exact fit", 14, 6, u"abcdef"},
        {"2-byte block holds only the terminator", 2, 0, u""},
    };
    for (const auto& c : cases) {
        PointerBlock block(c.blockBytes);
        for (Size i = 0; i < c.blockBytes / 2; ++i) block.get()[i] = 0xEEEE;
        unsigned long count = 999;
        array.Get(block.get(), &count);
        EXPECT_EQ(count, c.expectedCount) << c.label;
        EXPECT_EQ(std::u16string(block.get(), block.get() + c.expectedCount), c.expected)
            << c.label;
        EXPECT_EQ(block.get()[c.expectedCount], 0) << c.label << ": terminator";
    }

    PointerBlock block(Size{8});
    unsigned long count = 999;
    QV_UniCharArray().Get(block.get(), &count);
    EXPECT_EQ(count, 999u) << "an empty array writes nothing";
    array.Get(nullptr, &count);
    EXPECT_EQ(count, 999u);
}

TEST(QV_UniCharArray, NumCharsReadsTheBlockSize) {
    const struct {
        Size bytes;
        unsigned long units;
    } cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {512, 255}};
    for (const auto& c : cases) {
        PointerBlock block(c.bytes);
        EXPECT_EQ(QV_UniCharArray::NumChars(block.get()), c.units) << c.bytes << " bytes";
    }
    EXPECT_EQ(QV_UniCharArray::NumChars(nullptr), 0u);
}

TEST(QV_UniCharArray, CompareTreatsAPrefixAsEqual) {
    const struct {
        const char* label;
        std::u16string array;
        std::u16string block;
        unsigned long count;
        int expected;
    } cases[] = {
        {"array beginning with the block", u"hello", u"hell", 0, 0},
        {"array shorter than the block", u"hell", u"hello", 0, -1},
        {"equal", u"hello", u"hello", 0, 0},
        {"smaller unit", u"heck", u"hello", 0, -1},
        {"larger unit", u"hem", u"hello", 0, 1},
        {"count limits the comparison", u"help", u"hello", 3, 0},
        {"count larger than the block is ignored", u"hello", u"hell", 9, 0},
        {"unsigned unit values", u"\xFF21", u"A", 0, 1},
    };
    for (const auto& c : cases) {
        QV_UniCharArray array(reinterpret_cast<const unsigned short*>(c.array.data()),
                              c.array.size());
        PointerBlock block(c.block);
        EXPECT_EQ(array.Compare(block.get(), c.count), c.expected) << c.label;
    }
    PointerBlock anything(u"a");
    EXPECT_EQ(QV_UniCharArray().Compare(anything.get(), 0), -1) << "an empty array is less";

    QV_UniCharArray hello(reinterpret_cast<const unsigned short*>(u"hello"), 5);
    QV_UniCharArray hell(reinterpret_cast<const unsigned short*>(u"hell"), 4);
    EXPECT_EQ(hello.Compare(&hell), 0);
    EXPECT_EQ(hell.Compare(&hello), -1);
}

TEST(QV_UniCharArray, ClearAndDestructionFreeTheBlock) {
    std::size_t before = qvplat::Object::liveCount();
    QV_UniCharArray array("\x93\xfa\x96{");
    const unsigned short* block = array.GetBuffer();
    ASSERT_NE(block, nullptr);
    array.Clear();
    EXPECT_EQ(array.GetBuffer(), nullptr);
    EXPECT_EQ(array.Length(), 0u);
    GetPtrSize(reinterpret_cast<Ptr>(const_cast<unsigned short*>(block)));
    EXPECT_EQ(MemError(), memWZErr) << "the block must be disposed";
    EXPECT_EQ(qvplat::Object::liveCount(), before) << "the converted string must be released";
}
