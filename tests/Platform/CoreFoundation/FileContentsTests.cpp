#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Platform/CoreFoundation/FileContents.h"
#include "Support/Platform/CoreFoundation/UnansweredFifo.h"

namespace {

namespace fs = std::filesystem;
using qvplat::readFileContents;

fs::path home() { return std::getenv("HOME"); }

TEST(ReadFileContents, ReadsEveryByteOfARegularFile) {
    // Larger than one read, with bytes a text reading would change.
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    bytes[1000] = '\r';
    bytes[1001] = '\n';
    std::ofstream(home() / "file", std::ios::binary) << bytes;
    auto read = readFileContents(home() / "file");
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
}

TEST(ReadFileContents, RefusesAFifoWithNoWriterWithoutWaiting) {
    UnansweredFifo fifo(home() / "fifo");
    int error = 0;
    std::optional<std::vector<unsigned char>> read;
    EXPECT_TRUE(fifo.returnsPromptly([&] { read = readFileContents(fifo.path(), &error); }))
        << "opening the FIFO waited for a writer";
    EXPECT_FALSE(read);
    EXPECT_EQ(error, EISDIR) << std::strerror(error);
}

TEST(ReadFileContents, RefusesWhatIsNoRegularFileWithTheReason) {
    fs::create_directory(home() / "folder");
    const struct {
        const char* label;
        fs::path path;
        int error;
    } cases[] = {
        {"missing", home() / "missing", ENOENT},
        {"folder", home() / "folder", EISDIR},
        {"character device", "/dev/null", EISDIR},
    };
    for (const auto& c : cases) {
        int error = 0;
        EXPECT_FALSE(readFileContents(c.path, &error)) << c.label;
        EXPECT_EQ(error, c.error) << c.label << ": " << std::strerror(error);
    }
}

}  // namespace
