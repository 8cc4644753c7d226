#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "QV_Lib/Tool/QV_MainService.h"
#include "Support/QV_Lib/Tool/RecordingHost.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

using tooltest::Call;
using tooltest::number;
using tooltest::RecordingHost;

// Stand-ins the host only passes on; never dereferenced.
const FSSpec kFile{};
const auto kMenu = reinterpret_cast<MenuRef>(std::uintptr_t{0x3000});
const auto kMenuBar = reinterpret_cast<Handle>(std::uintptr_t{0x4000});
int gMarker = 0;

// A service, the further arguments its slot gets (the context word comes first), and its
// answer as a number: the host's answer passed on, and the answer without a host. A service
// that answers nothing answers 0.
struct Service {
    std::string slot;
    std::vector<std::intptr_t> arguments;
    std::function<std::intptr_t()> call;
    std::intptr_t answered = 0;
    std::intptr_t absent = 0;
};

std::ostream& operator<<(std::ostream& out, const Service& service) {
    return out << Call{service.slot, nullptr, service.arguments};
}

template <class F>
std::function<std::intptr_t()> answering(F service) {
    return [service] { return number(service()); };
}

template <class F>
std::function<std::intptr_t()> silent(F service) {
    return [service] {
        service();
        return std::intptr_t{0};
    };
}

class QV_MainServiceTest : public testing::Test {
protected:
    void SetUp() override {
        mInfo.mSignature = 'QVmm';
        mOther.mSignature = 'QVot';
        mHost.mOtherTool = &mOther;
        mHost.mExternal = &gMarker;
    }
    // A tool calls no service after Destroy; the facade keeps pointers into this fixture.
    void TearDown() override { QV_MainService::Initialize(mBundle, nullptr, nullptr); }

    // Every service, in the order of the table's slots.
    std::vector<Service> services() {
        const auto info = number(&mInfo);
        const auto other = number(&mOther);
        using S = QV_MainService;
        return {
            {"SetStatusText", {number(CFSTR("Saving"))}, silent([] {
                 S::SetStatusText(CFSTR("Saving"));
             })},
            {"SetStatusText", {0}, silent([] { S::SetStatusText(nullptr); })},
            {"EnableBrowseButton", {1}, silent([] { S::EnableBrowseButton(true); })},
            {"SetChasingArrowVisible", {0}, silent([] { S::SetChasingArrowVisible(false); })},
            {"SetDirtyFlag", {'QVmm', 1}, silent([] { S::SetDirtyFlag(true); })},
            // A Boolean holding 2 is true, and travels as 1.
            {"SetCommingFlag", {'QVmm', 1}, silent([] { S::SetCommingFlag(2); })},
            {"SetChargingFlag", {'QVmm', 0}, silent([] { S::SetChargingFlag(false); })},
            {"CanAnyToolOpenFile",
             {number(&kFile)},
             answering([] { return S::CanAnyToolOpenFile(&kFile); }),
             0x51},
            {"CanThisToolOpenFile",
             {number(&kFile), other},
             answering([this] { return S::CanThisToolOpenFile(&kFile, &mOther); }),
             1},
            {"GetToolCount", {}, answering([] { return S::GetToolCount(); }), 7},
            {"GetToolInfoWithIndex",
             {3},
             answering([] { return S::GetToolInfoWithIndex(3); }),
             other},
            {"GetToolInfoBySignature",
             {'QVot'},
             answering([] { return S::GetToolInfoBySignature('QVot'); }),
             other},
            {"ChangeToolBySignature", {'QVot'}, silent([] { S::ChangeToolBySignature('QVot'); })},
            {"SetupSubWinMenuBar",
             {info, number(kMenuBar)},
             answering([] { return S::SetupSubWinMenuBar(kMenuBar); }),
             -4},
            {"SetOuterPhoneSettingMenu", {number(kMenu)}, silent([] {
                 S::SetOuterPhoneSettingMenu(kMenu);
             })},
            {"ResetOuterPhoneSettingMenu", {number(kMenu)}, silent([] {
                 S::ResetOuterPhoneSettingMenu(kMenu);
             })},
            {"DispPrefDialog", {9}, silent([] { S::DispPrefDialog(9); })},
            {"PrevNextOperation",
             {1, -2, 3, number(&gMarker)},
             answering([] { return S::PrevNextOperation(1, -2, 3, &gMarker); }),
             42,
             -1},
            {"GetExternalProperty",
             {},
             answering([] { return S::GetExternalProperty(); }),
             number(&gMarker)},
        };
    }

    RecordingHost mHost;
    QV_ToolInfo mInfo;
    QV_ToolInfo mOther;
    QV_Bundle mBundle;
};

