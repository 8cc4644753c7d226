#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Platform/Files/Files.h"
#include "Platform/System/Processes.h"

namespace {

namespace fs = std::filesystem;

bool operator==(const ProcessSerialNumber& a, const ProcessSerialNumber& b) {
    return a.highLongOfPSN == b.highLongOfPSN && a.lowLongOfPSN == b.lowLongOfPSN;
}

struct Info {
    OSErr status;
    ProcessInfoRec record;
    std::string name;
};

Info informationOf(ProcessSerialNumber psn) {
    Info info{};
    unsigned char name[32];
    std::memset(name, 0xEE, sizeof name);
    info.record.processInfoLength = sizeof(ProcessInfoRec);
    info.record.processName = name;
    info.record.processType = 0xDEADBEEF;
    info.status = GetProcessInformation(&psn, &info.record);
    if (info.status == noErr) info.name.assign(reinterpret_cast<char*>(name + 1), name[0]);
    return info;
}

// The serial number of the first process, in the platform's walk, whose type and creator
// match: how a caller finds a running application.
std::optional<ProcessSerialNumber> findProcess(OSType type, OSType creator) {
    ProcessSerialNumber psn = {0, kNoProcess};
    while (GetNextProcess(&psn) == noErr) {
        Info info = informationOf(psn);
        if (info.status == noErr && info.record.processType == type &&
            info.record.processSignature == creator) {
            return psn;
        }
    }
    return std::nullopt;
}

// A copy of a small program inside a bundle folder, started and stopped by the test.
class BundledProcess {
public:
    explicit BundledProcess(const fs::path& bundle) {
        fs::create_directories(bundle / "Contents" / "Linux");
        std::ofstream(bundle / "Contents" / "Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<plist version=\"1.0\"><dict>\n"
               "<key>CFBundlePackageType</key><string>APPL</string>\n"
               "<key>CFBundleSignature</key><string>QVtx</string>\n"
               "<key>CFBundleExecutable</key><string>waiter</string>\n"
               "</dict></plist>\n";
        fs::path program = bundle / "Contents" / "Linux" / "waiter";
        fs::copy_file("/bin/sleep", program);
        pid_ = fork();
        if (pid_ == 0) {
            execl(program.c_str(), "waiter", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Wait until the child runs the copied program rather than the test's image.
        fs::path exe = fs::path("/proc") / std::to_string(pid_) / "exe";
        for (int tries = 0; tries < 500; ++tries) {
            std::error_code failed;
            if (fs::read_symlink(exe, failed) == program) break;
            usleep(2000);
        }
    }
    BundledProcess(const BundledProcess&) = delete;
    BundledProcess& operator=(const BundledProcess&) = delete;
    ~BundledProcess() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

}  // namespace

TEST(GetCurrentProcess, NamesTheTestProgram) {
    ProcessSerialNumber current = {0xAAAA, 0xBBBB};
    ASSERT_EQ(GetCurrentProcess(&current), noErr);
    Info byNumber = informationOf(current);
    Info byConstant = informationOf({0, kCurrentProcess});
    ASSERT_EQ(byNumber.status, noErr);
    ASSERT_EQ(byConstant.status, noErr);
    EXPECT_TRUE(byNumber.record.processNumber == current);
    EXPECT_TRUE(byConstant.record.processNumber == current);
    EXPECT_EQ(byNumber.name, "platform_tests");
    // Unbundled programs have type '????' (0x3F3F3F3F).
    EXPECT_EQ(byNumber.record.processType, 0x3F3F3F3Fu) << "the test program is not bundled";
    EXPECT_EQ(GetCurrentProcess(nullptr), paramErr);
}

TEST(GetNextProcess, WalksEveryProcessOnceAndEndsWithNoProcess) {
    ProcessSerialNumber current;
    GetCurrentProcess(&current);
    ProcessSerialNumber psn = {0, kNoProcess};
    UInt32 previous = 0;
    bool sawCurrent = false;
    OSErr status;
    while ((status = GetNextProcess(&psn)) == noErr) {
        EXPECT_GT(psn.lowLongOfPSN, previous) << "processes come in ascending order";
        previous = psn.lowLongOfPSN;
        sawCurrent = sawCurrent || psn == current;
    }
    EXPECT_EQ(status, procNotFound);
    EXPECT_TRUE(psn == (ProcessSerialNumber{0, kNoProcess}));
    EXPECT_TRUE(sawCurrent);
}

TEST(GetProcessInformation, GivesABundledProgramItsBundlesTypeCreatorAndName) {
    fs::path bundle = fs::path(std::getenv("HOME")) / "Waiter.app";
    BundledProcess process(bundle);
    Info info = informationOf({1, static_cast<UInt32>(process.pid())});
    ASSERT_EQ(info.status, noErr);
    EXPECT_EQ(info.record.processType, 'APPL');
    EXPECT_EQ(info.record.processSignature, 'QVtx');
    EXPECT_EQ(info.name, "Waiter");
    ProcessSerialNumber self;
    GetCurrentProcess(&self);
    EXPECT_TRUE(info.record.processLauncher == self) << "the test started it";

    std::optional<ProcessSerialNumber> found = findProcess('APPL', 'QVtx');
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->lowLongOfPSN, static_cast<UInt32>(process.pid()));
}

TEST(GetProcessInformation, SpecifiesTheApplicationOnDisk) {
    fs::path bundle = fs::path(std::getenv("HOME")) / "Spec.app";
    BundledProcess process(bundle);
    FSSpec spec;
    std::memset(&spec, 0xEE, sizeof spec);
    ProcessInfoRec record{};
    record.processInfoLength = sizeof record;
    record.processAppSpec = &spec;
    ProcessSerialNumber psn = {1, static_cast<UInt32>(process.pid())};
    ASSERT_EQ(GetProcessInformation(&psn, &record), noErr);
    EXPECT_EQ(record.processAppSpec, &spec) << "the caller's pointer stays";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]), "Spec.app")
        << "a bundled program is specified by its bundle folder";
    FSRef ref;
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    UInt8 path[1024];
    ASSERT_EQ(FSRefMakePath(&ref, path, sizeof path), noErr);
    EXPECT_EQ(fs::path(reinterpret_cast<char*>(path)), fs::canonical(bundle));

    ProcessSerialNumber self = {0, kCurrentProcess};
    ASSERT_EQ(GetProcessInformation(&self, &record), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]), "platform_tests")
        << "an unbundled program is specified by its program file";
}

TEST(GetProcessInformation, RefusesMissingArgumentsAndEndedProcesses) {
    ProcessInfoRec record{};
    record.processInfoLength = sizeof record;
    ProcessSerialNumber current = {0, kCurrentProcess};
    EXPECT_EQ(GetProcessInformation(nullptr, &record), paramErr);
    EXPECT_EQ(GetProcessInformation(&current, nullptr), paramErr);
    record.processInfoLength = 8;
    EXPECT_EQ(GetProcessInformation(&current, &record), paramErr) << "record too short";
    EXPECT_EQ(informationOf({1, 0x7FFFFFF0}).status, procNotFound) << "no such process";
    EXPECT_EQ(informationOf({0, kNoProcess}).status, procNotFound);

    ProcessSerialNumber bogus = {77, 5};
    EXPECT_EQ(GetNextProcess(&bogus), paramErr);
    EXPECT_EQ(GetNextProcess(nullptr), paramErr);
}
