// QV_Icon: registering a bundle's icon resource or referencing an icon, giving it up when the
// object goes or holds another, the references it hands out, and drawing.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "QV_Lib/Media/QV_Icon.h"
#include "Support/Platform/Media/IconTestFiles.h"
#include "Support/ScopedEnvironment.h"

namespace {

using namespace icontest;
using qdtest::rect;
using qdtest::RectArg;
using qdtest::TestWorld;

constexpr OSType kCreator = 'QVts';
constexpr OSType kType = 'TLIC';

class QVIcon : public testing::Test {
protected:
    void SetUp() override {
        bundleFolder_ = writeIconBundle("Tool", threeSizeFamily());
        writeBytes(bundleFolder_ / "Contents" / "Resources" / "Broken.icns", {'i', 'c', 'n', 's'});
        bundle_ = createBundle(bundleFolder_);
        // The bundle keeps what its first lookups find; icons are counted from here on.
        for (CFStringRef name : {CFSTR("Tool"), CFSTR("Broken"), CFSTR("Missing")}) {
            if (CFURLRef url = CFBundleCopyResourceURL(bundle_, name, CFSTR("icns"), nullptr))
                CFRelease(url);
        }
        live_ = qvplat::Object::liveCount();
    }
    void TearDown() override {
        CFRelease(bundle_);
        QV_Icon::mToolBundle = nullptr;
        QV_Icon::mToolCreator = 0;
        EXPECT_EQ(qvplat::Object::liveCount(), live_) << "every icon given up";
    }

    static bool registered(OSType creator, OSType type) {
        IconRef found = nullptr;
        if (GetIconRef(kOnSystemDisk, creator, type, &found) != noErr) return false;
        ReleaseIconRef(found);
        return true;
    }
    static UInt16 owners(IconRef icon) {
        UInt16 count = 0;
        EXPECT_EQ(GetIconRefOwners(icon, &count), noErr);
        return count;
    }
    // The colour the icon (or the object's icon) draws in a 32-pixel square.
    static std::uint32_t drawn(const QV_Icon& icon) {
        TestWorld world(rect(0, 0, 32, 32));
        EXPECT_EQ(icon.PlotIcon(RectArg{rect(0, 0, 32, 32)}, kAlignNone, kTransformNone, 0), noErr);
        return world.pixel(16, 16);
    }
    static std::uint32_t drawn(IconRef icon) {
        TestWorld world(rect(0, 0, 32, 32));
        EXPECT_EQ(PlotIconRef(RectArg{rect(0, 0, 32, 32)}, kAlignNone, kTransformNone, 0, icon),
                  noErr);
        return world.pixel(16, 16);
    }
    static bool empty(const QV_Icon& icon) {
        TestWorld world(rect(0, 0, 32, 32));
        return icon.PlotIcon(RectArg{rect(0, 0, 32, 32)}, kAlignNone, kTransformNone, 0) == -1 &&
               icon.Copy() == nullptr;
    }

    std::size_t live_ = 0;
    fs::path bundleFolder_;
    CFBundleRef bundle_ = nullptr;
};

}  // namespace

TEST_F(QVIcon, DestroyingTheRegisteringObjectUnregistersButACopyStaysUsable) {
    IconRef copy = nullptr;
    {
        QV_Icon icon(kCreator, kType, CFSTR("Tool"), bundle_);
        EXPECT_TRUE(registered(kCreator, kType));
        EXPECT_EQ(drawn(icon), kColor32);
        copy = icon.Copy();
        EXPECT_EQ(owners(copy), 2) << "the registration's and the copy's";
    }
    EXPECT_FALSE(registered(kCreator, kType));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(owners(copy), 1);
    EXPECT_EQ(drawn(copy), kColor32);
    EXPECT_EQ(ReleaseIconRef(copy), noErr);
}

TEST_F(QVIcon, RegistWithoutBundleLooksInTheMainBundle) {
    ScopedEnvironment environment{"QV_MAIN_BUNDLE"};
    environment.set("QV_MAIN_BUNDLE", bundleFolder_.string());
    QV_Icon icon;
    EXPECT_EQ(icon.Regist(kCreator, kType, CFSTR("Tool"), nullptr), noErr);
    EXPECT_TRUE(registered(kCreator, kType));
}

TEST_F(QVIcon, RegistWithANullNameAndABundleLeavesEverything) {
    {
        QV_Icon icon(kCreator, kType, CFSTR("Tool"), bundle_);
        EXPECT_EQ(icon.Regist('othr', 'OTHR', nullptr, bundle_), noErr);
        EXPECT_EQ(drawn(icon), kColor32) << "the icon is still held";
    }
    EXPECT_FALSE(registered(kCreator, kType)) << "the kept creator and type were unregistered";
}

