#include "Platform/Media/SoundChannel.h"

#include <algorithm>

namespace qvplat {
namespace {

std::vector<std::unique_ptr<SoundChannel>>& channels() {
    static std::vector<std::unique_ptr<SoundChannel>> live;
    return live;
}

}  // namespace

SoundChannel* SoundChannel::create(SoundOutput& output) {
    return channels().emplace_back(new SoundChannel(output)).get();
}

SoundChannel* SoundChannel::find(SndChannelPtr chan) {
    for (const auto& channel : channels()) {
        if (channel.get() == chan) return channel.get();
    }
    return nullptr;
}

void SoundChannel::dispose(SoundChannel* channel) {
    std::erase_if(channels(), [channel](const auto& live) { return live.get() == channel; });
}

std::size_t SoundChannel::liveCount() { return channels().size(); }

Nanoseconds SoundChannel::update() {
    const Nanoseconds now = Clock::current().now();
    while (!queue_.empty() && queue_.front().end <= now) queue_.pop_front();
    return now;
}

void SoundChannel::append(std::shared_ptr<const SampledSound> sound, Nanoseconds start) {
    if (!queue_.empty()) start = std::max(start, queue_.back().end);
    const Nanoseconds end = start + sound->duration();
    const SoundOutput::Voice voice = output_.play(sound, start);
    queue_.push_back(Queued{.sound = std::move(sound), .start = start, .end = end, .voice = voice});
}

Nanoseconds SoundChannel::enqueue(const std::vector<std::shared_ptr<const SampledSound>>& sounds) {
    const Nanoseconds now = update();
    for (const auto& sound : sounds) append(sound, now);
    return end();
}

// After update, the first sound queued has started: it began when the one before it ended, or
// when it was queued on an idle channel.
void SoundChannel::flush() {
    update();
    while (queue_.size() > 1) {
        output_.stop(queue_.back().voice);
        queue_.pop_back();
    }
}

void SoundChannel::quiet() {
    const Nanoseconds now = update();
    if (queue_.empty()) return;
    output_.stop(queue_.front().voice);
    queue_.pop_front();
    std::deque<Queued> behind;
    behind.swap(queue_);
    for (Queued& queued : behind) {
        output_.stop(queued.voice);
        append(std::move(queued.sound), now);
    }
}

Nanoseconds SoundChannel::end() {
    const Nanoseconds now = update();
    return queue_.empty() ? now : queue_.back().end;
}

}  // namespace qvplat
