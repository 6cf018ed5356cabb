// Sound-effect handles that name one playback on one mixer channel, so a stale handle never stops a
// newer sound that reuses the channel. Free of SDL so it can be tested on its own.
#pragma once

#include <atomic>
#include <memory>

namespace eng::sdl {

class EffectHandles {
public:
    static constexpr int kMaxChannels = 256;

    explicit EffectHandles(int channels);

    int channels() const { return channels_; }
    // Handle for the sound about to start on `channel`; read it before starting the sound. Never 0.
    unsigned issue(int channel) const;
    // The sound on `channel` ended or was halted. Safe to call from the audio thread.
    void finished(int channel);
    // The channel the handle's sound plays on, or -1 when that sound has ended (or the handle is bad).
    int channelOf(unsigned handle) const;

private:
    int channels_;
    std::unique_ptr<std::atomic<unsigned>[]> generations_;
};

}  // namespace eng::sdl
