#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

namespace fs = std::filesystem;

// A copy of a small program inside a bundle folder with type 'APPL' and creator 'QVut',
// running for the length of a test.
class BundledProcess {
public:
    BundledProcess() {
        fs::path bundle = fs::path(std::getenv("HOME")) / "Finder Test.app";
        fs::create_directories(bundle / "Contents" / "Linux");
        std::ofstream(bundle / "Contents" / "Info.plist")
            << "<plist version=\"1.0\"><dict>"
               "<key>CFBundlePackageType</key><string>APPL</string>"
               "<key>CFBundleSignature</key><string>QVut</string>"
               "</dict></plist>";
        fs::path program = bundle / "Contents" / "Linux" / "waiter";
        fs::copy_file("/bin/sleep", program);
        char* arguments[] = {const_cast<char*>("waiter"), const_cast<char*>("30"), nullptr};
        // posix_spawn returns once the program runs, so the walk sees the copy, not the test.
        spawned_ = posix_spawn(&pid_, program.c_str(), nullptr, nullptr, arguments, environ) == 0;
    }
    ~BundledProcess() {
        if (!spawned_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    BundledProcess(const BundledProcess&) = delete;
    BundledProcess& operator=(const BundledProcess&) = delete;

    bool spawned() const { return spawned_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool spawned_ = false;
};

}  // namespace

TEST(SystemQueries, ReportTheAquaLayoutAndVersion10_4_9) {
    EXPECT_TRUE(IsMacOSX());
    EXPECT_EQ(GetSystemVersion(), 0x1049);
}

TEST(FindProcess, GivesTheFirstProcessWithTheTypeAndCreator) {
    BundledProcess waiter;
    ASSERT_TRUE(waiter.spawned());
    ProcessSerialNumber psn{0xAAAA, 0xBBBB};
    ASSERT_TRUE(FindProcess('APPL', 'QVut', &psn));
    ProcessInfoRec info{};
    info.processInfoLength = sizeof info;
    ASSERT_EQ(GetProcessInformation(&psn, &info), noErr);
    EXPECT_EQ(info.processSignature, static_cast<OSType>('QVut'));
    EXPECT_EQ(psn.lowLongOfPSN, static_cast<UInt32>(waiter.pid()));
    EXPECT_TRUE(FindProcess('APPL', 'QVut', nullptr)) << "the serial number is optional";
}

TEST(GetCurrentSpec, SpecifiesTheRunningProgram) {
    FSSpec spec{};
    ASSERT_EQ(GetCurrentSpec(&spec), noErr);
    FSRef ref;
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    UInt8 path[4096];
    ASSERT_EQ(FSRefMakePath(&ref, path, sizeof path), noErr);
    EXPECT_EQ(fs::path(reinterpret_cast<char*>(path)), fs::canonical("/proc/self/exe"));
    EXPECT_EQ(GetCurrentSpec(nullptr), paramErr);
}

TEST(FindProcess, NoMatchLeavesTheSerialNumberAlone) {
    ProcessSerialNumber psn{0xAAAA, 0xBBBB};
    EXPECT_FALSE(FindProcess('APPL', 'QVno', &psn));
    EXPECT_EQ(psn.highLongOfPSN, 0xAAAAu);
    EXPECT_EQ(psn.lowLongOfPSN, 0xBBBBu);
}

TEST(Print4CharCode, PrintsTheCodesCharactersWithTheDefaultOrTheCallersFormat) {
    const struct {
        const char* label;
        const char* format;
        unsigned long code;
        const char* expected;
    } cases[] = {
        {"default format", nullptr, 'cmds', ">>> FourCharCode = 'cmds' (0x636D6473).\n"},
        {"zero bytes shown as \\0", nullptr, 0x61000062,
         ">>> FourCharCode = 'a\\0\\0b' (0x61000062).\n"},
        {"caller's format", "[%s]\n", 'Tbsh', "[Tbsh]\n"},
        {"only the low 32 bits", "%s %X\n", 0x1'6162'6364UL, "abcd 61626364\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        Print4CharCode(c.format, c.code);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.label;
    }
}
