// Icon family files: the PNG elements read in order of size, the other elements skipped, and
// any malformed file refused as a whole.
#include <gtest/gtest.h>

#include "Platform/Media/IconFamilyReader.h"
#include "Platform/Media/Icons.h"
#include "Support/Platform/Media/IconTestFiles.h"

namespace {

using namespace icontest;

std::vector<int> sidesOf(const std::vector<qvplat::IconImage>& images) {
    std::vector<int> sides;
    for (const auto& image : images) sides.push_back(image.side());
    return sides;
}

std::vector<UInt8> withLength(std::vector<UInt8> file, std::size_t at, UInt32 length) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<UInt8>(length >> (24 - 8 * i));
    return file;
}

const std::vector<UInt8> kJPEG2000{0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n', 1, 2};

}  // namespace

TEST(IconFamilyReader, ReadsThePNGElementsAndSkipsTheOthers) {
    const std::vector<UInt8> png32 = solidPNG(32, kColor32);
    const struct {
        const char* label;
        std::vector<UInt8> file;
        std::vector<int> sides;
    } cases[] = {
        {"three sizes and a raw element, in file order", threeSizeFamily(), {128, 16, 32}},
        {"a JPEG 2000 image in a PNG element",
         iconFamily({{'ic08', kJPEG2000}, {'icp5', png32}}),
         {32}},
        {"a second element of one type", iconFamily({{'icp5', png32}, {'icp5', {1, 2, 3}}}), {32}},
        {"bytes after the family's length",
         [&] {
             std::vector<UInt8> file = iconFamily({{'icp5', png32}});
             file.insert(file.end(), {0xDE, 0xAD});
             return file;
         }(),
         {32}},
    };
    for (const auto& c : cases) {
        std::vector<qvplat::IconImage> images;
        EXPECT_EQ(qvplat::readIconFamily(c.file, images), noErr) << c.label;
        EXPECT_EQ(sidesOf(images), c.sides) << c.label;
    }
}

TEST(IconFamilyReader, RefusesMalformedFilesWhole) {
    const std::vector<UInt8> png = solidPNG(16, kColor16);
    const std::vector<UInt8> good = iconFamily({{'icp4', png}});
    const std::size_t elementLength = 12;
    const struct {
        const char* label;
        std::vector<UInt8> file;
    } cases[] = {
        {"no bytes", {}},
        {"a header cut short", {'i', 'c', 'n', 's', 0, 0}},
        {"another signature",
         [&] {
             std::vector<UInt8> file = good;
             file[0] = 'I';
             return file;
         }()},
        {"a length past the end", withLength(good, 4, static_cast<UInt32>(good.size() + 1))},
        {"a length shorter than the header", withLength(good, 4, 7)},
        {"the file cut short", std::vector<UInt8>(good.begin(), good.end() - 1)},
        {"an element running past the family",
         withLength(good, elementLength, static_cast<UInt32>(good.size()))},
        {"an element shorter than its header", withLength(good, elementLength, 4)},
        {"an element header cut short",
         [&] {
             std::vector<UInt8> file = iconFamily({{'icp4', png}});
             file.insert(file.end(), {'i', 'c'});
             return withLength(file, 4, static_cast<UInt32>(file.size()));
         }()},
        {"a PNG element that is no PNG", iconFamily({{'icp4', {1, 2, 3, 4, 5, 6, 7, 8, 9}}})},
        {"a PNG cut in half",
         iconFamily({{'icp4', std::vector<UInt8>(png.begin(), png.begin() + png.size() / 2)}})},
        {"a PNG larger than any icon", iconFamily({{'ic10', solidPNG(1025, kColor16)}})},
        {"a bad PNG after a good one", iconFamily({{'icp4', png}, {'icp5', {0x89, 'P'}}})},
        {"no element", iconFamily({})},
        {"only raw elements", iconFamily({{'is32', std::vector<UInt8>(768, 0)}})},
        {"only JPEG 2000 images", iconFamily({{'ic09', kJPEG2000}})},
    };
    for (const auto& c : cases) {
        std::vector<qvplat::IconImage> images;
        EXPECT_EQ(qvplat::readIconFamily(c.file, images), noIconDataAvailableErr) << c.label;
        EXPECT_TRUE(images.empty()) << c.label;
    }
}
