#include <vector>

#include "Platform/Media/Sound.h"
#include "Platform/Media/SoundChannel.h"
#include "Platform/Media/SoundResourceReader.h"
#include "Platform/Memory/MacMemory.h"

using qvplat::SoundChannel;

OSErr SndNewChannel(SndChannelPtr* chan, SInt16 synth, long init, SndCallBackUPP) {
    if (!chan || *chan || (synth != 0 && synth != sampledSynth)) return paramErr;
    if ((init & initStereoMask) == initStereo || (init & initCompMask) != 0) return paramErr;
    *chan = SoundChannel::create(qvplat::SoundOutput::current());
    return noErr;
}

OSErr SndPlay(SndChannelPtr chan, SndListHandle sndHandle, Boolean async) {
    SoundChannel* channel = SoundChannel::find(chan);
    if (!channel) return badChannel;
    const auto handle = reinterpret_cast<Handle>(sndHandle);
    if (!handle || !*handle || GetHandleSize(handle) <= 0) return resProblem;
    std::vector<std::shared_ptr<const qvplat::SampledSound>> sounds;
    const OSErr status =
        qvplat::readSoundResource({reinterpret_cast<const std::uint8_t*>(*handle),
                                   static_cast<std::size_t>(GetHandleSize(handle))},
                                  sounds);
    if (status != noErr) return status;
    const qvplat::Nanoseconds end = channel->enqueue(sounds);
    if (!async) qvplat::Clock::current().waitUntil(end);
    return noErr;
}

OSErr SndDoImmediate(SndChannelPtr chan, const SndCommand* cmd) {
    SoundChannel* channel = SoundChannel::find(chan);
    if (!channel) return badChannel;
    if (!cmd) return paramErr;
    switch (cmd->cmd) {
        case nullCmd:
            return noErr;
        case quietCmd:
            channel->quiet();
            return noErr;
        case flushCmd:
            channel->flush();
            return noErr;
        default:
            return paramErr;
    }
}

OSErr SndDisposeChannel(SndChannelPtr chan, Boolean quietNow) {
    SoundChannel* channel = SoundChannel::find(chan);
    if (!channel) return badChannel;
    if (quietNow) {
        channel->flush();
        channel->quiet();
    } else {
        qvplat::Clock::current().waitUntil(channel->end());
    }
    SoundChannel::dispose(channel);
    return noErr;
}
