// A drag's items and flavours: each item made by its first flavour, a type put once, text read
// in the other flavour than the one put, and the statuses for what a drag does not hold.

#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/Drag.h"
#include "Support/ShiftJISText.h"

namespace {

class DragItemsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(NewDrag(&drag_), noErr); }
    void TearDown() override { DisposeDrag(drag_); }

    void put(DragItemRef item, FlavorType type, const std::string& bytes, FlavorFlags flags = 0) {
        EXPECT_EQ(AddDragItemFlavor(drag_, item, type, bytes.data(),
                                    static_cast<Size>(bytes.size()), flags),
                  noErr);
    }
    // The flavour's bytes from the offset; "(status N)" when a call fails.
    std::string read(DragItemRef item, FlavorType type, UInt32 offset = 0) {
        Size size = -7;
        if (OSErr status = GetFlavorDataSize(drag_, item, type, &size); status != noErr) {
            return "(status " + std::to_string(status) + ")";
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (OSErr status = GetFlavorData(drag_, item, type, bytes.data(), &size, offset);
            status != noErr) {
            return "(status " + std::to_string(status) + ")";
        }
        bytes.resize(static_cast<std::size_t>(size));
        return bytes;
    }

    DragRef drag_ = nullptr;
};

TEST_F(DragItemsTest, ItemsAreMadeByTheirFirstFlavourAndCountedInOrder) {
    put(7, 'TEXT', "a");
    put(3, 'TEXT', "b");
    put(7, 'PICT', "p");
    UInt16 count = 0;
    EXPECT_EQ(CountDragItems(drag_, &count), noErr);
    EXPECT_EQ(count, 2);
    DragItemRef first = 0;
    DragItemRef second = 0;
    EXPECT_EQ(GetDragItemReferenceNumber(drag_, 1, &first), noErr);
    EXPECT_EQ(GetDragItemReferenceNumber(drag_, 2, &second), noErr);
    EXPECT_EQ(first, 7u);
    EXPECT_EQ(second, 3u);
    EXPECT_EQ(CountDragItemFlavors(drag_, 7, &count), noErr);
    EXPECT_EQ(count, 2) << "the text partner made on request is not counted";
    FlavorType type = 0;
    EXPECT_EQ(GetFlavorType(drag_, 7, 2, &type), noErr);
    EXPECT_EQ(type, FlavorType{'PICT'});
    EXPECT_EQ(GetFlavorType(drag_, 7, 3, &type), badDragFlavorErr);
    EXPECT_EQ(GetDragItemReferenceNumber(drag_, 3, &first), badDragItemErr);
}

TEST_F(DragItemsTest, TextPutInOneFlavourIsReadInTheOther) {
    const std::string memo = sjis("メモ") + "\xF8\x9F";
    put(1, 'TEXT', memo);
    const std::u16string units = u"メモ\uE63E";
    EXPECT_EQ(hex(read(1, 'utxt')),
              hex(std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2)));
    FlavorFlags flags = 0;
    EXPECT_EQ(GetFlavorFlags(drag_, 1, 'utxt', &flags), noErr);
    EXPECT_EQ(flags, FlavorFlags{flavorSystemTranslated});
    const std::u16string back = u"電話";
    put(2, 'utxt', std::string(reinterpret_cast<const char*>(back.data()), back.size() * 2),
        flavorSenderOnly);
    EXPECT_EQ(hex(read(2, 'TEXT')), hex(sjis("電話")));
    EXPECT_EQ(GetFlavorFlags(drag_, 2, 'TEXT', &flags), noErr);
    EXPECT_EQ(flags, FlavorFlags{flavorSenderOnly | flavorSystemTranslated});
    EXPECT_EQ(read(1, 'TEXT', 2), sjis("モ") + "\xF8\x9F") << "read from an offset";
}

TEST_F(DragItemsTest, StatusesForWhatTheDragDoesNotHold) {
    put(1, 'TEXT', "a");
    EXPECT_EQ(AddDragItemFlavor(drag_, 1, 'TEXT', "b", 1, 0), duplicateFlavorErr);
    EXPECT_EQ(read(1, 'PICT'), "(status -1852)");
    EXPECT_EQ(read(2, 'TEXT'), "(status -1851)");
    DragActions action = 99;
    EXPECT_EQ(GetDragDropAction(drag_, &action), noErr);
    EXPECT_EQ(action, kDragActionNothing) << "until a receiver says what it did";
    DragRef gone = nullptr;
    ASSERT_EQ(NewDrag(&gone), noErr);
    EXPECT_EQ(DisposeDrag(gone), noErr);
    UInt16 count = 0;
    EXPECT_EQ(CountDragItems(gone, &count), badDragRefErr);
    EXPECT_EQ(DisposeDrag(gone), badDragRefErr);
}

}  // namespace
