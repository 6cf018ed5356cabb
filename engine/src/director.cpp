// The director: scene lifetime and fades, the frame clock, view-to-design conversion and input routing.
#include "engine/director.h"

#include <algorithm>
#include <cmath>

#include "deferred.h"
#include "engine/log.h"
#include "seconds.h"

namespace eng {
namespace {

// Nodes in the order they are drawn: children below (z < 0), the node, children above.
void drawOrder(Node* n, std::vector<Node*>& out) {
    // Relies on the children being in ascending z order: the first loop stops at the first child
    // that is not negative, and all after it are taken as above the node.
    const std::vector<Node*>& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) drawOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) drawOrder(kids[i], out);
}

// Whether `target` is `root` or below it, comparing addresses only: a node that has gone may not be
// dereferenced.
bool inTree(const Node* root, const Node* target) {
    // Searches the whole tree depth first. The nodes under root are read and must be alive; target
    // is only ever compared.
    if (root == target)
        return true;
    for (const Node* c : root->children()) {
        if (inTree(c, target))
            return true;
    }
    return false;
}

// The visible area's bottom left goes to (0, 0) of the surface.
void drawScene(const Scene* scene, Vec2 visibleOrigin, DrawList& out) {
    // No scene adds no commands. A fade has nothing to show in its first half when no scene was
    // running before it.
    if (!scene)
        return;
    Transform toSurface;
    toSurface.tx = -visibleOrigin.x;
    toSurface.ty = -visibleOrigin.y;
    scene->drawTree(out, toSurface);
}

}  // namespace

// audio_ is never null: it starts as a RecordingAudio, and setAudio puts one back when given null.
Director::Director() : audio_(std::make_unique<RecordingAudio>()) {
    updateVisibleSize();
}

Director::~Director() {
    // Claims hold plain pointers to nodes, so they go before the scenes. The scenes are destroyed
    // in the body and not with the members, so the audio and the store still exist while they go.
    claims_.clear();
    outgoing_.reset();
    running_.reset();
}

void Director::setAudio(std::unique_ptr<Audio> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

void Director::setStore(std::unique_ptr<Store> store) {
    store_ = std::move(store);
}

// --- view ----------------------------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    updateVisibleSize();
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    // Written as a negated test so that NaN is refused too. The layout conversions divide by these
    // values, which is why a bad one must not be stored.
    if (!(design.width > 0) || !(design.height > 0)) {
        log("director: design resolution must be positive, got %gx%g; keeping %gx%g", design.width,
            design.height, requestedDesign_.width, requestedDesign_.height);
        return;
    }
    requestedDesign_ = design;
    policy_ = policy;
    updateVisibleSize();
}

void Director::updateVisibleSize() {
    // The old area is kept for comparison, so a recomputation that gives the same area does not
    // call into the nodes.
    const Vec2 origin = visibleOrigin_;
    const Size size = visibleSize_;
    computeVisibleSize();
    if (!(origin == visibleOrigin_) || !(size == visibleSize_))
        notifyVisibleAreaChanged();
}

void Director::setSafeInsets(SafeInsets px) {
    auto valid = [](float v) { return v >= 0 ? v : 0.0f; };  // NaN and negatives: none
    px = {valid(px.top), valid(px.right), valid(px.bottom), valid(px.left)};
    // Compared after the clean-up, as a NaN would differ from itself and notify on every call.
    if (px == safeInsets_)
        return;
    safeInsets_ = px;
    notifyVisibleAreaChanged();
}

Rect Director::safeArea() const {
    // From frame pixels to design units: an inset of 60 pixels at scale 2 takes 30 units. The two
    // axes have their own scale because ExactFit stretches them separately.
    const float l = safeInsets_.left / scaleX_, r = safeInsets_.right / scaleX_;
    const float t = safeInsets_.top / scale_, b = safeInsets_.bottom / scale_;
    // Insets larger than the area leave an empty rectangle and not one of negative size.
    const float w = std::max(0.0f, visibleSize_.width - l - r),
                h = std::max(0.0f, visibleSize_.height - t - b);
    return {visibleOrigin_.x + l, visibleOrigin_.y + b, w, h};
}

void Director::notifyVisibleAreaChanged() {
    if (!running_)
        return;
    // A callback may remove nodes or replace the scene. The guard keeps everything in the
    // collected list alive until the loop is over, and the detached_ test skips nodes removed by
    // an earlier callback.
    detail::DeferGuard guard;
    CallerScope caller(*this, running_.get());
    std::vector<Node*> nodes;
    running_->collect(nodes);
    for (Node* n : nodes)
        if (!n->detached_)
            n->visibleAreaChanged();
}

