// The real game, headless, in this process: a fresh session (director, recording audio, stand-in
// activity, a store in its own temporary folder) launched through the application object, driven
// through the same automation runner as `footclinic --headless`. Touches are at design points (768 by
// 1024, y up) and go through the director's normal input path; time passes in frames of 1/60 s.
//
//   fc::test::GameHarness game;            // launched, title screen running
//   game.wait(2.0);
//   game.tap(455.88f, 293.36f);            // the play button
//   game.wait(0.6);
//   EXPECT_EQ(game.sceneClass(), "Select_Charactor");
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "host/headless.h"
#include "host/runner.h"
#include "host/session.h"

namespace fc::test {

struct HarnessOptions {
    eng::Size screen{768, 1024};
    std::string dataDir;                     // empty: a fresh temporary folder, removed afterwards
    std::vector<std::string> activityLacks;  // Java methods the stand-in activity does not have
    std::map<std::string, int> stored;       // written to the save file before the game starts
    std::string storeText;                   // or the save file's exact text (say, a damaged one)
    bool launch = true;                      // false: call launch() yourself
};

// A 9:16 phone: design scales 0.75 and 1, so a node placed or scaled without them shows.
inline HarnessOptions wideScreen() {
    HarnessOptions o;
    o.screen = {1080, 1920};
    return o;
}

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void launch();

    // --- input at design points -------------------------------------------------------------
    void down(float x, float y);
    void move(float x, float y, long times = 1);
    void up(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, long steps);
    // Down at the first point, `steps` moves to the second, up there.
    void dragAndRelease(float x1, float y1, float x2, float y2, long steps);
    void keyBack();
    void background();
    void foreground();

    // --- time ---------------------------------------------------------------------------------
    void wait(double seconds);  // whole frames of 1/60 s, at least `seconds`
    void frames(long n);

    // --- looking ------------------------------------------------------------------------------
    // By name in the running scene (the newest, also while it fades in); null when absent.
    eng::Node* node(const std::string& name);
    eng::Sprite* sprite(const std::string& name);
    template <class T>
    T* nodeAs(const std::string& name) {
        return dynamic_cast<T*>(node(name));
    }
    // The running scene's layer and its class name ("HelloWorld", "Level_Screen_1", ...).
    eng::Node* layer();
    template <class T>
    T* layerAs() {
        return dynamic_cast<T*>(layer());
    }
    std::string sceneClass();
    bool fading();
    // A node's position in design points (position divided by the design scales).
    eng::Vec2 designPosition(const eng::Node* node);
    // The design point at the centre of a node's bounding box (for tapping it wherever it is).
    eng::Vec2 designCentre(const eng::Node* node);

    // Since the last call of the same kind.
    std::vector<eng::RecordingAudio::Call> takeAudio();
    std::vector<std::string> takeLog();
    std::vector<std::string> takeBridge();
    // The save file as it is on disk now (missing file: empty).
    std::map<std::string, int> storeOnDisk();
    const std::string& storePath() const;

    // One automation command or several lines, answered exactly as the headless program would.
    // A bad line fails the current test and returns nothing.
    std::vector<std::string> script(const std::string& text);

    eng::Director& director();
    // The game's state: each harness launches a fresh one.
    GameState& state() { return session_->state(); }
    GameSession& session() { return *session_; }
    AutomationRunner& runner() { return *runner_; }
    HostActivity& activity() { return session_->activity(); }
    eng::RecordingAudio& audio() { return *session_->recordingAudio(); }

private:
    std::unique_ptr<TempDir> scratch_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<AutomationRunner> runner_;
};

// Writes a save file with exactly these keys (KEY=VALUE lines).
void writeStoreFile(const std::string& path, const std::map<std::string, int>& values);
void writeTextFile(const std::string& path, const std::string& text);

}  // namespace fc::test
