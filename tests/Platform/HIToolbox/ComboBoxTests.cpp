// The combo box's list by index, its creation, and what makes it an edit text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFArray.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace {

using edittexttest::textOf;

class ComboBoxTest : public viewtest::ViewsTest {
protected:
    HIViewRef make(std::vector<CFStringRef> items, OptionBits attributes = 0) {
        CFArrayRef list = CFArrayCreate(nullptr, reinterpret_cast<const void**>(items.data()),
                                        static_cast<CFIndex>(items.size()), &kCFTypeArrayCallBacks);
        const HIRect bounds{{0, 0}, {120, 22}};
        HIViewRef box = nullptr;
        EXPECT_EQ(HIComboBoxCreate(&bounds, CFSTR("12"), nullptr, list, attributes, &box), noErr);
        CFRelease(list);
        return box;
    }
};

std::vector<std::string> itemsOf(HIViewRef box) {
    std::vector<std::string> items;
    for (CFIndex i = 0; i < static_cast<CFIndex>(HIComboBoxGetItemCount(box)); ++i) {
        CFStringRef text = nullptr;
        EXPECT_EQ(HIComboBoxCopyTextItemAtIndex(box, i, &text), noErr);
        items.push_back(qvplat::String::toUTF8(text));
        CFRelease(text);
    }
    return items;
}

TEST_F(ComboBoxTest, TheListIsFilledReadAndEmptiedByIndex) {
    HIViewRef box = make({CFSTR("10"), CFSTR("20")});
    EXPECT_EQ(textOf(box), "12") << "a combo box is an edit text";
    CFIndex index = -1;
    EXPECT_EQ(HIComboBoxAppendTextItem(box, CFSTR("30"), &index), noErr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(HIComboBoxInsertTextItemAtIndex(box, 0, CFSTR("5")), noErr);
    EXPECT_EQ(HIComboBoxInsertTextItemAtIndex(box, 4, CFSTR("40")), noErr) << "at the count";
    EXPECT_EQ(itemsOf(box), (std::vector<std::string>{"5", "10", "20", "30", "40"}));
    EXPECT_EQ(HIComboBoxRemoveItemAtIndex(box, 1), noErr);
    EXPECT_EQ(itemsOf(box), (std::vector<std::string>{"5", "20", "30", "40"}));

    CFStringRef text = nullptr;
    EXPECT_EQ(HIComboBoxInsertTextItemAtIndex(box, 9, CFSTR("x")), paramErr);
    EXPECT_EQ(HIComboBoxInsertTextItemAtIndex(box, 0, nullptr), paramErr);
    EXPECT_EQ(HIComboBoxCopyTextItemAtIndex(box, 4, &text), paramErr);
    EXPECT_EQ(HIComboBoxRemoveItemAtIndex(box, -1), paramErr);
    EXPECT_EQ(HIComboBoxGetItemCount(box), 4u);
    CFRelease(box);
}

TEST_F(ComboBoxTest, ASortingComboBoxPutsEachTextInItsPlace) {
    HIViewRef box = make({CFSTR("b"), CFSTR("d")}, kHIComboBoxAutoSortAttribute);
    CFIndex index = -1;
    HIComboBoxAppendTextItem(box, CFSTR("c"), &index);
    EXPECT_EQ(index, 1);
    HIComboBoxInsertTextItemAtIndex(box, 3, CFSTR("a"));
    EXPECT_EQ(itemsOf(box), (std::vector<std::string>{"a", "b", "c", "d"}));
    CFRelease(box);
}

TEST_F(ComboBoxTest, OnlyComboBoxesHaveAList) {
    viewtest::OwnedView plain;
    CFIndex index = -1;
    EXPECT_EQ(HIComboBoxGetItemCount(plain), 0u);
    EXPECT_EQ(HIComboBoxAppendTextItem(plain, CFSTR("x"), &index), paramErr);
    EXPECT_FALSE(HIComboBoxIsListVisible(plain));
    const HIRect bounds{{0, 0}, {10, 10}};
    HIViewRef box = nullptr;
    CFTypeRef notText = CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks);
    CFArrayRef list = CFArrayCreate(nullptr, &notText, 1, &kCFTypeArrayCallBacks);
    EXPECT_EQ(HIComboBoxCreate(&bounds, nullptr, nullptr, list, 0, &box), paramErr);
    CFRelease(list);
    CFRelease(notText);
}

}  // namespace
