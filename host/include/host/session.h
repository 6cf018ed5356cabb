// One run of the real game in this process: a director with its services (audio, store, the
// stand-in activity, textures), the engine log captured, and the game's application launched.
// The headless automation, the window program and the tests all start the game through this.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/FootClinicApp.h"
#include "app/GameState.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "host/activity.h"
#include "host/options.h"

namespace fc {

// Every host lays each new screen out for its surface's own shape, whatever it is: the stretch
// layout's fixed height on a landscape window as on a tall phone, never a clamped shape with bars.
inline constexpr float kNarrowestShape = 0.0f;
inline constexpr float kWidestShape = std::numeric_limits<float>::max();

struct SessionOptions {
    eng::Size screen = kDefaultScreen;
    ScreenLayout layout = ScreenLayout::Fit;
    std::string storePath;  // the save file; empty: no store at all
    std::vector<std::string> activityLacks;
    std::string assetRoot;
    std::unique_ptr<eng::Audio> audio;  // null: a RecordingAudio
    bool captureLog = true;             // false: log lines go to stderr as usual
};

class GameSession {
public:
    explicit GameSession(SessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Library entry and the application's launch, as the activity would do them.
    bool launch();
    bool launched() const { return launched_; }

    eng::Director& director() { return *director_; }
    eng::Application* app() { return app_.get(); }
    // The game's state: the application's once launched; before that, a fresh process's values.
    GameState& state();
    HostActivity& activity() { return activity_; }
    // The recording audio, or null when the session plays real sound.
    eng::RecordingAudio* recordingAudio() { return recording_; }
    const std::string& storePath() const { return storePath_; }
    ScreenLayout layout() const { return layout_; }

    // Engine log lines since the last call (only while capturing).
    std::vector<std::string> takeLog();
    const std::vector<std::string>& logLines() const { return log_; }

    // The layer of the running scene (the newest, also while it fades in), or null.
    eng::Node* runningLayer() const;
    // Its node name, which is the screen's class name; empty when no scene runs.
    std::string sceneClass() const;

private:
    std::unique_ptr<eng::Director> director_;
    HostActivity activity_;
    eng::RecordingAudio* recording_ = nullptr;
    std::unique_ptr<FootClinicApp> app_;
    GameState unlaunched_;
    std::string storePath_;
    ScreenLayout layout_ = ScreenLayout::Fit;
    std::vector<std::string> log_;
    bool captureLog_ = true;
    bool launched_ = false;
};

}  // namespace fc
