// Icon services: registration by creator and type from icon files, the lookups and counted
// references, and the errors for arguments, files and pairs that are not there.
#include <gtest/gtest.h>

#include "Platform/CoreFoundation/Runtime.h"
#include "Support/Platform/CoreFoundation/UnansweredFifo.h"
#include "Platform/Media/Icons.h"
#include "Support/Platform/Media/IconTestFiles.h"

namespace {

using namespace icontest;

IconRef const kSentinel = reinterpret_cast<IconRef>(0x5E17);

class IconServices : public testing::Test {
protected:
    FSRef familyFile(const std::string& name, const std::vector<UInt8>& bytes = threeSizeFamily()) {
        const fs::path path = home() / name;
        writeBytes(path, bytes);
        return referenceTo(path);
    }
    UInt16 owners(IconRef icon) {
        UInt16 count = 0;
        EXPECT_EQ(GetIconRefOwners(icon, &count), noErr);
        return count;
    }
    std::size_t live_ = qvplat::Object::liveCount();
};

}  // namespace

TEST_F(IconServices, RegisteredIconIsFoundUntilUnregisteredAndThenGoes) {
    const FSRef file = familyFile("family.icns");
    IconRef registered = kSentinel;
    ASSERT_EQ(RegisterIconRefFromFSRef('QVts', 'TLIC', &file, &registered), noErr);
    ASSERT_NE(registered, kSentinel);
    EXPECT_EQ(owners(registered), 1) << "the registration's own reference";

    IconRef found = kSentinel;
    EXPECT_EQ(GetIconRef(kOnSystemDisk, 'QVts', 'TLIC', &found), noErr);
    EXPECT_EQ(found, registered);
    EXPECT_EQ(owners(registered), 2) << "GetIconRef hands out one more reference";
    EXPECT_EQ(ReleaseIconRef(found), noErr);

    EXPECT_EQ(GetIconRef(kOnSystemDisk, 'QVts', 'XXXX', &found), noSuchIconErr)
        << "the type is part of the key";
    EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noErr);
    found = kSentinel;
    EXPECT_EQ(GetIconRef(kOnSystemDisk, 'QVts', 'TLIC', &found), noSuchIconErr);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noSuchIconErr);
    EXPECT_EQ(qvplat::Object::liveCount(), live_) << "the icon went with its registration";
}

TEST_F(IconServices, AReferenceOutlivesTheRegistration) {
    const FSRef file = familyFile("family.icns");
    IconRef registered = nullptr;
    ASSERT_EQ(RegisterIconRefFromFSRef('QVts', 'TLIC', &file, &registered), noErr);
    EXPECT_EQ(AcquireIconRef(registered), noErr);
    EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noErr);
    EXPECT_EQ(owners(registered), 1);
    EXPECT_EQ(ReleaseIconRef(registered), noErr);
    EXPECT_EQ(qvplat::Object::liveCount(), live_);
}

TEST_F(IconServices, RegisteringAPairAgainKeepsItsIconUntilEachRegistrationIsUndone) {
    const FSRef first = familyFile("family.icns");
    IconRef icon = nullptr, again = nullptr;
    ASSERT_EQ(RegisterIconRefFromFSRef('QVts', 'TLIC', &first, &icon), noErr);
    const FSRef malformed = familyFile("malformed.icns", {'i', 'c', 'n', 's'});
    EXPECT_EQ(RegisterIconRefFromFSRef('QVts', 'TLIC', &malformed, &again), noErr)
        << "a registered pair's file is not read again";
    EXPECT_EQ(again, icon);
    EXPECT_EQ(owners(icon), 2);

    EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noErr);
    IconRef found = nullptr;
    EXPECT_EQ(GetIconRef(kOnSystemDisk, 'QVts', 'TLIC', &found), noErr) << "one registration left";
    ReleaseIconRef(found);
    EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noErr);
    EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noSuchIconErr);
    EXPECT_EQ(qvplat::Object::liveCount(), live_);
}

TEST_F(IconServices, RegistrationFailuresRegisterNothing) {
    const FSRef good = familyFile("family.icns");
    const FSRef malformed = familyFile("malformed.icns", {'i', 'c', 'n', 's', 0, 0, 0, 9});
    const FSRef gone = familyFile("gone.icns");
    fs::remove(home() / "gone.icns");
    const struct {
        const char* label;
        const FSRef* file;
        bool withOut;
        OSErr status;
    } cases[] = {
        {"no file", nullptr, true, paramErr},
        {"no place for the icon", &good, false, paramErr},
        {"a file that is gone", &gone, true, fnfErr},
        {"a malformed file", &malformed, true, noIconDataAvailableErr},
    };
    for (const auto& c : cases) {
        IconRef icon = kSentinel;
        EXPECT_EQ(RegisterIconRefFromFSRef('QVts', 'TLIC', c.file, c.withOut ? &icon : nullptr),
                  c.status)
            << c.label;
        EXPECT_EQ(icon, kSentinel) << c.label;
        EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noSuchIconErr) << c.label;
    }
    EXPECT_EQ(qvplat::Object::liveCount(), live_);
}

TEST_F(IconServices, AnIconFileThatIsAFifoIsRefusedWithoutWaiting) {
    UnansweredFifo fifo(home() / "fifo.icns");
    const FSRef file = referenceTo(fifo.path());
    IconRef icon = kSentinel;
    OSErr status = noErr;
    EXPECT_TRUE(fifo.returnsPromptly([&] {
        status = RegisterIconRefFromFSRef('QVts', 'TLIC', &file, &icon);
    })) << "opening the FIFO waited for a writer";
    EXPECT_EQ(status, ioErr);
    EXPECT_EQ(icon, kSentinel);
    EXPECT_EQ(UnregisterIconRef('QVts', 'TLIC'), noSuchIconErr);
}

TEST_F(IconServices, ReferenceCallsRefuseWhatIsNoIcon) {
    const IconRef notAnIcon = reinterpret_cast<IconRef>(
        const_cast<void*>(static_cast<const void*>(CFSTR("not an icon"))));
    UInt16 count = 77;
    for (IconRef ref : {IconRef{nullptr}, notAnIcon}) {
        EXPECT_EQ(AcquireIconRef(ref), paramErr);
        EXPECT_EQ(ReleaseIconRef(ref), paramErr);
        EXPECT_EQ(GetIconRefOwners(ref, &count), paramErr);
    }
    EXPECT_EQ(count, 77);
    EXPECT_EQ(GetIconRef(kOnSystemDisk, 'QVts', 'TLIC', nullptr), paramErr);
}
