#include "Support/Platform/Files/FileTestSupport.h"

namespace {

using namespace files_test;

std::string urlText(CFURLRef url) {
    CFStringRef text = CFURLGetString(url);
    char buffer[4096] = {};
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    return buffer;
}

TEST(CFURLCreateFromFSRef, MakesAFileURLWithASlashForAFolder) {
    fs::create_directory(home() / "フォルダ");
    writeFile(home() / "フォルダ" / "memo.txt", "x");
    FSRef folderRef = refTo(home() / "フォルダ");
    CFURLRef folder = CFURLCreateFromFSRef(nullptr, &folderRef);
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(CFURLHasDirectoryPath(folder));
    FSRef back = sentinel<FSRef>();
    ASSERT_TRUE(CFURLGetFSRef(folder, &back));
    EXPECT_TRUE(sameObject(back, refTo(home() / "フォルダ")));
    EXPECT_EQ(urlText(folder).rfind("file://", 0), 0u) << urlText(folder);
    CFRelease(folder);
}

TEST(CFURLGetFSRef, FailsForWhatNamesNoObject) {
    FSRef ref = sentinel<FSRef>();
    CFURLRef missing = CFURLCreateWithString(nullptr, CFSTR("file:///no/such/file"), nullptr);
    CFURLRef web = CFURLCreateWithString(nullptr, CFSTR("http://example.com/"), nullptr);
    EXPECT_FALSE(CFURLGetFSRef(missing, &ref));
    EXPECT_FALSE(CFURLGetFSRef(web, &ref));
    EXPECT_FALSE(CFURLGetFSRef(nullptr, &ref));
    EXPECT_TRUE(untouched(ref));
    CFRelease(missing);
    CFRelease(web);
    FSRef garbage = garbageRef();
    EXPECT_EQ(CFURLCreateFromFSRef(nullptr, &garbage), nullptr);
}

}  // namespace
