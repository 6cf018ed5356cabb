// The game in a window: the real session, its window (mouse as the finger, Escape or Backspace as
// the back key, sound through SDL_mixer) and, when asked for, the advertisement placard.
#pragma once

#include <memory>
#include <string>

#include "engine_sdl/window_host.h"
#include "host/ad_placard.h"
#include "host/options.h"
#include "host/recorder.h"
#include "host/session.h"

namespace fc {

// What only tests change: a hidden window, a chosen render driver, recorded instead of real sound,
// the loop on a clock the test moves.
struct WindowTweaks {
    bool hidden = false;
    bool vsync = true;
    bool silent = false;
    std::string renderDriver;
    eng::FrameLoop::Clock clock;  // empty: the real clock
    double tickSeconds = 0.0;     // 0: the game's frame interval
};

class WindowedGame {
public:
    explicit WindowedGame(const HostOptions& options, WindowTweaks tweaks = {});
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Checks the art, opens the window and launches the game. False with a reason for the user.
    bool open(std::string* error);
    // Runs until the window closes or the game leaves, then ends the recording; returns the exit status.
    int run();

    GameSession& session() { return *session_; }
    eng::sdl::WindowHost& window() { return *window_; }
    const AdPlacard& placard() const { return placard_; }
    // The recording of this session (--record), or null.
    SessionRecorder* recorder() { return recorder_.get(); }

private:
    HostOptions options_;
    WindowTweaks tweaks_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<eng::sdl::WindowHost> window_;
    std::unique_ptr<SessionRecorder> recorder_;
    AdPlacard placard_;
};

}  // namespace fc
