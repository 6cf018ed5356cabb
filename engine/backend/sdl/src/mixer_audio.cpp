// eng::Audio through SDL_mixer. Without a sound device it stays silent and says so once in the log.
#include "engine_sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine_sdl/effect_handles.h"

namespace eng::sdl {

namespace {

// SDL_mixer reports finished channels through a plain function, possibly on its audio thread.
std::atomic<EffectHandles*> gHandles{nullptr};

// The pointer is loaded once, so the null check and the call use the same value even when close()
// clears gHandles in between.
void channelFinished(int channel) {
    if (EffectHandles* handles = gHandles.load())
        handles->finished(channel);
}

// Without a sound card or sound server the real drivers fail noisily (ALSA prints its own errors), so
// go to the dummy driver straight away when there is plainly nothing to play on.
bool plainlyNoSoundDevice() {
    // A driver or PulseAudio server named in the environment may work without local device files,
    // so the real drivers get their try.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return false;
    // With an error_code, exists() reports a failure as "not there" instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec))
        return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec)) {
            return false;
        }
    }
    return true;
}

// SDL_mixer takes whole-number volumes from 0 to MIX_MAX_VOLUME, which is 128: 0.5 becomes 64, and
// 1.7 is clamped and becomes 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudio::Impl {
    MixerOptions options;
    bool device = false;
    // SDL counts subsystem starts, so close() may quit audio only when this object's own start is
    // still outstanding.
    bool subsystem = false;
    std::string driver;
    std::unique_ptr<EffectHandles> handles;
    std::vector<float> gains;  // per channel, so a volume change keeps each effect's own gain
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: failed to load (logged once)
    Mix_Music* music = nullptr;
    std::string musicFile;
    // Set without a device too, so the game gets the same answers about its music as with one.
    bool musicPlaying = false;
    bool musicPaused = false;
    float volume = 1.0f;

    // With the root "/data", "a.ogg" becomes "/data/a.ogg", while "/tmp/a.ogg" stays as it is. The
    // result is also the key of the chunk cache.
    std::string resolve(const std::string& file) const {
        if (options.assetRoot.empty() || file.empty() || file.front() == '/')
            return file;
        return options.assetRoot + "/" + file;
    }

    bool openDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        subsystem = true;
        // Stereo output with 1024 sample frames per buffer, about 23 ms at 44100 Hz.
        if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // The subsystem is stopped again so that open() can start it afresh with the dummy
            // driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem = false;
            return false;
        }
        return true;
    }

    void open() {
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        const bool skipReal = plainlyNoSoundDevice();
        bool ok = !skipReal && openDevice();
        if (!ok) {
            // The error text is copied now because the second attempt below can overwrite it.
            const std::string reason = skipReal ? "no sound card or sound server" : SDL_GetError();
            // No sound card (CI, containers): SDL's dummy driver keeps channels and handles real.
            const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
            // Setting the hint frees the string SDL_GetHint returned, so the old value has to be
            // copied first.
            const std::string saved = previous ? previous : "";
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            ok = openDevice();
            // The hint is process-wide; putting it back keeps later audio starts from inheriting
            // the dummy driver.
            if (previous) {
                SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, saved.c_str(), SDL_HINT_OVERRIDE);
            } else {
                SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            }
            if (ok) {
                log("audio: no sound device (%s); playing into SDL's dummy driver", reason.c_str());
            } else {
                log("audio: no sound device (%s); audio is silent", reason.c_str());
            }
        }
        if (!ok)
            return;
        device = true;
        if (const char* name = SDL_GetCurrentAudioDriver())
            driver = name;
        // The count the mixer really allocated sizes both handles and gains, so a channel number
        // below it is a valid index into either.
        const int count = Mix_AllocateChannels(std::clamp(options.channels, 1, EffectHandles::kMaxChannels));
        handles = std::make_unique<EffectHandles>(count);
        gains.assign(static_cast<size_t>(count), 1.0f);
        EffectHandles* expected = nullptr;
        if (!gHandles.compare_exchange_strong(expected, handles.get())) {
            log("audio: a second MixerAudio shares the mixer; its handles may go stale early");
        }
        Mix_ChannelFinished(channelFinished);
    }

    void close() {
        if (device) {
            // Sounds and music are halted before their data is freed, since the mixer reads from
            // it while playing. The freeing in turn comes before Mix_CloseAudio.
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            Mix_ChannelFinished(nullptr);
            // The pointer is cleared only if it is this object's, so closing one MixerAudio does
            // not unregister another's handles.
            EffectHandles* mine = handles.get();
            gHandles.compare_exchange_strong(mine, nullptr);
            if (music)
                Mix_FreeMusic(music);
            for (auto& [path, chunk] : chunks) {
                if (chunk)
                    Mix_FreeChunk(chunk);
            }
            Mix_CloseAudio();
        }
        music = nullptr;
        chunks.clear();
        if (subsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Mix_Quit();
        device = subsystem = false;
    }

    // The map owns the loaded chunks until close(), so callers must not free what they get. A
    // failed load is stored as null and is not tried again.
    Mix_Chunk* chunk(const std::string& file) {
        const std::string path = resolve(file);
        auto it = chunks.find(path);
        if (it != chunks.end())
            return it->second;
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        if (!loaded)
            log("audio: cannot load sound \"%s\": %s", path.c_str(), Mix_GetError());
        chunks.emplace(path, loaded);
        return loaded;
    }

    // A channel nobody plays on, picked by us so the handle can name it.
    int freeChannel() const {
        // Mix_Playing also counts paused channels, so a paused effect keeps its channel and is not
        // replaced.
        for (int i = 0; i < handles->channels(); ++i) {
            if (!Mix_Playing(i))
                return i;
        }
        return -1;
    }
};

