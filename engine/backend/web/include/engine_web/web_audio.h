// Music and sound effects through the browser's Web Audio, by small JS glue: sounds are read from the
// page's file system and decoded once, effects have handles that are never reused. Browsers start
// the audio context suspended; resumeContext() (the page calls it on the first touch) lets it play.
#pragma once

#include <string>

#include "engine/audio.h"

namespace eng::web {

class WebAudio : public Audio {
public:
    // Sound files are looked up under assetRoot.
    explicit WebAudio(std::string assetRoot);

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return volume_; }

    // Lets a suspended context play (browsers allow it from a user's touch, click or key).
    static void resumeContext();

private:
    std::string path(const std::string& file) const;
    std::string root_;
    float volume_ = 1.0f;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

}  // namespace eng::web
