#pragma once
// The record behind SndChannelPtr: the sounds queued on one channel, each with its times on
// the platform's clock, each starting when the one before it ends. Private to Platform/.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "Platform/Media/Sound.h"
#include "Platform/Media/SoundOutput.h"

namespace qvplat {

class SoundChannel {
public:
    // A channel on `output` that lives until dispose.
    static SoundChannel* create(SoundOutput& output);
    // The channel behind `chan`, or null for null, a disposed channel or anything else.
    static SoundChannel* find(SndChannelPtr chan);
    static void dispose(SoundChannel* channel);
    // Channels made and not yet disposed of.
    static std::size_t liveCount();

    // Queues the sounds behind what the channel plays; answers when the last of them ends.
    Nanoseconds enqueue(const std::vector<std::shared_ptr<const SampledSound>>& sounds);
    // Drops every sound queued behind the one playing now.
    void flush();
    // Stops the sound playing now; the ones behind it move up and start at once.
    void quiet();
    // When the last queued sound ends, or now when nothing is queued.
    Nanoseconds end();

private:
    struct Queued {
        std::shared_ptr<const SampledSound> sound;
        Nanoseconds start;
        Nanoseconds end;
        SoundOutput::Voice voice;
    };

    explicit SoundChannel(SoundOutput& output) : output_(output) {}
    // Forgets the sounds over by now, and answers now.
    Nanoseconds update();
    // Queues `sound` to start at `start` or when the queue ends, whichever is later.
    void append(std::shared_ptr<const SampledSound> sound, Nanoseconds start);

    SoundOutput& output_;
    std::deque<Queued> queue_;
};

}  // namespace qvplat
