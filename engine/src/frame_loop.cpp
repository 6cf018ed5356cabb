#include "engine/frame_loop.h"

#include <cmath>

#include "engine/application.h"
#include "engine/log.h"

namespace eng {

FrameLoop::FrameLoop(Director& director, Clock clock, FrameLoopOptions options)
    : director_(director), clock_(std::move(clock)), options_(std::move(options)) {}

// --- the layout: the frame a new screen is laid out for, and where a laid-out screen goes ---------
// Only setSurface() (layoutFrame) and screenFit() (fitScreen) decide them; the point mappings here and
// the hosts' drawing all go through screenFit().

void FrameLoop::setSurface(Size pixels) {
    surface_ = pixels;
    noteScene();  // a screen made since the last look was laid out for the frame as it was
    const Size frame = layoutFrame(surface_, options_.narrowestShape, options_.widestShape);
    if (frame.width > 0 && frame.height > 0 && !(frame == director_.frameSize())) {
        director_.setFrameSize(frame);
        if (observer_)
            observer_->frameResized(frame);
    }
    noteScene();
    needsDraw_ = true;
}

ScreenFit FrameLoop::screenFit() const {
    return fitScreen(laidOutPoints_, surface_);
}

Vec2 FrameLoop::surfaceToView(Vec2 px) const {
    const ScreenFit f = screenFit();
    const Vec2 gl{(px.x - static_cast<float>(f.x)) / f.scale,
                  (static_cast<float>(f.y + f.height) - px.y) / f.scale};
    return director_.convertToView(gl);
}

Vec2 FrameLoop::layoutToSurface(Vec2 layout) const {
    const ScreenFit f = screenFit();
    const Vec2 gl = director_.layoutToGL(layout);
    return {static_cast<float>(f.x + gl.x * f.scale), static_cast<float>(f.y + f.height - gl.y * f.scale)};
}

// --- the screen on view ----------------------------------------------------------------------------

void FrameLoop::noteScene() {
    const Scene* scene = director_.runningScene();
    if (scene != laidOut_ || !scene) {
        laidOut_ = scene;
        laidOutPoints_ = director_.visibleSize();
        needsDraw_ = true;
    }
}

// --- input -----------------------------------------------------------------------------------------

void FrameLoop::touchBegan(Vec2 view) {
    touching_ = true;
    touch(HostInput::Type::TouchBegan, view);
}

void FrameLoop::touchMoved(Vec2 view) {
    movePending_ = true;
    pendingMove_ = view;
}

void FrameLoop::touchEnded(Vec2 view) {
    touching_ = false;
    touch(HostInput::Type::TouchEnded, view);
}

void FrameLoop::touchCancelled(Vec2 view) {
    touching_ = false;
    touch(HostInput::Type::TouchCancelled, view);
}

void FrameLoop::flushMove() {
    if (!movePending_)
        return;
    movePending_ = false;
    touch(HostInput::Type::TouchMoved, pendingMove_);
}

void FrameLoop::keyPressed(KeyCode key) {
    HostInput e;
    e.type = HostInput::Type::KeyPressed;
    e.key = key;
    deliver(e);
}

void FrameLoop::keyReleased(KeyCode key) {
    HostInput e;
    e.type = HostInput::Type::KeyReleased;
    e.key = key;
    deliver(e);
}

void FrameLoop::touch(HostInput::Type type, Vec2 view) {
    if (type != HostInput::Type::TouchMoved)
        flushMove();  // the frame's last move comes before the touch's end, and is not lost
    HostInput e;
    e.type = type;
    e.touchId = 0;
    e.pixels = view;
    lastTouch_ = view;
    deliver(e);
}

void FrameLoop::deliver(const HostInput& event) {
    needsDraw_ = true;
    if (filter_ && filter_(event))
        return;
    HostInput e = event;
    if (observer_)
        observer_->input(e);
    switch (e.type) {
        case HostInput::Type::TouchBegan:
            director_.touchBegan(e.touchId, e.pixels);
            break;
        case HostInput::Type::TouchMoved:
            director_.touchMoved(e.touchId, e.pixels);
            break;
        case HostInput::Type::TouchEnded:
            director_.touchEnded(e.touchId, e.pixels);
            break;
        case HostInput::Type::TouchCancelled:
            director_.touchCancelled(e.touchId, e.pixels);
            break;
        case HostInput::Type::KeyPressed:
            director_.keyPressed(e.key);
            break;
        case HostInput::Type::KeyReleased:
            director_.keyReleased(e.key);
            break;
    }
    noteScene();
}

// --- background and foreground -------------------------------------------------------------------

void FrameLoop::enterBackground() {
    if (background_)
        return;
    background_ = true;
    log("%s", options_.backgroundLine.c_str());
    if (touching_)
        touchCancelled(movePending_ ? pendingMove_ : lastTouch_);  // the waiting move goes first
    if (observer_)
        observer_->background();
    if (Application* app = Application::instance())
        app->onEnterBackground();
    else
        director_.stopAnimation();
}

void FrameLoop::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    log("%s", options_.foregroundLine.c_str());
    if (observer_)
        observer_->foreground();
    if (Application* app = Application::instance())
        app->onEnterForeground();
    else
        director_.startAnimation();
    restartClock();  // time spent away is not simulated
    needsDraw_ = true;
}

// --- time ----------------------------------------------------------------------------------------

double FrameLoop::step() const {
    const double dt = director_.frameInterval();
    return dt > 0.0 ? dt : 1.0 / 60.0;
}

bool FrameLoop::running() const {
    return !background_ && director_.isAnimating();
}

void FrameLoop::restartClock() {
    lastSeconds_ = clock_();
    clockStarted_ = true;
    accumulator_ = 0.0;
}

void FrameLoop::tickOnce() {
    flushMove();
    director_.tick(step());
    noteScene();
    needsDraw_ = true;
}

int FrameLoop::advance() {
    const double now = clock_();
    const double elapsed = clockStarted_ ? now - lastSeconds_ : 0.0;
    lastSeconds_ = now;
    clockStarted_ = true;
    if (!running()) {
        accumulator_ = 0.0;
        flushMove();  // no frames run: the pass stands for one
        return 0;
    }
    const double dt = step();
    // A vsynced present lands within a hair of the step; count it as exactly one so the phase
    // between display and clock does not turn into frames with zero or two ticks.
    accumulator_ += std::abs(elapsed - dt) < 0.0005 ? dt : elapsed;
    int steps = 0;
    while (accumulator_ >= dt && steps < options_.maxCatchUpSteps) {
        tickOnce();
        accumulator_ -= dt;
        ++steps;
    }
    // Too far behind (a breakpoint, a slow frame, a hidden tab): drop the backlog, no fast-forward.
    if (accumulator_ >= dt)
        accumulator_ = 0.0;
    return steps;
}

double FrameLoop::untilNextTick() const {
    return step() - (accumulator_ + (clock_() - lastSeconds_));
}

}  // namespace eng
