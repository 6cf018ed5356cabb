// Effect handles on their own, and SDL_mixer audio played into SDL's dummy driver (no sound card).
#include "engine_sdl/mixer_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine_sdl/effect_handles.h"

namespace {

using eng::sdl::EffectHandles;
using eng::sdl::MixerAudio;

// started() hands out a non-zero handle for a channel and channelOf() turns it back into that
// channel, answering -1 once finished() has reported the end. The other tests build on this pair.
TEST(EffectHandles, HandleNamesItsChannelUntilTheSoundEnds) {
    EffectHandles handles(8);
    const unsigned h = handles.started(3);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(handles.channelOf(h), 3);
    handles.finished(3);
    EXPECT_EQ(handles.channelOf(h), -1);
}

// Both sounds use channel 0, so only the count kept in the handle above the channel number tells
// them apart. If the channel alone were compared, the first handle would still answer 0 here.
TEST(EffectHandles, StaleHandleNeverNamesANewerSoundOnTheSameChannel) {
    EffectHandles handles(4);
    const unsigned first = handles.started(0);
    handles.finished(0);
    const unsigned second = handles.started(0);
    EXPECT_NE(first, second);
    EXPECT_EQ(handles.channelOf(first), -1);
    EXPECT_EQ(handles.channelOf(second), 0);
    // Another channel's ending leaves this one alone.
    handles.finished(1);
    EXPECT_EQ(handles.channelOf(second), 0);
}

// The mixer marks a channel free before it reports the end of the sound that was there, so the end
// of the old sound can arrive after the new one took the channel. The new sound must stay stoppable.
TEST(EffectHandles, EndOfTheOldSoundReportedLateLeavesTheNewOneStoppable) {
    EffectHandles handles(2);
    // Two starts with no end between them leave one end outstanding. The first finished(1) is
    // charged to the old sound and the second to the new one, so the new handle survives the first
    // report and goes stale at the second.
    const unsigned old = handles.started(1);
    const unsigned fresh = handles.started(1);
    handles.finished(1);  // the old sound's end
    EXPECT_EQ(handles.channelOf(old), -1);
    EXPECT_EQ(handles.channelOf(fresh), 1);
    handles.finished(1);  // now the new one's
    EXPECT_EQ(handles.channelOf(fresh), -1);
}

TEST(EffectHandles, SoundThatEndsBeforeItsStartIsRecordedIsAlreadyOver) {
    EffectHandles handles(1);
    handles.started(0);
    handles.finished(0);
    // Channel 0 now has one end more than it has starts. The next start is matched with that spare
    // end, so its handle is stale from birth, and the start after it is back in step and names
    // channel 0 again.
    handles.finished(0);  // a sound shorter than one mixing pass, ended before we recorded it
    const unsigned h = handles.started(0);
    EXPECT_EQ(handles.channelOf(h), -1);
    const unsigned next = handles.started(0);
    EXPECT_EQ(handles.channelOf(next), 0);
}

TEST(EffectHandles, BadHandlesAndChannelsAreRejected) {
    EffectHandles handles(4);
    struct Case {
        unsigned handle;
        const char* why;
    };
    // A handle holds the channel in its low byte and a count above it: (1 << 8) | 4 is count 1 on
    // channel 4, one past the last of channels 0..3. Only channel 1 is started below, so channel 2
    // has nothing to name, and count 7 on channel 1 was never reached.
    const Case cases[] = {{0u, "zero"},
                          {(1u << 8) | 4u, "channel past the end"},
                          {(1u << 8) | 2u, "channel never used"},
                          {(7u << 8) | 1u, "never issued"}};
    handles.started(1);
    for (const Case& c : cases) EXPECT_EQ(handles.channelOf(c.handle), -1) << c.why;
    // Channels outside 0..3 get handle 0, the value that channelOf() turns down above, so a caller
    // needs no separate error check.
    EXPECT_EQ(handles.started(-1), 0u);
    EXPECT_EQ(handles.started(4), 0u);
    handles.finished(99);  // ignored, no crash
    EXPECT_EQ(EffectHandles(1000).channels(), EffectHandles::kMaxChannels);
}

TEST(EffectHandles, CountWrapsWithoutEverIssuingZero) {
    // Channel 0 is the one at risk: its low byte is zero, so a count that wrapped to zero would
    // make the whole handle 0, which means no sound.
    EffectHandles handles(1);
    unsigned previous = handles.started(0);
    // Eight bits for the channel leave 24 for the count in a 32-bit handle, so 2^24 + 2 rounds go
    // past the wrap. The checks are ASSERTs so that a failure stops at the first bad round instead
    // of repeating millions of times.
    for (int i = 0; i < (1 << 24) + 2; ++i) {
        handles.finished(0);
        const unsigned h = handles.started(0);
        ASSERT_NE(h, 0u) << "after " << i << " endings";
        ASSERT_NE(h, previous);
        ASSERT_EQ(handles.channelOf(h), 0);
        previous = h;
    }
}

// Everything below plays into SDL's dummy audio driver, which mixes in real time into nowhere.
class MixerAudioTest : public ::testing::Test {
protected:
    // The driver variable has to be set before MixerAudio opens the device, and the log sink
    // before it too, so that lines logged while opening are also collected. Without a device the
    // test body is skipped.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        eng::sdl::MixerOptions options;
        options.assetRoot = BACKEND_DATA_DIR;
        options.channels = 4;
        audio_ = std::make_unique<MixerAudio>(options);
        if (!audio_->hasDevice())
            GTEST_SKIP() << "SDL's dummy audio driver did not open";
    }
    // The mixer goes first, while its log lines still have somewhere to go. The sink is global and
    // holds a pointer to this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override {
        audio_.reset();
        eng::setLogSink({});
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one.
    size_t linesMentioning(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : lines_) n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines_;
    std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, StoppedHandleDoesNotStopTheSoundThatReusedItsChannel) {
    // Looped, so the sound cannot end by itself and only stopEffect() can make the handle stale.
    const unsigned first = audio_->playEffect("beep.wav", true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio_->isEffectPlaying(first));
    audio_->stopEffect(first);
    EXPECT_FALSE(audio_->isEffectPlaying(first));

    const unsigned second = audio_->playEffect("beep.wav", true);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(second & 0xFFu, first & 0xFFu) << "expected the freed channel to be reused";
    audio_->stopEffect(first);
    EXPECT_TRUE(audio_->isEffectPlaying(second)) << "a stale handle stopped the newer sound";
    audio_->stopEffect(second);
    EXPECT_FALSE(audio_->isEffectPlaying(second));
}

