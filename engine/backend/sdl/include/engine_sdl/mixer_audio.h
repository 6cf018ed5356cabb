// eng::Audio through SDL_mixer. Without a sound device it stays silent and says so once in the log.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"

namespace eng::sdl {

struct MixerOptions {
    std::string assetRoot;  // relative file names are looked up here; empty: as given
    int frequency = 44100;
    int channels = 16;  // mixing channels for effects (at most 256)
};

class MixerAudio : public Audio {
public:
    explicit MixerAudio(MixerOptions options = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    // Pitch is not supported by SDL_mixer and is ignored.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

    // False when no device could be opened; every call is then a quiet no-op.
    bool hasDevice() const;
    // SDL's audio driver in use ("pulseaudio", "dummy", ...), empty when silent.
    std::string driverName() const;
    // True while the effect named by the handle still plays (or is paused).
    bool isEffectPlaying(unsigned id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
