// Sound-effect handles: the channel's start count << 8 | channel. A channel plays one sound at a time,
// so its latest sound still plays while fewer endings than starts have been counted there.
#include "engine_sdl/effect_handles.h"

#include <algorithm>

namespace eng::sdl {

EffectHandles::EffectHandles(int channels)
    : channels_(std::clamp(channels, 0, kMaxChannels)),
      slots_(std::make_unique<Channel[]>(static_cast<size_t>(channels_ > 0 ? channels_ : 1))) {}

unsigned EffectHandles::handleFor(unsigned starts, int channel) {
    // 24 bits of start count, from 1 so that no handle is 0.
    return ((starts % 0x00FFFFFFu + 1) << 8) | static_cast<unsigned>(channel);
}

unsigned EffectHandles::started(int channel) {
    if (channel < 0 || channel >= channels_)
        return 0;
    return handleFor(++slots_[channel].starts, channel);
}

void EffectHandles::finished(int channel) {
    if (channel < 0 || channel >= channels_)
        return;
    slots_[channel].ends.fetch_add(1);
}

int EffectHandles::channelOf(unsigned handle) const {
    const int channel = static_cast<int>(handle & 0xFFu);
    if (handle == 0 || channel >= channels_)
        return -1;
    const Channel& slot = slots_[channel];
    if (slot.starts == 0 || handleFor(slot.starts, channel) != handle)
        return -1;  // never issued, or a newer sound has started there since
    // Wrap-safe "ends < starts": an ending of a sound too short to outlive its own start is counted
    // before the start is.
    const int running = static_cast<int>(slot.starts - slot.ends.load());
    return running > 0 ? channel : -1;
}

}  // namespace eng::sdl
