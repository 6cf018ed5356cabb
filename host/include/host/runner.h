// Drives a GameSession the way a player and a test would, through the frame loop every host runs:
// touches at layout points, the back key, background and foreground, a resize, time on a clock that
// moves in frames of exactly 1/60 s, and queries that answer in one JSON line each.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/geometry.h"
#include "host/script.h"
#include "host/session.h"

namespace fc {

class AutomationRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Writes the PNG of the current frame; false with a reason in *error.
    using ScreenshotFn = std::function<bool(const std::string& file, std::string* error)>;

    explicit AutomationRunner(GameSession& session);

    void setScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }

    // Runs the commands in order, writing each query's answer and a newline to `out`. Problems that
    // do not stop the run (a screenshot that could not be written, a save that failed) go to `err`;
    // the result is then false.
    bool run(const std::vector<Command>& commands, std::ostream& out, std::ostream& err);
    // One command; returns its JSON answer (empty for commands that answer nothing).
    std::string execute(const Command& command, bool* ok = nullptr);

    // --- input at design points (y up) --------------------------------------------------------
    // A layout point (what `node` reports) as the screen's point, where a touch reaches the game.
    eng::Vec2 toPoint(eng::Vec2 layout) const;
    void down(eng::Vec2 p);
    void move(eng::Vec2 p, long times = 1);
    void up(eng::Vec2 p);
    void cancel(eng::Vec2 p);
    void tap(eng::Vec2 p);
    void drag(eng::Vec2 from, eng::Vec2 to, long steps);
    void keyBack();
    void background();
    void foreground();
    // The screen becomes `pixels` large, as a window resized: the next screen lays itself out for it.
    void screen(eng::Size pixels);
    // --- time ---------------------------------------------------------------------------------
    void frames(long n);
    void wait(double seconds);
    static long framesFor(double seconds);

    // --- queries ------------------------------------------------------------------------------
    std::string nodeJson(const std::string& name) const;
    std::string stateJson() const;
    std::string storeJson() const;
    std::string audioJson();
    std::string logJson();
    std::string bridgeJson();
    std::string screenshotJson(const std::string& file, bool* ok);

    GameSession& session() { return session_; }
    eng::FrameLoop& loop() { return loop_; }

private:
    GameSession& session_;
    double seconds_ = 0.0;  // the loop's clock, moved by frames()
    eng::FrameLoop loop_;
    ScreenshotFn screenshot_;
    int reportedSaveFailures_ = 0;
};

}  // namespace fc
