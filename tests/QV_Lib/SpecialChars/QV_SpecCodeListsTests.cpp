// The code lists as constant data: their sizes, their shared prefix and the au list's codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "QV_Lib/SpecialChars/QV_SpecCodeLists.h"

namespace {

std::vector<std::uint16_t> codesOf(const QV_SpecCharSetRecord& set) {
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < set.count; ++i) codes.push_back(set.codes[i].code);
    return codes;
}

std::vector<std::uint16_t> expand(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<std::uint16_t> codes;
    for (auto [first, last] : runs) {
        for (int code = first; code <= last; ++code)
            codes.push_back(static_cast<std::uint16_t>(code));
    }
    return codes;
}

}  // namespace

TEST(QV_SpecCodeLists, SetsHaveTheirPicturesAndCounts) {
    const auto sets = QV_SpecCharSets();
    const struct {
        std::int32_t pictureID;
        std::int32_t count;
    } expected[] = {{20000, 252}, {20001, 497}, {20002, 480}, {20003, 415}};
    for (std::size_t set = 0; set < sets.size(); ++set) {
        EXPECT_EQ(sets[set].pictureID, expected[set].pictureID) << "set " << set;
        EXPECT_EQ(sets[set].count, expected[set].count) << "set " << set;
    }
}

TEST(QV_SpecCodeLists, WillcomBeginsWithTheImodeCodesInTheirOrder) {
    const auto imode = codesOf(QV_SpecCharSets()[0]);
    const auto willcom = codesOf(QV_SpecCharSets()[3]);
    ASSERT_GT(willcom.size(), imode.size());
    EXPECT_TRUE(std::equal(imode.begin(), imode.end(), willcom.begin()));
    EXPECT_EQ(willcom[252], 0xF040);
    EXPECT_EQ(willcom.back(), 0xF150);
}

TEST(QV_SpecCodeLists, AuListHoldsExactlyTheAuCodes) {
    auto au = codesOf(QV_SpecCharSets()[1]);
    std::sort(au.begin(), au.end());
    const auto expected = expand({
        {0xF340, 0xF347}, {0xF34A, 0xF359}, {0xF35C, 0xF37E}, {0xF380, 0xF3C8}, {0xF3CA, 0xF3CC},
        {0xF3CE, 0xF3D3}, {0xF3D7, 0xF3E6}, {0xF3EB, 0xF3EC}, {0xF3EE, 0xF3FC}, {0xF440, 0xF47E},
        {0xF480, 0xF488}, {0xF48A, 0xF48D}, {0xF640, 0xF67E}, {0xF680, 0xF6F6}, {0xF6F8, 0xF6FA},
        {0xF75B, 0xF75C}, {0xF768, 0xF769}, {0xF76C, 0xF76C}, {0xF76E, 0xF76F}, {0xF771, 0xF772},
        {0xF78E, 0xF790}, {0xF79D, 0xF79D}, {0xF79F, 0xF79F}, {0xF7A5, 0xF7A5}, {0xF7AE, 0xF7AE},
        {0xF7B1, 0xF7B4}, {0xF7B6, 0xF7B7}, {0xF7B9, 0xF7B9}, {0xF7BC, 0xF7C4}, {0xF7CC, 0xF7D1},
        {0xF7DF, 0xF7DF}, {0xF7E5, 0xF7E8}, {0xF7EA, 0xF7FC},
    });
    EXPECT_EQ(au, expected);
}
