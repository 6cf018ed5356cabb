// Sound-effect handles: generation << 8 | channel, the generation bumped whenever a channel's sound ends.
#include "engine_sdl/effect_handles.h"

#include <algorithm>

namespace eng::sdl {

EffectHandles::EffectHandles(int channels)
    : channels_(std::clamp(channels, 0, kMaxChannels)),
      generations_(
          std::make_unique<std::atomic<unsigned>[]>(static_cast<size_t>(channels_ > 0 ? channels_ : 1))) {
    for (int i = 0; i < channels_; ++i) generations_[i].store(1);
}

unsigned EffectHandles::issue(int channel) const {
    if (channel < 0 || channel >= channels_)
        return 0;
    return (generations_[channel].load() << 8) | static_cast<unsigned>(channel);
}

void EffectHandles::finished(int channel) {
    if (channel < 0 || channel >= channels_)
        return;
    std::atomic<unsigned>& gen = generations_[channel];
    unsigned current = gen.load();
    unsigned next;
    do {
        // 24 bits of generation; skipping 0 keeps every handle non-zero.
        next = (current + 1) & 0x00FFFFFFu;
        if (next == 0)
            next = 1;
    } while (!gen.compare_exchange_weak(current, next));
}

int EffectHandles::channelOf(unsigned handle) const {
    const int channel = static_cast<int>(handle & 0xFFu);
    if (handle == 0 || channel >= channels_)
        return -1;
    return issue(channel) == handle ? channel : -1;
}

}  // namespace eng::sdl
