#include "Platform/Media/SoundOutput.h"

#include "Platform/Media/SdlSoundOutput.h"

namespace qvplat {
namespace {

SoundOutput* gInstalled = nullptr;

}  // namespace

SoundOutput& SoundOutput::current() {
    if (gInstalled) return *gInstalled;
    // Never destroyed: a sound may still be playing while static objects go.
    static SdlSoundOutput* device = new SdlSoundOutput();
    return *device;
}

SoundOutput* SoundOutput::install(SoundOutput* output) {
    SoundOutput* previous = gInstalled;
    gInstalled = output;
    return previous;
}

}  // namespace qvplat