TEST_F(QV_MainServiceTest, EachServiceIsOneCallThroughItsSlotWithTheContextWordFirst) {
    QV_MainService::Initialize(mBundle, &mInfo, &mHost.mTable);
    for (const Service& service : services()) {
        mHost.mCalls.clear();
        EXPECT_EQ(service.call(), service.answered) << service;
        EXPECT_EQ(mHost.mCalls,
                  (std::vector<Call>{{service.slot, &mHost.mTable, service.arguments}}));
    }
}

TEST_F(QV_MainServiceTest, WithoutAHostEveryServiceAnswersItsFixedValue) {
    QV_ToolCallback emptySlots{};
    for (QV_ToolCallback* table : {static_cast<QV_ToolCallback*>(nullptr), &emptySlots}) {
        QV_MainService::Initialize(mBundle, &mInfo, table);
        for (const Service& service : services()) {
            EXPECT_EQ(service.call(), service.absent)
                << service << (table ? " with empty slots" : " without a table");
        }
    }
    EXPECT_TRUE(mHost.mCalls.empty());
}

TEST_F(QV_MainServiceTest, WithoutAnInformationRecordTheToolsOwnServicesReachNoHost) {
    QV_MainService::Initialize(mBundle, nullptr, &mHost.mTable);
    QV_MainService::SetDirtyFlag(true);
    QV_MainService::SetCommingFlag(true);
    QV_MainService::SetChargingFlag(true);
    EXPECT_EQ(QV_MainService::SetupSubWinMenuBar(kMenuBar), 0);
    EXPECT_TRUE(mHost.mCalls.empty()) << mHost.mCalls.front();
    EXPECT_EQ(QV_MainService::GetToolCount(), 7u) << "the other services need no record";
}

TEST_F(QV_MainServiceTest, ABooleanAnswerIsTheLowByteOfTheHostsWord) {
    QV_MainService::Initialize(mBundle, &mInfo, &mHost.mTable);
    for (const auto& [word, answer] :
         {std::pair<UInt32, Boolean>{0x100, 0}, {0x201, 1}, {0xFF, 0xFF}}) {
        mHost.mCanThis = word;
        EXPECT_EQ(QV_MainService::CanThisToolOpenFile(&kFile, &mOther), answer) << word;
    }
}

// The main bundle is the host application's; the tool's bundle is the test data's.
class QV_MainServiceVersions : public testing::Test {
protected:
    void SetUp() override {
        const fs::path host = fs::path(std::getenv("HOME")) / "Host.app";
        fs::create_directories(host / "Contents");
        std::ofstream(host / "Contents" / "Info.plist")
            << "<plist version=\"1.0\"><dict><key>CFBundleShortVersionString</key>"
               "<string>5.0.1</string></dict></plist>";
        mEnvironment.set("QV_MAIN_BUNDLE", host.string());
        const std::string tool = std::string(QV_TEST_DATA_DIR) + "/Bundles/Sample.qvtool";
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(tool.data()), static_cast<CFIndex>(tool.size()),
            true);
        mTool = CFBundleCreate(nullptr, url);
        CFRelease(url);
        ASSERT_NE(mTool, nullptr);
    }
    void TearDown() override {
        QV_MainService::Initialize(mEmpty, nullptr, nullptr);
        CFRelease(mTool);
    }

    ScopedEnvironment mEnvironment{"QV_MAIN_BUNDLE"};
    CFBundleRef mTool = nullptr;
    QV_Bundle mEmpty;
};

TEST_F(QV_MainServiceVersions, VersionStringsComeFromTheBundleRecordWithoutARetain) {
    QV_Bundle bundle;
    bundle.Initialize(mTool);
    QV_MainService::Initialize(bundle, nullptr, nullptr);
    const CFIndex held = CFGetRetainCount(bundle.mShortVersion);
    EXPECT_EQ(QV_MainService::GetShortVersionString(), bundle.mShortVersion);
    EXPECT_TRUE(CFEqual(QV_MainService::GetShortVersionString(), CFSTR("1.2")));
    EXPECT_TRUE(CFEqual(QV_MainService::GetMainShortVersionString(), CFSTR("5.0.1")));
    EXPECT_EQ(CFGetRetainCount(bundle.mShortVersion), held);
}

TEST_F(QV_MainServiceVersions, ARecordWithoutAToolBundleGivesNoVersionStrings) {
    QV_MainService::Initialize(mEmpty, nullptr, nullptr);
    EXPECT_EQ(QV_MainService::GetShortVersionString(), nullptr);
    EXPECT_EQ(QV_MainService::GetMainShortVersionString(), nullptr);
}

}  // namespace
