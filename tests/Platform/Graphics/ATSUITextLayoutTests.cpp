// Text layouts: their context, their text and the style runs over it.
#include <gtest/gtest.h>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/ATSUnicode.h"
#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ATSUCreateTextLayout(&layout_), noErr);
        ASSERT_EQ(ATSUCreateStyle(&style_), noErr);
    }
    void TearDown() override {
        EXPECT_EQ(ATSUDisposeTextLayout(layout_), noErr);
        EXPECT_EQ(ATSUDisposeStyle(style_), noErr);
    }

    OSStatus setContext(ByteCount size, CGContextRef context) {
        ATSUAttributeTag tag = kATSUCGContextTag;
        ATSUAttributeValuePtr value = &context;
        return ATSUSetLayoutControls(layout_, 1, &tag, &size, &value);
    }
    CGContextRef context() {
        CGContextRef context = reinterpret_cast<CGContextRef>(0x1);
        ATSUGetLayoutControl(layout_, kATSUCGContextTag, sizeof context, &context, nullptr);
        return context;
    }

    ATSUTextLayout layout_ = nullptr;
    ATSUStyle style_ = nullptr;
    const UniChar text_[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
};

TEST_F(LayoutTest, ContextControlTakesAPointerSizedContext) {
    cgtest::Bitmap bitmap(4, 4);
    EXPECT_EQ(setContext(4, bitmap.context()), kATSUInvalidAttributeSizeErr)
        << "4 bytes cannot hold a 64-bit reference";
    EXPECT_EQ(context(), nullptr) << "a layout starts without a context";
    EXPECT_EQ(setContext(sizeof(CGContextRef), bitmap.context()), noErr);
    EXPECT_EQ(context(), bitmap.context());
    EXPECT_EQ(setContext(sizeof(CGContextRef), nullptr), noErr);
    EXPECT_EQ(context(), nullptr);
}

TEST_F(LayoutTest, ContextControlRefusesWhatIsNoContext) {
    EXPECT_EQ(setContext(sizeof(CGContextRef), reinterpret_cast<CGContextRef>(style_)),
              kATSUInvalidAttributeValueErr);
    EXPECT_EQ(context(), nullptr);
}

TEST_F(LayoutTest, OnlyTheContextIsALayoutControl) {
    Fixed width = Long2Fix(100);
    ATSUAttributeTag tag = 1;  // the line width control, not taken here
    ByteCount size = sizeof width;
    ATSUAttributeValuePtr value = &width;
    EXPECT_EQ(ATSUSetLayoutControls(layout_, 1, &tag, &size, &value), kATSUInvalidAttributeTagErr);
    EXPECT_EQ(ATSUGetLayoutControl(layout_, tag, size, &width, nullptr),
              kATSUInvalidAttributeTagErr);
    EXPECT_EQ(ATSUSetLayoutControls(layout_, 1, nullptr, &size, &value), paramErr);
}

TEST_F(LayoutTest, KeepsTheContextAliveUntilItGoes) {
    std::size_t before = qvplat::Object::liveCount();
    {
        cgtest::Bitmap bitmap(4, 4);
        ASSERT_EQ(setContext(sizeof(CGContextRef), bitmap.context()), noErr);
    }
    EXPECT_EQ(qvplat::Object::liveCount(), before + 1) << "the layout's reference holds it";
    ASSERT_EQ(setContext(sizeof(CGContextRef), nullptr), noErr);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

TEST_F(LayoutTest, TextLocationIsKeptAsGiven) {
    ASSERT_EQ(ATSUSetTextPointerLocation(layout_, text_, 2, 3, 8), noErr);
    void* text = nullptr;
    Boolean handle = true;
    UniCharArrayOffset offset = 99;
    UniCharCount length = 99, total = 99;
    EXPECT_EQ(ATSUGetTextLocation(layout_, &text, &handle, &offset, &length, &total), noErr);
    EXPECT_EQ(text, text_);
    EXPECT_FALSE(handle);
    EXPECT_EQ(offset, 2u);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(total, 8u);
    ASSERT_EQ(ATSUSetTextPointerLocation(layout_, text_, 5, kATSUToTextEnd, 8), noErr);
    EXPECT_EQ(ATSUGetTextLocation(layout_, nullptr, nullptr, nullptr, &length, nullptr), noErr);
    EXPECT_EQ(length, 3u) << "to the text's end";
}

TEST_F(LayoutTest, RangesOutsideTheTextAreRefused) {
    struct Case {
        const char* label;
        UniCharArrayOffset offset;
        UniCharCount length;
        OSStatus expected;
    } text[] = {
        {"the whole buffer", 0, 8, noErr},
        {"an empty text at the end", 8, 0, noErr},
        {"past the end", 6, 3, kATSUInvalidTextRangeErr},
        {"starting past the end", 9, 0, kATSUInvalidTextRangeErr},
    };
    for (const Case& c : text) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ATSUSetTextPointerLocation(layout_, text_, c.offset, c.length, 8), c.expected);
    }
    ASSERT_EQ(ATSUSetTextPointerLocation(layout_, text_, 2, 4, 8), noErr);
    Case runs[] = {
        {"the text", 2, 4, noErr},
        {"from the text's beginning", kATSUFromTextBeginning, 1, noErr},
        {"before the text", 1, 2, kATSUInvalidTextRangeErr},
        {"past its end", 4, 3, kATSUInvalidTextRangeErr},
    };
    for (const Case& c : runs) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ATSUSetRunStyle(layout_, style_, c.offset, c.length), c.expected);
    }
}

TEST_F(LayoutTest, AnEmptyTextNeedsNoBuffer) {
    EXPECT_EQ(ATSUSetTextPointerLocation(layout_, nullptr, 0, 0, 0), noErr);
    EXPECT_EQ(ATSUSetRunStyle(layout_, style_, 0, 0), noErr);
    EXPECT_EQ(ATSUSetTextPointerLocation(layout_, nullptr, 0, 1, 1), paramErr);
}

TEST(ATSUTextLayoutLifetime, AStyleInUseOutlivesItsDisposalUntilTheLayoutGoes) {
    std::size_t before = qvplat::Object::liveCount();
    ATSUTextLayout layout = nullptr;
    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateTextLayout(&layout), noErr);
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    const UniChar text[] = {'x', 'y'};
    ASSERT_EQ(ATSUSetTextPointerLocation(layout, text, 0, 2, 2), noErr);
    ASSERT_EQ(ATSUSetRunStyle(layout, style, 0, 2), noErr);
    ASSERT_EQ(ATSUDisposeStyle(style), noErr);
    Rect rect;
    EXPECT_EQ(ATSUMeasureTextImage(layout, 0, 2, 0, 0, &rect), noErr) << "the style still draws";
    EXPECT_EQ(ATSUDisposeTextLayout(layout), noErr);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

}  // namespace