void Director::computeVisibleSize() {
    const float fw = frameSize_.width, fh = frameSize_.height;
    const float dw = requestedDesign_.width, dh = requestedDesign_.height;
    design_ = requestedDesign_;
    visibleOrigin_ = {};
    viewportOffset_ = {};
    if (!(fw > 0) || !(fh > 0)) {
        // Without a usable frame the scale is 1, so the conversions that divide by it keep working
        // before the first real size arrives.
        scale_ = scaleX_ = 1.0f;
        visibleSize_ = design_;
        return;
    }
    const float sx = fw / dw, sy = fh / dh;
    switch (policy_) {
        // The one policy that scales the axes differently; the others keep scaleX_ and scale_
        // equal.
        case ResolutionPolicy::ExactFit:
            scaleX_ = sx;
            scale_ = sy;
            visibleSize_ = design_;
            break;
        case ResolutionPolicy::NoBorder: {
            // Fills the frame and crops the design area evenly on the long side.
            scale_ = scaleX_ = std::max(sx, sy);
            // Design 960x640 in a frame of 1280x720: the scales are 1.333 and 1.125, the larger
            // wins, and 960x540 stays visible with its origin at (0, 50). The viewport offset is
            // then negative, about -66.7 pixels vertically.
            visibleSize_ = Size(fw / scale_, fh / scale_);
            visibleOrigin_ = Vec2((dw - visibleSize_.width) / 2, (dh - visibleSize_.height) / 2);
            viewportOffset_ = Vec2((fw - dw * scale_) / 2, (fh - dh * scale_) / 2);
            break;
        }
        case ResolutionPolicy::ShowAll:
            // The whole design area, letterboxed.
            scale_ = scaleX_ = std::min(sx, sy);
            visibleSize_ = design_;
            // The same frame gives scale 1.125 here, so the design is 1080 pixels wide with a bar
            // of 100 pixels on each side. The visible area remains the design itself.
            viewportOffset_ = Vec2((fw - dw * scale_) / 2, (fh - dh * scale_) / 2);
            break;
        case ResolutionPolicy::FixedHeight:
            scale_ = scaleX_ = sy;
            // Rounded up so the design area never falls short of the frame: 1280 / 1.125 = 1137.8
            // becomes 1138.
            design_.width = std::ceil(fw / scale_);
            visibleSize_ = design_;
            break;
        case ResolutionPolicy::FixedWidth:
            scale_ = scaleX_ = sx;
            design_.height = std::ceil(fh / scale_);
            visibleSize_ = design_;
            break;
        case ResolutionPolicy::Fit:
            // Scaled like ShowAll, but the bars count as visible. In the example the area is
            // 1137.8 wide and starts at x = -88.9, which is also what convertToGL gives for the
            // frame's left edge.
            scale_ = scaleX_ = std::min(sx, sy);
            visibleSize_ = Size(fw / scale_, fh / scale_);
            visibleOrigin_ = Vec2((dw - visibleSize_.width) / 2, (dh - visibleSize_.height) / 2);
            viewportOffset_ = Vec2((fw - dw * scale_) / 2, (fh - dh * scale_) / 2);
            break;
    }
}

Size Director::layoutSize() const {
    // Under Fit the layout keeps to the requested design, although more than that is visible
    // around it.
    return policy_ == ResolutionPolicy::Fit ? requestedDesign_ : visibleSize_;
}

Vec2 Director::convertToGL(Vec2 px) const {
    // View pixels count down from the top and design units up from the bottom, so y is flipped
    // before the offset and scale are taken out. convertToView is the exact reverse and has to
    // change along with this.
    return {(px.x - viewportOffset_.x) / scaleX_, (frameSize_.height - px.y - viewportOffset_.y) / scale_};
}

Vec2 Director::layoutToGL(Vec2 layout) const {
    const Size l = layoutSize();
    // Stretches requested-design coordinates to the layout size. If FixedHeight widened 960 to
    // 1138, an x of 480 becomes 569 and stays in the middle.
    return {layout.x * l.width / requestedDesign_.width, layout.y * l.height / requestedDesign_.height};
}

Vec2 Director::glToLayout(Vec2 gl) const {
    const Size l = layoutSize();
    const float sx = l.width / requestedDesign_.width;
    const float sy = l.height / requestedDesign_.height;
    // The reverse of layoutToGL; a layout side of zero gives 0 instead of a division by zero.
    return {sx != 0 ? gl.x / sx : 0.0f, sy != 0 ? gl.y / sy : 0.0f};
}

Vec2 Director::convertToView(Vec2 gl) const {
    return {gl.x * scaleX_ + viewportOffset_.x, frameSize_.height - (gl.y * scale_ + viewportOffset_.y)};
}