TEST_F(QVIcon, RegistWithoutNameAndBundleReferencesTheSystemsIcon) {
    QV_Icon owner(kCreator, kType, CFSTR("Tool"), bundle_);
    IconRef shared = owner.Copy();
    {
        QV_Icon icon(kCreator, kType, nullptr, nullptr);
        EXPECT_EQ(drawn(icon), kColor32);
        EXPECT_EQ(owners(shared), 3);
    }
    EXPECT_TRUE(registered(kCreator, kType)) << "a referencing object unregisters nothing";
    EXPECT_EQ(owners(shared), 2);
    ReleaseIconRef(shared);

    QV_Icon unknown('none', 'NONE', nullptr, nullptr);
    EXPECT_TRUE(empty(unknown)) << "no icon for a pair nobody registered";
}

TEST_F(QVIcon, RegistrationFailuresLeaveNoIconAndAnswerZero) {
    for (CFStringRef name : {CFSTR("Missing"), CFSTR("Broken")}) {
        QV_Icon icon;
        EXPECT_EQ(icon.Regist(kCreator, kType, name, bundle_), noErr);
        EXPECT_TRUE(empty(icon));
        EXPECT_FALSE(registered(kCreator, kType));
    }
}

TEST_F(QVIcon, RegistGivesUpWhatWasHeldBefore) {
    QV_Icon icon(kCreator, kType, CFSTR("Tool"), bundle_);
    icon.Regist('QVt2', kType, CFSTR("Tool"), bundle_);
    EXPECT_FALSE(registered(kCreator, kType)) << "the first registration was undone";
    EXPECT_TRUE(registered('QVt2', kType));
}

TEST_F(QVIcon, RegistFromToolUsesTheToolsBundleAndCreator) {
    QV_Icon::mToolBundle = bundle_;
    QV_Icon::mToolCreator = 'QVtl';
    QV_Icon icon;
    EXPECT_EQ(icon.RegistFromTool(kType, CFSTR("Tool")), noErr);
    EXPECT_TRUE(registered('QVtl', kType));
}

TEST_F(QVIcon, SetIconRefHoldsOneMoreReferenceAndNullEmpties) {
    QV_Icon owner(kCreator, kType, CFSTR("Tool"), bundle_);
    IconRef shared = owner.Copy();
    QV_Icon icon(shared);
    EXPECT_EQ(owners(shared), 3);
    EXPECT_EQ(icon.SetIconRef(shared), noErr) << "the icon it already holds";
    EXPECT_EQ(owners(shared), 3);
    EXPECT_EQ(icon.SetIconRef(nullptr), noErr);
    EXPECT_TRUE(empty(icon));
    EXPECT_EQ(owners(shared), 2);

    EXPECT_EQ(owner.SetIconRef(shared), noErr);
    EXPECT_FALSE(registered(kCreator, kType)) << "holding another icon undoes the registration";
    EXPECT_EQ(owners(shared), 2) << "the registration's reference went, the object's came";
    ReleaseIconRef(shared);
    EXPECT_EQ(owners(shared), 1);
    EXPECT_EQ(drawn(owner), kColor32);
}

TEST_F(QVIcon, DrawingWithoutAnIconAnswersMinusOne) {
    QV_Icon icon;
    const CGRect target = CGRectMake(0, 0, 32, 32);
    EXPECT_EQ(icon.PlotIcon(RectArg{rect(0, 0, 32, 32)}, kAlignNone, kTransformNone, 0), -1);
    EXPECT_EQ(icon.PlotIconInContext(nullptr, &target, kAlignNone, kTransformNone, nullptr, 0), -1);
}

TEST_F(QVIcon, PlotIconInContextDrawsIntoTheContext) {
    QV_Icon icon(kCreator, kType, CFSTR("Tool"), bundle_);
    std::vector<UInt32> pixels(32 * 32, 0);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context =
        CGBitmapContextCreate(pixels.data(), 32, 32, 8, 32 * 4, space,
                              kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    const CGRect target = CGRectMake(0, 0, 32, 32);
    EXPECT_EQ(icon.PlotIconInContext(context, &target, kAlignNone, kTransformNone, nullptr, 0),
              noErr);
    EXPECT_NE(CGBitmapContextGetData(context), nullptr);
    EXPECT_EQ(pixels[16 * 32 + 16], 0xFF000000 | kColor32);
    CGContextRelease(context);
}
