// The Resource Manager's calls over the process's chain of open files. Files are opened from
// bytes here; opening them through file references is in ResourcesOpenTests.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/ResourceChain.h"
#include "Platform/Files/ResourceFileWriter.h"
#include "Platform/Files/Resources.h"
#include "Platform/Memory/MacMemory.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ShiftJISText.h"

namespace {

namespace fs = std::filesystem;
using qvplat::ResourceChain;
using qvplat::ResourceFileWriter;

struct Resource {
    ResType type;
    ResID id;
    std::string data;
    std::string name = "";
    UInt8 attributes = 0;
};

std::vector<std::uint8_t> fileOf(const std::vector<Resource>& resources) {
    ResourceFileWriter writer;
    for (const Resource& r : resources) {
        writer.add(r.type, r.id, r.name, r.attributes,
                   {reinterpret_cast<const std::uint8_t*>(r.data.data()), r.data.size()});
    }
    return writer.bytes();
}

std::string contents(Handle h) {
    if (!h) return "(null)";
    return std::string(*h, static_cast<std::size_t>(GetHandleSize(h)));
}

bool isLive(Handle h) {
    HGetState(h);
    return MemError() == noErr;
}

// Files opened by a test are closed again, and the file that was current is made current.
class ResourceChainTest : public testing::Test {
protected:
    ResFileRefNum open(const std::vector<Resource>& resources) {
        ResFileRefNum refNum = ResourceChain::the().open(fileOf(resources));
        EXPECT_GT(refNum, 0) << "status " << ResError();
        opened_.push_back(refNum);
        return refNum;
    }
    void TearDown() override {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) CloseResFile(*it);
        UseResFile(saved_);
    }

    ResFileRefNum saved_ = CurResFile();
    std::vector<ResFileRefNum> opened_;
};

TEST_F(ResourceChainTest, OpenedFileBecomesCurrentAboveTheOthers) {
    ResFileRefNum lower = open({{'TEXT', 1, "lower"}});
    EXPECT_EQ(CurResFile(), lower);
    ResFileRefNum upper = open({{'TEXT', 2, "upper"}});
    EXPECT_NE(upper, lower);
    EXPECT_EQ(CurResFile(), upper);
    EXPECT_EQ(ResError(), noErr);
}

TEST_F(ResourceChainTest, SearchesFromTheCurrentFileDownOrOnlyTheCurrentFile) {
    ResFileRefNum lower = open({{'TEXT', 1, "lower 1"}, {'TEXT', 2, "lower 2"}});
    ResFileRefNum upper = open({{'TEXT', 1, "upper 1"}, {'TEXT', 3, "upper 3"}});
    struct Case {
        const char* label;
        ResFileRefNum current;
        bool oneFile;
        ResID id;
        const char* expected;
    };
    const Case cases[] = {
        {"the current file's own", upper, false, 1, "upper 1"},
        {"found below the current file", upper, false, 2, "lower 2"},
        {"Get1Resource looks at the current file only", upper, true, 2, "(null)"},
        {"Get1Resource finds the current file's", upper, true, 3, "upper 3"},
        {"files above the current one are not searched", lower, false, 3, "(null)"},
        {"the lower file's own when it is current", lower, false, 1, "lower 1"},
        {"the system file holds nothing", 0, false, 1, "(null)"},
    };
    for (const Case& c : cases) {
        UseResFile(c.current);
        Handle h = c.oneFile ? Get1Resource('TEXT', c.id) : GetResource('TEXT', c.id);
        EXPECT_EQ(contents(h), c.expected) << c.label;
        EXPECT_EQ(ResError(), h ? noErr : resNotFound) << c.label;
    }
}

TEST_F(ResourceChainTest, ReadingTwiceGivesTheSameHandleUntilReleased) {
    open({{'TEXT', 128, "memo"}});
    Handle first = GetResource('TEXT', 128);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetResource('TEXT', 128), first);
    EXPECT_EQ(Get1Resource('TEXT', 128), first);
    EXPECT_EQ(GetHandleSize(first), 4);
    EXPECT_TRUE(HGetState(first) & kHandleIsResourceMask);

    ReleaseResource(first);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_FALSE(isLive(first)) << "a released resource's handle is disposed of";
    Handle again = GetResource('TEXT', 128);
    EXPECT_EQ(contents(again), "memo");
}

