#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Files/ResourceFileReader.h"
#include "Platform/Files/ResourceFileWriter.h"
#include "Platform/Files/Resources.h"
#include "Support/ShiftJISText.h"

namespace {

using qvplat::ResourceFileWriter;
using qvplat::ResourceMap;
using qvplat::ResourceRecord;
using Bytes = std::vector<std::uint8_t>;
using Added = ResourceFileWriter::Added;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string hexOf(const Bytes& bytes) {
    return hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// 'PICT' -1 unnamed "xyz", and 'STR ' 128 "A", locked, "hi".
Bytes twoResourceFile() {
    ResourceFileWriter writer;
    EXPECT_EQ(writer.add('STR ', 128, "A", resLocked, bytesOf("hi")), Added::Yes);
    EXPECT_EQ(writer.add('PICT', -1, "", 0, bytesOf("xyz")), Added::Yes);
    return writer.bytes();
}

void put32(Bytes& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void put16(Bytes& file, std::size_t at, std::uint16_t value) {
    file[at] = static_cast<std::uint8_t>(value >> 8);
    file[at + 1] = static_cast<std::uint8_t>(value);
}

TEST(ResourceFileWriter, WritesTheDocumentedLayout) {
    // Header, type table in code order, entries in id order, names, then data.
    const Bytes expected = {
        'Q',  'V',  'R',  'F',  0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x4F,  // header
        0x00, 0x00, 0x00, 0x10,                                                  //
        'P',  'I',  'C',  'T',  0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28,  // types
        'S',  'T',  'R',  ' ',  0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x38,  //
        0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x4A,  // PICT -1
        0x00, 0x00, 0x00, 0x03,                                                  //
        0x00, 0x80, 0x10, 0x00, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00, 0x4D,  // STR  128
        0x00, 0x00, 0x00, 0x02,                                                  //
        0x01, 'A',                                                               // names
        'x',  'y',  'z',  'h',  'i',                                             // data
    };
    EXPECT_EQ(hexOf(twoResourceFile()), hexOf(expected));
}

TEST(ResourceFileWriter, RefusesDuplicatesAndLongNames) {
    ResourceFileWriter writer;
    ASSERT_EQ(writer.add('TEXT', 1, "", 0, {}), Added::Yes);
    EXPECT_EQ(writer.add('TEXT', 1, "", 0, bytesOf("again")), Added::Duplicate);
    EXPECT_EQ(writer.add('TEXT', 2, std::string(256, 'n'), 0, {}), Added::NameTooLong);
    EXPECT_EQ(writer.add('TEXT', 3, std::string(255, 'n'), 0, {}), Added::Yes);
}

TEST(ResourceFileReader, ReadsWhatTheWriterWrote) {
    ResourceFileWriter writer;
    std::string name = sjis("絵文字");
    writer.add('PICT', 20000, name, resPurgeable, bytesOf("sheet"));
    writer.add('PICT', 20004, "", 0, {});
    writer.add('STR#', -32768, std::string(255, 'x'), 0, bytesOf("\0\0"));
    Bytes file = writer.bytes();

    ResourceMap map;
    ASSERT_EQ(qvplat::readResourceMap(file, &map), noErr);
    ASSERT_EQ(map.records().size(), 3u);
    const ResourceRecord& sheet = map.records()[map.find('PICT', 20000)];
    EXPECT_EQ(hex(sheet.name), hex(name));
    EXPECT_EQ(sheet.attributes, resPurgeable);
    EXPECT_EQ(std::string(file.begin() + sheet.dataOffset,
                          file.begin() + sheet.dataOffset + sheet.dataLength),
              "sheet");
    EXPECT_EQ(map.records()[map.find('PICT', 20004)].dataLength, 0u);
    EXPECT_EQ(map.records()[map.find('STR#', -32768)].name.size(), 255u);
    EXPECT_EQ(map.find('PICT', 20001), -1);
    EXPECT_EQ(map.find('STR ', 20000), -1);
}

TEST(ResourceFileReader, ReadsAFileWithoutResources) {
    ResourceMap map;
    EXPECT_EQ(qvplat::readResourceMap(ResourceFileWriter().bytes(), &map), noErr);
    EXPECT_TRUE(map.records().empty());
}

// Offsets in twoResourceFile(): types at 16 and 28, entries at 40 and 56, names at 72,
// data at 74; 79 bytes in all.
struct Damage {
    const char* label;
    std::function<void(Bytes&)> apply;
    OSErr expected;
};

TEST(ResourceFileReader, RefusesTruncatedAndDamagedFiles) {
    const std::vector<Damage> damages = {
        {"empty file", [](Bytes& f) { f.clear(); }, eofErr},
        {"shorter than the header", [](Bytes& f) { f.resize(15); }, eofErr},
        {"one byte cut off the end", [](Bytes& f) { f.pop_back(); }, eofErr},
        {"cut inside the type table", [](Bytes& f) { f.resize(30); }, eofErr},
        {"one byte after the end", [](Bytes& f) { f.push_back(0); }, mapReadErr},
        {"wrong magic", [](Bytes& f) { f[0] = 'X'; }, mapReadErr},
        {"version 2", [](Bytes& f) { put16(f, 4, 2); }, mapReadErr},
        {"more types than the table holds", [](Bytes& f) { put16(f, 6, 6); }, mapReadErr},
        {"type table inside the header", [](Bytes& f) { put32(f, 12, 4); }, mapReadErr},
        {"type table past the end", [](Bytes& f) { put32(f, 12, 0xFFFFFFF8); }, mapReadErr},
        {"entries past the end", [](Bytes& f) { put32(f, 24, 70); }, mapReadErr},
        {"entries inside the header", [](Bytes& f) { put32(f, 24, 0); }, mapReadErr},
        {"more entries than the file holds", [](Bytes& f) { put16(f, 32, 3); }, mapReadErr},
        {"data past the end", [](Bytes& f) { put32(f, 48, 77); }, mapReadErr},
        {"data length past the end", [](Bytes& f) { put32(f, 52, 6); }, mapReadErr},
        {"data range wrapping round 4 GB", [](Bytes& f) { put32(f, 52, 0xFFFFFFF0); }, mapReadErr},
        {"name offset past the end", [](Bytes& f) { put32(f, 60, 79); }, mapReadErr},
        {"name longer than the file", [](Bytes& f) { f[72] = 200; }, mapReadErr},
        {"name offset inside the header", [](Bytes& f) { put32(f, 60, 3); }, mapReadErr},
        {"one type listed twice", [](Bytes& f) { put32(f, 28, 'PICT'); }, mapReadErr},
        {"one id listed twice",
         [](Bytes& f) {
             put16(f, 20, 2);  // 'PICT' also takes the next entry, made id -1 as well
             put16(f, 56, 0xFFFF);
         },
         mapReadErr},
    };
    for (const Damage& damage : damages) {
        Bytes file = twoResourceFile();
        damage.apply(file);
        ResourceRecord sentinel;
        sentinel.type = 'SENT';
        ResourceMap map(std::vector<ResourceRecord>{sentinel});
        EXPECT_EQ(qvplat::readResourceMap(file, &map), damage.expected) << damage.label;
        ASSERT_EQ(map.records().size(), 1u) << damage.label << ": the map was changed";
        EXPECT_EQ(map.records()[0].type, 'SENT') << damage.label;
    }
}

TEST(ResourceFileReader, AcceptsSharedDataAndReservedFieldsSet) {
    Bytes file = twoResourceFile();
    put32(file, 56 + 8, 74);  // 'STR ' 128 now shares 'PICT' -1's bytes
    file[22] = 0xAB;          // reserved half of the first type entry
    file[43] = 0xCD;          // reserved byte of the first resource entry
    ResourceMap map;
    ASSERT_EQ(qvplat::readResourceMap(file, &map), noErr);
    EXPECT_EQ(map.records()[map.find('STR ', 128)].dataOffset, 74u);
}

}  // namespace
