#include "Platform/Media/SoundOutput.h"

#include "Platform/Media/SdlSoundOutput.h"

namespace qvplat {
namespace {

SoundOutput* gInstalled = nullptr;

}  // namespace

SoundOutput& SoundOutput::current() {
    if (gInstalled) return *gInstalled;
    static SdlSoundOutput device;
    return device;
}

SoundOutput* SoundOutput::install(SoundOutput* output) {
    SoundOutput* previous = gInstalled;
    gInstalled = output;
    return previous;
}

}  // namespace qvplat