// --- scenes --------------------------------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        log("director: runWithScene without a scene ignored");
        return;
    }
    if (running_) {
        // With a scene already running this is a replacement without a fade, so the old scene gets
        // the same orderly exit.
        replaceScene(std::move(scene), 0.0f);
        return;
    }
    running_ = std::move(scene);
    // The serial changes with each new running scene. Loops that call into game code compare it to
    // notice that their scene has been replaced.
    ++sceneSerial_;
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) {
        log("director: replaceScene without a scene ignored");
        return;
    }
    // Opened before anything is moved, because the caller is often code inside the scene being
    // replaced, which has to outlive this call.
    detail::DeferGuard guard;
    if (caller_ && caller_ != running_.get()) {
        log("director: replaceScene from a scene that has been replaced ignored");
        detail::retire(std::move(scene));
        return;
    }
    // The claims point at nodes of the old scene, so touches held across the change get no further
    // callbacks.
    claims_.clear();
    // A scene still fading out from an earlier replace goes at once.
    dropOutgoing();
    const bool fade = fadeSeconds > 0.0f && !std::isnan(fadeSeconds);
    if (running_) {
        if (fade) {
            // A scene that fades out stays owned and is still ticked until the fade ends. Without
            // a fade it is frozen and retired straight away.
            running_->beginLeaving();
            outgoing_ = std::move(running_);
        } else {
            running_->freeze();
            detail::retire(std::move(running_));
        }
    }
    running_ = std::move(scene);
    // A duration of 0 means no fade is under way, which tick() relies on.
    fadeDuration_ = fade ? detail::seconds(fadeSeconds) : 0.0;
    fadeElapsed_ = 0.0;
    ++sceneSerial_;
}

void Director::dropOutgoing() {
    if (!outgoing_)
        return;
    outgoing_->freeze();
    detail::retire(std::move(outgoing_));
}

// --- frame ---------------------------------------------------------------------------------------------

void Director::tick(double dt) {
    // Catches NaN as well as negative steps, so time_ never runs backwards.
    if (!(dt >= 0.0))
        dt = 0.0;
    detail::DeferGuard guard;
    time_ += dt;
    ++frames_;
    // Taken before any game code runs, to tell afterwards whether a scene change happened within
    // this tick.
    const uint64_t serial = sceneSerial_;
    if (!paused_) {
        // The outgoing scene first: a scene that starts fading out during this frame has already had
        // its actions stepped as the running one.
        if (outgoing_) {
            // Code of the outgoing scene runs under its own name, so a replaceScene from there is
            // recognised as coming from a replaced scene and ignored.
            CallerScope caller(*this, outgoing_.get());
            outgoing_->tickTree(dt);
        }
        if (running_) {
            CallerScope caller(*this, running_.get());
            running_->tickTree(dt);
        }
    }
    // A fade begun during this frame counts from the moment it began.
    if (fadeDuration_ > 0.0 && serial == sceneSerial_) {
        // Outside the paused_ test, so a fade runs to its end even while the scenes stand still.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_ - detail::kTimeTolerance) {
            // Cleared before the old scene is dropped, so the fade is already over in this
            // object's state when that scene is frozen.
            fadeDuration_ = 0.0;
            fadeElapsed_ = 0.0;
            dropOutgoing();
        }
    }
}

void Director::buildDrawList(DrawList& out) const {
    out.clear();
    if (!isFading()) {
        drawScene(running_.get(), visibleOrigin_, out);
        out.scene = running_ ? sceneSerial_ : 0;
        return;
    }
    // First half: the old scene darkens to black; second half: the new one emerges from it.
    const double p = std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
    double alpha;
    if (p < 0.5) {
        drawScene(outgoing_.get(), visibleOrigin_, out);
        // The cover rises from 0 to 1 by the middle and falls again, so the scenes swap under full
        // black. At p = 0.25 alpha is 0.5, stored as 128, and p = 0.75 gives the same.
        alpha = p * 2.0;
    } else {
        drawScene(running_.get(), visibleOrigin_, out);
        alpha = (1.0 - p) * 2.0;
    }
    const Color4B black{0, 0, 0, static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0))};
    // Over the whole surface, whose bottom left is (0, 0) in the draw list.
    const Vec2 o{};
    const Size s = visibleSize_;
    DrawCommand cmd;
    cmd.texture = nullptr;
    cmd.quad[0] = Vertex{{o.x, o.y}, {0, 1}, black};
    cmd.quad[1] = Vertex{{o.x + s.width, o.y}, {1, 1}, black};
    cmd.quad[2] = Vertex{{o.x + s.width, o.y + s.height}, {1, 0}, black};
    cmd.quad[3] = Vertex{{o.x, o.y + s.height}, {0, 0}, black};
    // Added last, so it lies over everything the scene has drawn.
    out.commands.push_back(cmd);
}

// --- input ---------------------------------------------------------------------------------------------