TEST_F(MixerAudioTest, HandleOfASoundThatEndedByItselfGoesStale) {
    const unsigned shortOne = audio_->playEffect("beep.wav", false);  // 0.1 s
    ASSERT_NE(shortOne, 0u);
    // The dummy driver mixes in real time, so the end is polled for. The limit of 5 s is far above
    // the 0.1 s of the sound and only keeps a stalled driver from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio_->isEffectPlaying(shortOne) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(audio_->isEffectPlaying(shortOne)) << "the dummy driver never finished the sound";
    const unsigned loop = audio_->playEffect("beep.wav", true);
    ASSERT_NE(loop, 0u);
    audio_->stopEffect(shortOne);
    EXPECT_TRUE(audio_->isEffectPlaying(loop));
}

TEST_F(MixerAudioTest, EveryChannelBusyGivesNoHandle) {
    std::vector<unsigned> handles;
    // Looped sounds fill the 4 channels set in SetUp(). A fifth must get 0 and must not take a
    // channel from a sound that is still playing.
    for (int i = 0; i < 4; ++i) handles.push_back(audio_->playEffect("beep.wav", true));
    for (unsigned h : handles) EXPECT_NE(h, 0u);
    EXPECT_EQ(audio_->playEffect("beep.wav", true), 0u);
    for (unsigned h : handles) EXPECT_TRUE(audio_->isEffectPlaying(h));
}

TEST_F(MixerAudioTest, PauseAndResumeAllKeepHandlesValid) {
    const unsigned h = audio_->playEffect("beep.wav", true, 1.0f, -0.5f, 0.5f);
    ASSERT_NE(h, 0u);
    audio_->pauseAllEffects();
    // A paused effect still counts as playing, so its handle can stop it later. Background music
    // differs: it reports not playing while paused.
    EXPECT_TRUE(audio_->isEffectPlaying(h));
    audio_->resumeAllEffects();
    audio_->stopEffect(h);
    EXPECT_FALSE(audio_->isEffectPlaying(h));
}

TEST_F(MixerAudioTest, EffectsVolumeIsClamped) {
    struct Case {
        float in, out;
    };
    // The volume is kept within 0..1: 2.0 is stored as 1.0 and -1.0 as 0.0, while values inside
    // the range come back unchanged.
    for (const Case c : {Case{0.25f, 0.25f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        audio_->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio_->effectsVolume(), c.out) << "set " << c.in;
    }
}

TEST_F(MixerAudioTest, MissingSoundLogsOnceAndGivesNoHandle) {
    EXPECT_EQ(audio_->playEffect("no_such_sound.mp3"), 0u);
    // The second request fails the same way but adds no log line, so a sound missing from a game
    // loop does not flood the log.
    EXPECT_EQ(audio_->playEffect("no_such_sound.mp3"), 0u);
    EXPECT_EQ(linesMentioning("no_such_sound.mp3"), 1u);
    audio_->stopEffect(0);  // harmless
}

TEST_F(MixerAudioTest, MusicPlaysPausesResumesAndStops) {
    audio_->playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, MissingMusicLogsItsNameAndStaysSilent) {
    audio_->playBackgroundMusic("no_such_music.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(linesMentioning("no_such_music.mp3"), 1u);
    audio_->pauseBackgroundMusic();
    // With no music loaded, a pause followed by a resume must not start anything or report music
    // as playing.
    audio_->resumeBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST(MixerAudioSilent, WithoutAnyDriverEveryCallIsAQuietNoOp) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    {
        // The dummy driver is tried next; either way nothing may fail.
        MixerAudio audio;
        const unsigned h = audio.playEffect("missing.wav", true);
        audio.stopEffect(h);
        audio.pauseAllEffects();
        audio.resumeAllEffects();
        audio.setEffectsVolume(0.5f);
        // The volume is remembered whether or not a device opened.
        EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
        audio.playBackgroundMusic("missing.mp3", true);
        audio.stopBackgroundMusic();
    }
    // The inner scope has already destroyed the mixer, so its shutdown could still log into lines.
    // The sink refers to that local vector and has to go before the function returns.
    eng::setLogSink({});
    unsetenv("SDL_AUDIODRIVER");
    size_t deviceLines = 0;
    for (const auto& line : lines) deviceLines += line.find("sound device") != std::string::npos;
    // No line if the dummy driver opened, one if nothing did; the calls made in between must not
    // repeat it.
    EXPECT_LE(deviceLines, 1u);
}

}  // namespace