TEST_F(ResourceChainTest, AHandleDisposedBehindTheChainsBackIsReadAfresh) {
    open({{'TEXT', 1, "first"}});
    Handle h = GetResource('TEXT', 1);
    DisposeHandle(h);
    Handle stranger = NewHandle(5);  // may take the freed address
    Handle again = GetResource('TEXT', 1);
    EXPECT_NE(again, stranger);
    EXPECT_EQ(contents(again), "first");
    EXPECT_TRUE(HGetState(again) & kHandleIsResourceMask);
    DisposeHandle(stranger);
}

TEST_F(ResourceChainTest, ClosingAFileDisposesItsResourcesAndMakesTheOneBelowCurrent) {
    ResFileRefNum lower = open({});
    ResFileRefNum upper = open({{'TEXT', 1, "upper"}});
    Handle h = GetResource('TEXT', 1);
    CloseResFile(upper);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_FALSE(isLive(h));
    EXPECT_EQ(CurResFile(), lower);
    EXPECT_EQ(GetResource('TEXT', 1), nullptr);
}

TEST_F(ResourceChainTest, ClosingAFileBelowTheCurrentOneKeepsTheCurrentOne) {
    ResFileRefNum lower = open({{'TEXT', 1, "lower"}});
    ResFileRefNum upper = open({});
    CloseResFile(lower);
    EXPECT_EQ(CurResFile(), upper);
    EXPECT_EQ(GetResource('TEXT', 1), nullptr);
}

TEST_F(ResourceChainTest, UnknownFilesAreRefusedAndChangeNothing) {
    ResFileRefNum refNum = open({});
    UseResFile(refNum + 100);
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(CurResFile(), refNum);
    CloseResFile(refNum + 100);
    EXPECT_EQ(ResError(), resFNotFound);
    UseResFile(0);
    EXPECT_EQ(ResError(), noErr);
    CloseResFile(0);
    EXPECT_EQ(CurResFile(), 0) << "the system file stays open";
}

TEST_F(ResourceChainTest, DetachedResourceBelongsToTheCaller) {
    ResFileRefNum refNum = open({{'snd ', 200, "beep"}});
    Handle detached = GetResource('snd ', 200);
    DetachResource(detached);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_FALSE(HGetState(detached) & kHandleIsResourceMask);
    Handle fresh = GetResource('snd ', 200);
    EXPECT_NE(fresh, detached);

    CloseResFile(refNum);
    EXPECT_TRUE(isLive(detached)) << "closing the file leaves a detached handle alone";
    EXPECT_EQ(contents(detached), "beep");
    EXPECT_FALSE(isLive(fresh));
    DisposeHandle(detached);
}

TEST_F(ResourceChainTest, StoredAttributesLockOrMarkTheHandle) {
    open({{'PICT', 1, "", "", resLocked}, {'PICT', 2, "", "", resPurgeable | resPreload}});
    SignedByte locked = HGetState(GetResource('PICT', 1));
    SignedByte purgeable = HGetState(GetResource('PICT', 2));
    EXPECT_EQ(locked, kHandleIsResourceMask | kHandleLockedMask);
    EXPECT_EQ(purgeable, kHandleIsResourceMask | kHandlePurgeableMask);
}

TEST_F(ResourceChainTest, GetResInfoGivesTypeIdAndName) {
    std::string name = sjis("ドコモ");
    open({{'PICT', 20000, "sheet", name}, {'PICT', -5, "unnamed"}});
    ResID id = 7;
    ResType type = 'SENT';
    Str255 text = {3, 'x', 'y', 'z'};
    GetResInfo(GetResource('PICT', 20000), &id, &type, text);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(id, 20000);
    EXPECT_EQ(type, 'PICT');
    EXPECT_EQ(hex(std::string(reinterpret_cast<char*>(text) + 1, text[0])), hex(name));

    GetResInfo(GetResource('PICT', -5), &id, nullptr, text);
    EXPECT_EQ(id, -5);
    EXPECT_EQ(text[0], 0);
}

TEST_F(ResourceChainTest, HandlesThatAreNoResourcesAreRefused) {
    Handle plain = NewHandle(4);
    ResID id = 7;
    ResType type = 'SENT';
    Str255 text = {1, 'x'};
    GetResInfo(plain, &id, &type, text);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(type, 'SENT');
    EXPECT_EQ(text[0], 1);
    ReleaseResource(plain);
    EXPECT_EQ(ResError(), resNotFound);
    DetachResource(plain);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_TRUE(isLive(plain));
    DisposeHandle(plain);
    GetResInfo(nullptr, &id, &type, text);
    EXPECT_EQ(ResError(), resNotFound);
}

