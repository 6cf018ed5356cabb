// Background music and sound effects. The desktop plays through SDL_mixer; headless runs record calls.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Audio {
public:
    virtual ~Audio() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Returns a handle for stopEffect; 0 when nothing could be played. A handle of a sound that has
    // ended never stops a newer sound that happens to reuse its channel.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Clamped to 0..1.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

// Keeps every call, for tests and the automation's `audio` query. Plays nothing.
class RecordingAudio : public Audio {
public:
    struct Call {
        std::string op;  // "playMusic", "pauseMusic", "resumeMusic", "stopMusic", "effect", "stopEffect",
                         // "pauseAllEffects", "resumeAllEffects", "effectsVolume"
        std::string file;
        bool loop = false;
        unsigned id = 0;
        float value = 0.0f;  // effectsVolume: the volume after clamping
        // effect: as asked, unclamped
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return volume_; }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> takeCalls();  // returns and forgets the calls so far
    // Looping effects started and not yet stopped.
    std::vector<unsigned> activeLoops() const;
    bool musicPaused() const { return musicPaused_; }

private:
    std::vector<Call> calls_;
    std::vector<unsigned> loops_;
    unsigned nextId_ = 1;
    float volume_ = 1.0f;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;  // only ever set from playing, so a paused track is one to resume
};

}  // namespace eng
