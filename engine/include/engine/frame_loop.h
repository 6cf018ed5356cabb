// The frame loop every host shares (the window, the page, the headless runner): the director's frame
// following the surface's shape, which screen was laid out for which design points and where it goes
// on the surface, touch 0 with its moves coalesced to one a frame, background and foreground,
// fixed-step ticks from the host's clock, and whether a pass draws. A host keeps only its event
// source (turning its events into screen points and calls here), its clock and its present.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/screen_fit.h"

namespace eng {

// One input event as the host sees it, before it reaches the director.
struct HostInput {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Type type = Type::TouchBegan;
    int touchId = 0;
    Vec2 point;  // the screen's points, y up, where the scene's nodes stand (touch events)
    KeyCode key = KeyCode::Unknown;
};

struct FrameLoopOptions {
    // The shapes (width / height) a new screen may be laid out for; a surface outside them gets bars.
    // A game laid out under ResolutionPolicy::Fit suits every shape: its frame is the surface itself.
    float narrowestShape = 9.0f / 16.0f;
    float widestShape = 3.0f / 4.0f;
    int maxCatchUpSteps = 4;  // ticks per pass at most when the loop falls behind; the rest is dropped
    // Every move reaches the game as it comes, for an event source whose every move means something
    // (a script's drag of N steps). By default the moves of a frame come as its last one.
    bool everyMove = false;
    // Seconds of one tick; 0: the director's frame interval.
    double tickSeconds = 0.0;
    // The log's lines when the host goes away and comes back ("window: ...", "page: ..."); empty: none.
    std::string backgroundLine = "host: in the background: the game pauses";
    std::string foregroundLine = "host: back: the game goes on";
};

// The loop's options from a host's own (the window's, the page's), which carry the same shape and
// catch-up fields, with the host's log lines.
template <class HostOptions>
FrameLoopOptions frameLoopOptions(const HostOptions& host, std::string backgroundLine,
                                  std::string foregroundLine) {
    FrameLoopOptions o;
    o.narrowestShape = host.narrowestShape;
    o.widestShape = host.widestShape;
    o.maxCatchUpSteps = host.maxCatchUpSteps;
    o.backgroundLine = std::move(backgroundLine);
    o.foregroundLine = std::move(foregroundLine);
    return o;
}

// Hears what the loop hands the game, in order (a session recorder).
class FrameLoopObserver {
public:
    virtual ~FrameLoopObserver() = default;
    // An event about to reach the director, past the input filter; it may be changed (a recorder puts
    // a touch on the point its replay will give).
    virtual void input(HostInput& event) = 0;
    // Just before the application hears of it.
    virtual void background() = 0;
    virtual void foreground() = 0;
    // The director's frame has a new size.
    virtual void frameResized(Size frame) = 0;
};

class FrameLoop {
public:
    // The host's clock, in seconds from any fixed point.
    using Clock = std::function<double()>;

    FrameLoop(Director& director, Clock clock, FrameLoopOptions options = {});

    // --- the surface and the screen on it ------------------------------------------------------
    // The surface (drawable pixels) has a new size: the director's frame follows its shape, for the
    // next screen to lay itself out; the screen on view keeps its layout and is scaled to fit. Under
    // the fit policy the frame is the surface, and the screen on view re-fits at once.
    void setSurface(Size pixels);
    Size surface() const { return surface_; }
    // A screen made since the last look was laid out for the director's visible size as it stood.
    // Looked at after everything that may change the screen, and before every change of the frame.
    void noteScene();
    // Where the screen on view goes on the surface, and the design points it was laid out for.
    ScreenFit screenFit() const;
    Size screenPoints() const { return laidOutPoints_; }
    // A surface pixel (origin top left) as the screen's point under it, through the screen's place:
    // the one conversion a host's touch goes through.
    Vec2 surfaceToPoint(Vec2 surfacePixels) const;
    // A layout point (what the automation's `node` reports) as a surface pixel.
    Vec2 layoutToSurface(Vec2 layout) const;

    // --- input ---------------------------------------------------------------------------------
    // Sees every input event first; returning true keeps it from the director.
    using InputFilter = std::function<bool(const HostInput& event)>;
    void setInputFilter(InputFilter filter) { filter_ = std::move(filter); }
    // Not owned; null for none.
    void setObserver(FrameLoopObserver* observer) { observer_ = observer; }
    // Touch 0 at a screen point. A move waits for the next tick (or flushMove) unless the options
    // say every move: a phone reports a finger once a frame, a mouse a thousand times a second.
    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled(Vec2 point);
    bool touching() const { return touching_; }
    // Delivers the move waiting, if any.
    void flushMove();
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // --- background and foreground ---------------------------------------------------------------
    // The game's application, told of background and foreground; not owned, null for none.
    void setApplication(Application* app) { app_ = app; }
    // A touch held is cancelled and the application told (or the director stopped without one).
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    // --- time ----------------------------------------------------------------------------------
    // Starts counting from now (the first pass, and after the time away in the background).
    void restartClock();
    // The ticks due since the last pass, in fixed steps; the number run.
    int advance();
    // One tick of the director now, the move waiting delivered first.
    void tickOnce();
    // Ticks may run: not in the background, and the director's frame loop not stopped.
    bool running() const;
    // Seconds until the next tick falls due (negative when overdue).
    double untilNextTick() const;
    double step() const;

    // --- drawing -------------------------------------------------------------------------------
    // The one draw policy of every host: a pass builds its frame and draws and presents it only when
    // it differs from the frame last shown at the same place (true, remembering it as shown), so an
    // idle screen costs no drawing.
    bool showsNewFrame(const DrawList& list);
    // The next frame is drawn whatever it shows (the surface was uncovered, or lost its pixels).
    void requestDraw();

private:
    // The game is laid out under the fit policy, which takes any shape as it is.
    bool fitsEveryShape() const { return director_.resolutionPolicy() == ResolutionPolicy::Fit; }
    void touch(HostInput::Type type, Vec2 point);
    void deliver(const HostInput& event);

    Director& director_;
    Clock clock_;
    FrameLoopOptions options_;
    InputFilter filter_;
    FrameLoopObserver* observer_ = nullptr;
    Application* app_ = nullptr;
    Size surface_;
    // The screen on view and the design points it was laid out for; it keeps them until replaced.
    const Scene* laidOut_ = nullptr;
    Size laidOutPoints_;
    bool touching_ = false;
    Vec2 lastTouch_;
    bool movePending_ = false;
    Vec2 pendingMove_;
    bool background_ = false;
    bool clockStarted_ = false;
    double lastSeconds_ = 0.0;
    double accumulator_ = 0.0;
    // The frame last shown and where, so an idle screen is neither drawn nor presented again.
    DrawList shown_;
    ScreenFit shownFit_;
    Size shownSurface_;
    bool shownKnown_ = false;
};

}  // namespace eng
