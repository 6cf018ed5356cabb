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
    // Records a sound that has just started on `channel` and returns its handle; 0 for a bad channel.
    unsigned started(int channel);
    // A sound on `channel` ended or was halted. Safe to call from the audio thread, in either order
    // with the start of the next sound there: endings are counted, not matched to handles.
    void finished(int channel);
    // The channel the handle's sound plays on, or -1 when that sound has ended (or the handle is bad).
    int channelOf(unsigned handle) const;

private:
    struct Channel {
        unsigned starts = 0;            // main thread only
        std::atomic<unsigned> ends{0};  // bumped by the mixer, possibly on its audio thread
    };
    static unsigned handleFor(unsigned starts, int channel);

    int channels_;
    std::unique_ptr<Channel[]> slots_;
};

}  // namespace eng::sdl