MixerAudio::MixerAudio(MixerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->open();
}

MixerAudio::~MixerAudio() {
    impl_->close();
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Impl& m = *impl_;
    const std::string path = m.resolve(file);
    // Without a device the file is only checked for existence, and the music counts as playing
    // even when it is missing.
    if (!m.device) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            log("audio: cannot load music \"%s\": no such file", path.c_str());
        m.musicPlaying = true;
        m.musicPaused = false;
        return;
    }
    // The music must stop before it is freed. Asking for the same path again keeps the loaded
    // music and restarts it from the beginning.
    Mix_HaltMusic();
    if (m.music && m.musicFile != path) {
        Mix_FreeMusic(m.music);
        m.music = nullptr;
    }
    if (!m.music) {
        m.music = Mix_LoadMUS(path.c_str());
        m.musicFile = path;
        if (!m.music) {
            log("audio: cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
            m.musicPlaying = m.musicPaused = false;
            return;
        }
    }
    // The loop counts differ between the two mixer calls: 1 plays music once, while
    // Mix_PlayChannel in playEffect counts extra repeats, so 0 means once there. In both, -1
    // repeats without end.
    if (Mix_PlayMusic(m.music, loop ? -1 : 1) != 0) {
        log("audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        m.musicPlaying = false;
        return;
    }
    m.musicPlaying = true;
    m.musicPaused = false;
}

void MixerAudio::pauseBackgroundMusic() {
    if (impl_->device)
        Mix_PauseMusic();
    if (impl_->musicPlaying)
        impl_->musicPaused = true;
}

void MixerAudio::resumeBackgroundMusic() {
    if (impl_->device)
        Mix_ResumeMusic();
    impl_->musicPaused = false;
}

void MixerAudio::stopBackgroundMusic() {
    if (impl_->device)
        Mix_HaltMusic();
    impl_->musicPlaying = impl_->musicPaused = false;
}

bool MixerAudio::isBackgroundMusicPlaying() const {
    const Impl& m = *impl_;
    if (!m.musicPlaying || m.musicPaused)
        return false;
    // A track that is not looped ends without musicPlaying being reset, so the mixer is asked as
    // well. Without a device nothing runs out, and the answer stays true until a pause or stop.
    return !m.device || Mix_PlayingMusic();
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    Impl& m = *impl_;
    if (!m.device) {
        const std::string path = m.resolve(file);
        std::error_code ec;
        // The null entry marks the path as already checked, so a missing file is logged on its
        // first use only.
        if (m.chunks.emplace(path, nullptr).second && !std::filesystem::exists(path, ec)) {
            log("audio: cannot load sound \"%s\": no such file", path.c_str());
        }
        return 0;
    }
    Mix_Chunk* chunk = m.chunk(file);
    if (!chunk)
        return 0;
    const int channel = m.freeChannel();
    if (channel < 0)
        return 0;  // every channel busy: drop this one rather than cut another

    m.gains[channel] = std::clamp(gain, 0.0f, 1.0f);
    // The effect's own gain and the overall volume multiply: 0.5 and 0.5 give 0.25, which is mixer
    // volume 32. It is set before the sound starts, so its first samples already have the right
    // level.
    Mix_Volume(channel, mixVolume(m.gains[channel] * m.volume));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan -1 gives 255 and
    // 0, and the centre leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes any panning left from the last sound

    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("audio: cannot play sound \"%s\": %s", file.c_str(), Mix_GetError());
        return 0;
    }
    // Only now: the mixer shows a channel free a moment before it reports the end of the sound that
    // was there, and that report may come after we picked the channel.
    return m.handles->started(channel);
}

void MixerAudio::stopEffect(unsigned id) {
    if (!impl_->device)
        return;
    // A handle whose sound has ended or been replaced gives -1, as does 0 from a failed
    // playEffect, so nothing is halted.
    const int channel = impl_->handles->channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void MixerAudio::pauseAllEffects() {
    if (impl_->device)
        Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    if (impl_->device)
        Mix_Resume(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
    Impl& m = *impl_;
    // std::clamp passes NaN through unchanged, and it would then reach the rounding in mixVolume,
    // so NaN is turned into silence here.
    m.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!m.device)
        return;
    // Each channel is rescaled from its stored gain, not from its current mixer volume, so setting
    // 0 and later 1 restores the original levels.
    for (int i = 0; i < m.handles->channels(); ++i) Mix_Volume(i, mixVolume(m.gains[i] * m.volume));
}

float MixerAudio::effectsVolume() const {
    return impl_->volume;
}

bool MixerAudio::hasDevice() const {
    return impl_->device;
}

std::string MixerAudio::driverName() const {
    return impl_->driver;
}

bool MixerAudio::isEffectPlaying(unsigned id) const {
    if (!impl_->device)
        return false;
    // The handle tells whether its sound is still the channel's latest. Mix_Playing covers the
    // short gap in which the channel is already free but its ending has not been counted yet.
    const int channel = impl_->handles->channelOf(id);
    return channel >= 0 && Mix_Playing(channel);
}

}  // namespace eng::sdl