template <class ListenersOf, class Offer>
void Director::offerTopmostFirst(ListenersOf listenersOf, Offer offer) {
    // Needs a running scene; both callers check that first. The draw order is captured once and
    // walked backwards, so nodes added by a callback are not offered this event.
    detail::DeferGuard guard;  // nodes stay alive even if a callback removes them
    const uint64_t serial = sceneSerial_;
    CallerScope caller(*this, running_.get());
    std::vector<Node*> order;
    drawOrder(running_.get(), order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* n = *it;
        // The listener count and the node's state are read afresh each round, because the previous
        // callback may have added or removed listeners, paused the node or detached it.
        for (size_t i = 0; i < listenersOf(n).size(); ++i) {
            if (n->detached_ || n->listenersPaused())
                break;
            const auto listener = listenersOf(n)[i];  // a copy: the callback may add listeners
            const bool stop = offer(n, i, listener);
            if (stop || serial != sceneSerial_)
                return;
        }
    }
}

void Director::touchBegan(int id, Vec2 point) {
    if (isFading() || !running_)
        return;
    // An id that begins again without having ended would otherwise keep its old claims and deliver
    // moves to both.
    claims_.erase(
        std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == id; }),
        claims_.end());
    Touch touch;
    touch.id = id;
    touch.location = point;
    const uint64_t serial = sceneSerial_;
    offerTopmostFirst([](Node* n) -> const std::vector<TouchListener>& { return n->touchListeners(); },
                      [&](Node* n, size_t i, const TouchListener& l) {
                          // The serial is checked after the callback: if it replaced the scene,
                          // the claims were just cleared, and adding one now would point into the
                          // old scene.
                          if (!l.began || !l.began(touch) || serial != sceneSerial_)
                              return false;
                          claims_.push_back({id, n, n->nodeId(), i});
                          // Without swallowing, the offer goes on to the nodes below, so one touch
                          // can be claimed by several listeners.
                          return l.swallowTouches;
                      });
}

bool Director::claimIsLive(const Claim& c) const {
    // The pointer first; the id then tells a live node from a new one at the same address.
    return running_ && inTree(running_.get(), c.node) && c.node->nodeId() == c.nodeId;
}

// Phase 0 is a move, 1 an end, and 2 a cancel. The claims are copied first because a callback may
// change claims_ while they are being served.
void Director::dispatchClaimed(int id, Vec2 point, int phase) {
    std::vector<Claim> mine;
    for (const Claim& c : claims_) {
        if (c.touchId == id)
            mine.push_back(c);
    }
    // An end or cancel releases the claims before any callback and before the early return, so
    // they are released even if nothing can be delivered.
    if (phase != 0) {
        claims_.erase(
            std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == id; }),
            claims_.end());
    }
    if (isFading() || !running_ || mine.empty())
        return;
    detail::DeferGuard guard;
    Touch touch;
    touch.id = id;
    touch.location = point;
    const uint64_t serial = sceneSerial_;
    CallerScope caller(*this, running_.get());
    for (const Claim& c : mine) {
        if (serial != sceneSerial_)
            return;
        // Checked for each claim in turn, since the callback of an earlier one may have removed
        // this node.
        if (!claimIsLive(c))
            continue;
        Node* n = c.node;
        // A claim stores the listener's index, which may lie past the end if listeners were
        // removed since the touch began.
        if (n->listenersPaused() || c.listener >= n->touchListeners().size())
            continue;
        // A copy, so the function being called survives if the callback changes the node's
        // listeners.
        const TouchListener l = n->touchListeners()[c.listener];
        const auto& fn = phase == 0 ? l.moved : phase == 1 ? l.ended : l.cancelled;
        if (fn)
            fn(touch);
    }
}

void Director::touchMoved(int id, Vec2 point) {
    dispatchClaimed(id, point, 0);
}
void Director::touchEnded(int id, Vec2 point) {
    dispatchClaimed(id, point, 1);
}
void Director::touchCancelled(int id, Vec2 point) {
    dispatchClaimed(id, point, 2);
}

void Director::dispatchKey(KeyCode key, bool released) {
    if (isFading() || !running_)
        return;
    offerTopmostFirst([](Node* n) -> const std::vector<KeyListener>& { return n->keyListeners(); },
                      [&](Node*, size_t, const KeyListener& l) {
                          if (const auto& fn = released ? l.released : l.pressed)
                              fn(key);
                          // Keys are never swallowed: every active listener in the scene hears
                          // each one, topmost first, unless a callback replaces the scene.
                          return false;
                      });
}

void Director::keyPressed(KeyCode key) {
    dispatchKey(key, false);
}
void Director::keyReleased(KeyCode key) {
    dispatchKey(key, true);
}

}  // namespace eng
