// Resource files built from folders, as make-rsrc builds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Files/ResourceFileReader.h"
#include "Platform/Files/ResourceFolder.h"
#include "Platform/Files/Resources.h"
#include "Support/ShiftJISText.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(QV_TEST_DATA_DIR) / "Platform" / "Files" / "ResourceFolder";

struct Expected {
    ResType type;
    SInt16 id;
    std::string name;
    std::string data;
};

TEST(BuildResourceFile, TakesOneFolderPerTypeAndOneFilePerResource) {
    std::string error;
    auto file = qvplat::buildResourceFile(kFolder, &error);
    ASSERT_TRUE(file) << error;
    qvplat::ResourceMap map;
    ASSERT_EQ(qvplat::readResourceMap(*file, &map), noErr);

    const Expected expected[] = {
        {'PICT', 20004, "fallback", "fallback picture bytes"},
        {'STR#', 128, "", std::string("\0\2\5Hello\4", 9) + sjis("世界")},
        {'TEXT', 128, sjis("メモ"), "メモの本文"},
        {'snd ', 200, "Beep", "sound"},
        {'vers', 1, "",
         std::string("\x01\x23\x40\x80\0\0\x05"
                     "1.2.3\0",
                     13)},
    };
    ASSERT_EQ(map.records().size(), std::size(expected)) << "the hidden file is skipped";
    for (const Expected& e : expected) {
        int index = map.find(e.type, e.id);
        ASSERT_GE(index, 0) << e.id;
        const qvplat::ResourceRecord& record = map.records()[static_cast<std::size_t>(index)];
        EXPECT_EQ(hex(record.name), hex(e.name)) << e.id;
        std::string data(file->begin() + record.dataOffset,
                         file->begin() + record.dataOffset + record.dataLength);
        EXPECT_EQ(hex(data), hex(e.data)) << e.id;
        EXPECT_EQ(record.attributes, 0) << e.id;
    }
}

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(BuildResourceFile, SaysWhichEntryIsWrong) {
    struct Case {
        const char* label;
        std::vector<std::string> files;
        std::string blamed;
    };
    const Case cases[] = {
        {"a type longer than four characters", {"PICTS/1"}, "PICTS"},
        {"a file beside the type folders", {"TEXT/1", "loose.txt"}, "loose.txt"},
        {"an id that is no number", {"TEXT/one.txt"}, "one.txt"},
        {"an id past 16 bits", {"TEXT/32768.txt"}, "32768.txt"},
        {"two files for one id", {"TEXT/1.txt", "TEXT/1 again.txt"}, "1.txt"},
        {"a name with no Mac Japanese form", {"TEXT/1 \xF0\x9F\x98\x80.txt"}, "1 "},
        {"a folder inside a type folder", {"TEXT/2/inner"}, "TEXT/2"},
    };
    for (const Case& c : cases) {
        fs::path folder = fs::path(std::getenv("HOME")) / c.label;
        for (const std::string& file : c.files) touch(folder / file);
        std::string error;
        EXPECT_FALSE(qvplat::buildResourceFile(folder, &error)) << c.label;
        EXPECT_NE(error.find(c.blamed), std::string::npos) << c.label << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(qvplat::buildResourceFile(fs::path(std::getenv("HOME")) / "missing", &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

TEST(BuildResourceFile, PadsShortTypesAndReadsEscapedSpaces) {
    fs::path folder = fs::path(std::getenv("HOME")) / "types";
    touch(folder / "snd/1");
    touch(folder / "a%20b/2");
    std::string error;
    auto file = qvplat::buildResourceFile(folder, &error);
    ASSERT_TRUE(file) << error;
    qvplat::ResourceMap map;
    ASSERT_EQ(qvplat::readResourceMap(*file, &map), noErr);
    EXPECT_GE(map.find('snd ', 1), 0);
    EXPECT_GE(map.find('a b ', 2), 0);
}

TEST(BuildResourceFile, ConvertsTheFilesAConversionNames) {
    fs::path folder = fs::path(std::getenv("HOME")) / "converted";
    touch(folder / "snd/1 Converted.wav");
    touch(folder / "snd/2 Kept.snd");
    touch(folder / "TEXT/3 Other type.wav");
    const qvplat::ResourceConversion conversions[] = {
        {.type = 'snd ',
         .extension = ".wav",
         .convert =
             [](std::span<const std::uint8_t> file, std::string*) {
                 std::vector<std::uint8_t> doubled(file.begin(), file.end());
                 doubled.insert(doubled.end(), file.begin(), file.end());
                 return std::optional(doubled);
             }},
    };
    std::string error;
    auto file = qvplat::buildResourceFile(folder, &error, conversions);
    ASSERT_TRUE(file) << error;
    qvplat::ResourceMap map;
    ASSERT_EQ(qvplat::readResourceMap(*file, &map), noErr);
    const std::pair<ResType, SInt16> kept[] = {{'snd ', 2}, {'TEXT', 3}};
    for (auto [type, id] : kept) {
        ASSERT_GE(map.find(type, id), 0);
        EXPECT_EQ(map.records()[static_cast<std::size_t>(map.find(type, id))].dataLength, 1u) << id;
    }
    ASSERT_GE(map.find('snd ', 1), 0);
    EXPECT_EQ(map.records()[static_cast<std::size_t>(map.find('snd ', 1))].dataLength, 2u);

    const qvplat::ResourceConversion refusing[] = {
        {.type = 'snd ',
         .extension = ".wav",
         .convert =
             [](std::span<const std::uint8_t>, std::string* problem) {
                 *problem = "not mono";
                 return std::optional<std::vector<std::uint8_t>>();
             }},
    };
    EXPECT_FALSE(qvplat::buildResourceFile(folder, &error, refusing));
    EXPECT_NE(error.find("1 Converted.wav: not mono"), std::string::npos) << error;
}

}  // namespace
