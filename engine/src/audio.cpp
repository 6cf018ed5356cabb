// The recording audio service: plays nothing, keeps every call for tests and automation.
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Each request is appended to calls_ as one record, and takeCalls() hands the whole log over and
// leaves it empty. Beside the log, two flags follow the background music and loops_ follows
// looping effects. Requests that change no state are still logged.
void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back({"playMusic", file, loop, 0, 0.0f});
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    calls_.push_back({"pauseMusic", {}, false, 0, 0.0f});
    // Only playing music can become paused, so a pause after a stop leaves nothing for a later
    // resume to start.
    if (musicPlaying_) {
        musicPlaying_ = false;
        musicPaused_ = true;
    }
}

void RecordingAudio::resumeBackgroundMusic() {
    calls_.push_back({"resumeMusic", {}, false, 0, 0.0f});
    if (musicPaused_) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
}

void RecordingAudio::stopBackgroundMusic() {
    calls_.push_back({"stopMusic", {}, false, 0, 0.0f});
    musicPlaying_ = false;
    musicPaused_ = false;
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextId_++;
    calls_.push_back({"effect", file, loop, id, 0.0f, pitch, pan, gain});
    // One-shot effects get an id too but never count as active loops.
    if (loop)
        loops_.push_back(id);
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    calls_.push_back({"stopEffect", {}, false, id, 0.0f});
    loops_.erase(std::remove(loops_.begin(), loops_.end(), id), loops_.end());
}

void RecordingAudio::pauseAllEffects() {
    calls_.push_back({"pauseAllEffects", {}, false, 0, 0.0f});
}

void RecordingAudio::resumeAllEffects() {
    calls_.push_back({"resumeAllEffects", {}, false, 0, 0.0f});
}

void RecordingAudio::setEffectsVolume(float volume) {
    // NaN is tested first because std::clamp would let it through; 1.7 is stored and logged as 1.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back({"effectsVolume", {}, false, 0, volume_});
}

std::vector<RecordingAudio::Call> RecordingAudio::takeCalls() {
    std::vector<Call> out;
    out.swap(calls_);
    return out;
}

std::vector<unsigned> RecordingAudio::activeLoops() const {
    return loops_;
}

}  // namespace eng
