#include "engine/frame_loop.h"

#include <cmath>

#include "engine/log.h"

namespace eng {

FrameLoop::FrameLoop(Director& director, Clock clock, FrameLoopOptions options)
    : director_(director), clock_(std::move(clock)), options_(std::move(options)) {}

// --- the layout: the frame a new screen is laid out for, and where a laid-out screen goes ---------
// Only setSurface() (layoutFrame; under the fit policy the surface itself, which noteScene() keeps)
// and screenFit() (fitScreen) decide them; the point mappings here and the hosts' drawing all go
// through screenFit().

void FrameLoop::setSurface(Size pixels) {
    surface_ = pixels;
    noteScene();  // a screen made since the last look was laid out for the frame as it was
    const Size frame =
        fitsEveryShape() ? surface_ : layoutFrame(surface_, options_.narrowestShape, options_.widestShape);
    if (frame.width > 0 && frame.height > 0 && !(frame == director_.frameSize())) {
        director_.setFrameSize(frame);
        if (observer_)
            observer_->frameResized(frame);
    }
    noteScene();
}

ScreenFit FrameLoop::screenFit() const {
    return fitScreen(laidOutPoints_, surface_);
}

// The screen's place on the surface shows its visible area, whose bottom left is the visible origin.
Vec2 FrameLoop::surfaceToPoint(Vec2 px) const {
    const ScreenFit f = screenFit();
    const Vec2 o = director_.visibleOrigin();
    return {o.x + (px.x - static_cast<float>(f.x)) / f.scale,
            o.y + (static_cast<float>(f.y + f.height) - px.y) / f.scale};
}

Vec2 FrameLoop::layoutToSurface(Vec2 layout) const {
    const ScreenFit f = screenFit();
    const Vec2 o = director_.visibleOrigin();
    const Vec2 gl = director_.layoutToGL(layout);
    return {static_cast<float>(f.x + (gl.x - o.x) * f.scale),
            static_cast<float>(f.y + f.height - (gl.y - o.y) * f.scale)};
}

// --- the screen on view ----------------------------------------------------------------------------

void FrameLoop::noteScene() {
    if (fitsEveryShape()) {
        // The policy may have come with the game's launch, after the surface was first set.
        if (surface_.width > 0 && surface_.height > 0 && !(surface_ == director_.frameSize())) {
            director_.setFrameSize(surface_);
            if (observer_)
                observer_->frameResized(surface_);
        }
        if (!(director_.visibleSize() == laidOutPoints_))
            laidOutPoints_ = director_.visibleSize();
    }
    const Scene* scene = director_.runningScene();
    if (scene != laidOut_ || !scene) {
        laidOut_ = scene;
        laidOutPoints_ = director_.visibleSize();
    }
}

// --- input -----------------------------------------------------------------------------------------

void FrameLoop::touchBegan(Vec2 point) {
    touching_ = true;
    touch(HostInput::Type::TouchBegan, point);
}

void FrameLoop::touchMoved(Vec2 point) {
    if (options_.everyMove) {
        touch(HostInput::Type::TouchMoved, point);
        return;
    }
    movePending_ = true;
    pendingMove_ = point;
}

void FrameLoop::touchEnded(Vec2 point) {
    touching_ = false;
    touch(HostInput::Type::TouchEnded, point);
}

void FrameLoop::touchCancelled(Vec2 point) {
    touching_ = false;
    touch(HostInput::Type::TouchCancelled, point);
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

void FrameLoop::touch(HostInput::Type type, Vec2 point) {
    if (type != HostInput::Type::TouchMoved)
        flushMove();  // the frame's last move comes before the touch's end, and is not lost
    HostInput e;
    e.type = type;
    e.touchId = 0;
    e.point = point;
    lastTouch_ = point;
    deliver(e);
}

void FrameLoop::deliver(const HostInput& event) {
    if (filter_ && filter_(event))
        return;
    HostInput e = event;
    if (observer_)
        observer_->input(e);
    switch (e.type) {
        case HostInput::Type::TouchBegan:
            director_.touchBegan(e.touchId, e.point);
            break;
        case HostInput::Type::TouchMoved:
            director_.touchMoved(e.touchId, e.point);
            break;
        case HostInput::Type::TouchEnded:
            director_.touchEnded(e.touchId, e.point);
            break;
        case HostInput::Type::TouchCancelled:
            director_.touchCancelled(e.touchId, e.point);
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
    if (!options_.backgroundLine.empty())
        log("%s", options_.backgroundLine.c_str());
    if (touching_)
        touchCancelled(movePending_ ? pendingMove_ : lastTouch_);  // the waiting move goes first
    if (observer_)
        observer_->background();
    if (app_)
        app_->onEnterBackground();
    else
        director_.stopAnimation();
}

void FrameLoop::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    if (!options_.foregroundLine.empty())
        log("%s", options_.foregroundLine.c_str());
    if (observer_)
        observer_->foreground();
    if (app_)
        app_->onEnterForeground();
    else
        director_.startAnimation();
    restartClock();  // time spent away is not simulated
}

// --- time ----------------------------------------------------------------------------------------

double FrameLoop::step() const {
    const double dt = options_.tickSeconds > 0.0 ? options_.tickSeconds : director_.frameInterval();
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

// --- drawing ---------------------------------------------------------------------------------------

void FrameLoop::requestDraw() {
    shownKnown_ = false;
}

namespace {

bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    if (a.texture != b.texture || !(a.blend == b.blend))
        return false;
    for (size_t i = 0; i < a.quad.size(); ++i) {
        const Vertex& p = a.quad[i];
        const Vertex& q = b.quad[i];
        if (p.position.x != q.position.x || p.position.y != q.position.y || p.uv.x != q.uv.x ||
            p.uv.y != q.uv.y || p.color.r != q.color.r || p.color.g != q.color.g || p.color.b != q.color.b ||
            p.color.a != q.color.a)
            return false;
    }
    return true;
}

bool sameFit(const ScreenFit& a, const ScreenFit& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.scale == b.scale;
}

}  // namespace

bool FrameLoop::showsNewFrame(const DrawList& list) {
    const ScreenFit fit = screenFit();
    const DrawList& was = shown_;
    bool same = shownKnown_ && sameFit(fit, shownFit_) && surface_ == shownSurface_ &&
                list.clearColor.r == was.clearColor.r && list.clearColor.g == was.clearColor.g &&
                list.clearColor.b == was.clearColor.b && list.clearColor.a == was.clearColor.a &&
                list.commands.size() == was.commands.size();
    for (size_t i = 0; same && i < list.commands.size(); ++i)
        same = sameCommand(list.commands[i], was.commands[i]);
    if (same)
        return false;
    shown_ = list;
    shownFit_ = fit;
    shownSurface_ = surface_;
    shownKnown_ = true;
    return true;
}

}  // namespace eng
