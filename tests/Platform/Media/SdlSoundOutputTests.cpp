// The SDL output, through SDL's file-writing audio driver and with no driver at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "Platform/Media/SdlSoundOutput.h"
#include "Support/ScopedEnvironment.h"
#include "Support/Platform/Media/SoundTestSupport.h"

namespace {

namespace fs = std::filesystem;

soundtest::Samples readSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    soundtest::Samples samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

}  // namespace

TEST(SdlSoundOutput, TheDeviceGetsTheSoundSampleForSample) {
    ScopedEnvironment environment{"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"};
    const fs::path file = fs::path(std::getenv("HOME")) / "device.raw";
    environment.set("SDL_AUDIODRIVER", "disk");
    environment.set("SDL_DISKAUDIOFILE", file.string());
    // Sample values no silence holds, a tenth of a second at the device's own rate.
    soundtest::Samples ramp;
    {
        qvplat::SdlSoundOutput output;
        ASSERT_TRUE(output.isOpen());
        ramp = soundtest::ramp(1, static_cast<std::size_t>(output.rate() / 10));
        output.play(
            std::make_shared<const qvplat::SampledSound>(soundtest::sound(ramp, output.rate())),
            qvplat::Clock::current().now());
        // The driver writes in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (fs::file_size(file) < ramp.size() * 2 * 3 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    const soundtest::Samples written = readSamples(file);
    EXPECT_NE(std::search(written.begin(), written.end(), ramp.begin(), ramp.end()), written.end())
        << written.size() << " samples written";
}

TEST(SdlSoundOutput, WithoutADeviceSoundsAreDroppedWithADiagnostic) {
    ScopedEnvironment environment{"SDL_AUDIODRIVER"};
    environment.set("SDL_AUDIODRIVER", "no-such-driver");
    testing::internal::CaptureStderr();
    qvplat::SdlSoundOutput output;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(output.isOpen());
    EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
    const auto voice =
        output.play(std::make_shared<const qvplat::SampledSound>(soundtest::sound({1, 2, 3})),
                    qvplat::Clock::current().now());
    output.stop(voice);
}