std::string pascal(std::string_view text) {
    return std::string(1, static_cast<char>(text.size())) + std::string(text);
}

TEST_F(ResourceChainTest, GetIndStringCountsFromOneAndGivesEmptyWhenMissing) {
    std::string kanji = sjis("二番");
    std::string list = std::string("\0\3", 2) + pascal("one") + pascal("") + pascal(kanji);
    std::string endsEarly = std::string("\0\5", 2) + pascal("only") + std::string("\7ab", 3);
    open({{'STR#', 128, list}, {'STR#', 129, endsEarly}, {'STR#', 130, "\1"}});
    struct Case {
        const char* label;
        SInt16 listId;
        SInt16 index;
        std::string expected;
    };
    const Case cases[] = {
        {"first", 128, 1, "one"},
        {"an empty string in the list", 128, 2, ""},
        {"Mac Japanese text", 128, 3, kanji},
        {"index 0", 128, 0, ""},
        {"negative index", 128, -1, ""},
        {"past the count", 128, 4, ""},
        {"missing list", 131, 1, ""},
        {"a string before the list ends early", 129, 1, "only"},
        {"a string cut off by the end of the list", 129, 2, ""},
        {"past the end of a list that ends early", 129, 4, ""},
        {"a list too short for its count", 130, 1, ""},
    };
    for (const Case& c : cases) {
        Str255 text;
        std::memset(text, 0xEE, sizeof text);
        GetIndString(text, c.listId, c.index);
        EXPECT_EQ(hex(std::string(reinterpret_cast<char*>(text) + 1, text[0])), hex(c.expected))
            << c.label;
    }
}

void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A main bundle whose program is "Host", with `rsrc` as Contents/Resources/<name>.
fs::path makeMainBundle(const std::string& name, const std::vector<std::uint8_t>& rsrc) {
    fs::path bundle = fs::path(std::getenv("HOME")) / "Host.app";
    std::string info =
        "<plist version=\"1.0\"><dict><key>CFBundleExecutable</key><string>Host</string>"
        "</dict></plist>";
    writeFile(bundle / "Contents" / "Info.plist", {info.begin(), info.end()});
    writeFile(bundle / "Contents" / "Linux" / "Host", {});
    writeFile(bundle / "Contents" / "Resources" / name, rsrc);
    return bundle;
}

TEST(ResourceChainStart, OpensTheApplicationsOwnFileAboveTheSystemFile) {
    ScopedEnvironment environment({"QV_MAIN_BUNDLE"});
    fs::path bundle = makeMainBundle("Host.rsrc", fileOf({{'vers', 1, "\1\2\x30\x80"}}));
    environment.set("QV_MAIN_BUNDLE", bundle.string());

    std::optional<fs::path> file = ResourceChain::applicationFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, bundle / "Contents" / "Resources" / "Host.rsrc");
    ResourceChain chain(file);
    EXPECT_GT(chain.current(), 0);
    EXPECT_EQ(contents(chain.get('vers', 1, qvplat::SearchDepth::CurrentFileOnly)), "\1\2\x30\x80");
}

TEST(ResourceChainStart, WithoutAnApplicationFileOnlyTheSystemFileIsOpen) {
    ScopedEnvironment environment({"QV_MAIN_BUNDLE"});
    fs::path bundle = makeMainBundle("Other.rsrc", fileOf({{'vers', 1, "x"}}));
    environment.set("QV_MAIN_BUNDLE", bundle.string());
    EXPECT_FALSE(ResourceChain::applicationFile());

    ResourceChain missing(bundle / "Contents" / "Resources" / "Host.rsrc");
    EXPECT_EQ(missing.current(), 0);
    EXPECT_EQ(missing.status(), noErr);
}

TEST(ResourceChainStart, ADamagedApplicationFileIsLeftClosed) {
    fs::path file = fs::path(std::getenv("HOME")) / "Damaged.rsrc";
    std::vector<std::uint8_t> bytes = fileOf({{'vers', 1, "x"}});
    bytes.pop_back();
    writeFile(file, bytes);
    ResourceChain chain(file);
    EXPECT_EQ(chain.current(), 0);
    EXPECT_EQ(chain.status(), noErr);
}

}  // namespace
