// Writes a session as it is played, in the window or on the page, as a headless script that replays
// it: the screen and the save it began with, every touch at its design point, the back key,
// background and foreground, each after the `wait` that puts it on its frame, and at the end the
// `state`, `node` and `store` queries with the answers the session itself gave, as comments.
//
// The game steps in fixed frames and draws nothing from a random source but its particles, whose
// generators start from a fixed seed, so the same input on the same frames replays to the same state.
// A touch reaches the game at the very point its replay will give (the design point as written, back
// through the director), so a replay is exact and not merely close.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/frame_loop.h"
#include "host/runner.h"
#include "host/session.h"

namespace fc {

// A recording's first line; a script that starts with it and ends in a cut line replays up to the
// line before.
inline constexpr const char* kRecordingMark = "# footclinic session";

class SessionRecorder : public eng::FrameLoopObserver {
public:
    // Gets whole lines only, a few at a time; false when they could not be written.
    using Writer = std::function<bool(std::string_view lines)>;

    // `where` names the host in the answers' comments ("window", "page").
    SessionRecorder(GameSession& session, std::string where, Writer writer);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // A recorder writing into `path` (made anew); null with a reason when it cannot be opened.
    static std::unique_ptr<SessionRecorder> toFile(GameSession& session, const std::string& path,
                                                   std::string* error);

    // Before the launch, with the director's frame set: the head (the screen, the save on disk).
    void begin();
    // After the launch: the session ticks in the script's frames from here on.
    void launched();
    // Once a loop pass: the lines gathered go out about once a second.
    void poll();
    // The closing queries and the session's own answers, then everything written. Only once.
    void finish();
    // The script so far with the closing queries as they would be now (the page's download).
    std::string textSoFar() const;
    // Nothing was lost on the way (a write that failed is said once on the log).
    bool ok() const { return ok_; }

    // eng::FrameLoopObserver
    void input(eng::HostInput& event) override;
    void background() override;
    void foreground() override;
    void frameResized(eng::Size frame) override;

    // A frame count as the `wait` seconds that run exactly that many frames.
    static std::string waitSeconds(long frames);
    // The shortest text of a design coordinate that reads back as the same float.
    static std::string coordinate(float v);

private:
    void line(const std::string& text);
    void stamp();  // the wait up to the current frame
    void flush();
    std::string closing() const;

    GameSession& session_;
    std::string where_;
    Writer writer_;
    AutomationRunner answers_;
    std::string pending_;  // whole lines not yet written
    std::string written_;  // kept for textSoFar() when the writer keeps nothing (the page)
    bool keepText_ = false;
    uint64_t lastFrame_ = 0;
    uint64_t flushedFrame_ = 0;
    bool ok_ = true;
    bool finished_ = false;
};

}  // namespace fc
