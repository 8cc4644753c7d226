// QV_Sounds on one channel: a bundle's sound played to its end, chain sounds started and cut
// off by the next, missing and damaged resources; heard through a recording output on a
// virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Platform/Files/ResourceFileWriter.h"
#include "Platform/Media/WaveFile.h"
#include "QV_Lib/Media/QV_Sounds.h"
#include "Support/Platform/Media/SoundTestSupport.h"
#include "Support/QV_Lib/SpecialChars/SpecialCharsResources.h"

namespace {

namespace fs = std::filesystem;
using soundtest::concat;
using soundtest::first;
using soundtest::ramp;
using soundtest::Samples;

const fs::path kToolResources = fs::path(QV_TEST_DATA_DIR) / ".." / ".." / "Resources";
constexpr int kChime = 128;

const Samples kFirst = ramp(1000, 4000);
const Samples kSecond = ramp(-20000, 3000);

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

class QV_SoundsTest : public soundtest::SoundTest {
protected:
    void SetUp() override {
        QV_Sounds::InitSounds();
        qvplat::ResourceFileWriter chain;
        const std::vector<std::uint8_t> damaged = {0, 1, 0, 0, 0, 1, 0x80, 81, 0, 0, 0, 0, 0, 99};
        chain.add(soundListRsrc, 128, "", 0, qvplat::writeSoundResource(soundtest::sound(kFirst)));
        chain.add(soundListRsrc, 129, "", 0, qvplat::writeSoundResource(soundtest::sound(kSecond)));
        chain.add(soundListRsrc, 130, "", 0, damaged);
        writeBytes(home() / "Chain.rsrc", chain.bytes());
        chainFile_.emplace(home() / "Chain.rsrc");
    }
    void TearDown() override {
        EXPECT_EQ(QV_Sounds::ExitSounds(), noErr);
        chainFile_.reset();
        if (bundle_) CFRelease(bundle_);
        SoundTest::TearDown();
    }

    static fs::path home() { return fs::path(std::getenv("HOME")); }

    // A bundle whose resources are the tool's sounds.
    CFBundleRef toolBundle() {
        const fs::path folder = home() / "Tool.bundle";
        writeBytes(folder / "Contents" / "Resources" / "Sounds.rsrc",
                   readBytes(kToolResources / "Sounds.rsrc"));
        std::ofstream(folder / "Contents" / "Info.plist")
            << "<plist version=\"1.0\"><dict/></plist>";
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(folder.c_str()),
            static_cast<CFIndex>(folder.native().size()), true);
        bundle_ = CFBundleCreate(nullptr, url);
        CFRelease(url);
        EXPECT_NE(bundle_, nullptr);
        return bundle_;
    }

    // `expected` followed by silence for as long as the recording runs.
    Samples heardPadded(const Samples& expected) {
        Samples padded = expected;
        padded.resize(std::max(expected.size(), heard().size()), 0);
        return padded;
    }

private:
    std::optional<sctest::OpenResourceFile> chainFile_;
    CFBundleRef bundle_ = nullptr;
};

}  // namespace

TEST_F(QV_SoundsTest, ASecondSoundFlushesAndQuietsTheFirstBeforeItStarts) {
    EXPECT_EQ(QV_Sounds::PlaySound(128, nullptr, nullptr), noErr);
    clock().advance(secondsOf(1200));
    EXPECT_EQ(QV_Sounds::PlaySound(129, nullptr, nullptr), noErr);
    EXPECT_EQ(qvplat::SoundChannel::liveCount(), 1u) << "one channel, used again";
    clock().advance(secondsOf(kFirst.size() + kSecond.size()));
    EXPECT_EQ(heard(), heardPadded(concat({first(kFirst, 1200), kSecond})));
}

TEST_F(QV_SoundsTest, ABundleSoundHasEndedWhenPlaySoundReturnsAndAChainSoundStillPlays) {
    std::string error;
    const auto chime =
        qvplat::readWave(readBytes(kToolResources / "Sounds" / "snd" / "128 Chime.wav"), &error);
    ASSERT_TRUE(chime) << error;
    ASSERT_EQ(chime->rate, soundtest::kRecordingRate);
    const ResFileRefNum current = CurResFile();

    const EventTime start = GetCurrentEventTime();
    EXPECT_EQ(QV_Sounds::PlaySound(kChime, CFSTR("Sounds"), toolBundle()), noErr);
    EXPECT_NEAR(GetCurrentEventTime() - start, secondsOf(chime->samples.size()), 1e-6);
    EXPECT_EQ(heard(), chime->samples);
    EXPECT_EQ(CurResFile(), current) << "the bundle's file is closed again";

    const EventTime chainStart = GetCurrentEventTime();
    EXPECT_EQ(QV_Sounds::PlaySound(128, nullptr, nullptr), noErr);
    EXPECT_EQ(GetCurrentEventTime(), chainStart);
    clock().advance(secondsOf(1000));
    EXPECT_EQ(heard(), concat({chime->samples, first(kFirst, 1000)}));
}

TEST_F(QV_SoundsTest, AMissingResourcePlaysNothingAndIsNoError) {
    EXPECT_EQ(QV_Sounds::PlaySound(128, nullptr, nullptr), noErr);
    clock().advance(secondsOf(500));
    EXPECT_EQ(QV_Sounds::PlaySound(999, nullptr, nullptr), noErr);
    EXPECT_EQ(QV_Sounds::PlaySound(999, CFSTR("Sounds"), toolBundle()), noErr);
    clock().advance(secondsOf(kFirst.size()));
    EXPECT_EQ(heard(), heardPadded(first(kFirst, 500))) << "the sound before is stopped";
}

TEST_F(QV_SoundsTest, ADamagedSoundResourceIsRefusedWithAStatusAndNotHeard) {
    EXPECT_EQ(QV_Sounds::PlaySound(130, nullptr, nullptr), badFormat);
    clock().advance(0.5);
    EXPECT_EQ(heard(), Samples(heard().size(), 0));
}

TEST_F(QV_SoundsTest, StopSoundCutsTheChainSoundAndOtherwiseDoesNothing) {
    QV_Sounds::StopSound();
    EXPECT_EQ(qvplat::SoundChannel::liveCount(), 0u) << "no channel before the first play";
    EXPECT_EQ(QV_Sounds::PlaySound(128, nullptr, nullptr), noErr);
    clock().advance(secondsOf(700));
    QV_Sounds::StopSound();
    QV_Sounds::StopSound();
    clock().advance(secondsOf(kFirst.size()));
    EXPECT_EQ(heard(), heardPadded(first(kFirst, 700)));
    EXPECT_EQ(QV_Sounds::ExitSounds(), noErr);
    EXPECT_EQ(qvplat::SoundChannel::liveCount(), 0u);
    EXPECT_EQ(QV_Sounds::ExitSounds(), noErr) << "without a channel";
}
