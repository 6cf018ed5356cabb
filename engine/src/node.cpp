// The scene graph: ownership, z-ordering, transforms, and the per-frame pass over actions and timers.
#include "engine/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <vector>

#include "deferred.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "seconds.h"

namespace eng {
namespace {

// What the scene graph keeps for the whole process: ids and serials unique across every director's
// nodes (a stale id never matches a new node), and the work of the call stack that is running
// (nodes retired until the outermost callback returns, the tick lists of nested ticks).
struct TreeState {
    uint64_t nodeIds = 0;
    uint64_t arrival = 0;
    uint64_t actionSerial = 0;
    uint64_t timerSerial = 0;
    int deferDepth = 0;
    std::vector<std::unique_ptr<Node>> graveyard;
    // A deque: a nested tick adding a level never moves the lists of the ticks outside it.
    std::deque<std::vector<Node*>> tickLists;
    size_t tickDepth = 0;
};

TreeState& tree() {
    static TreeState state;
    return state;
}

// Node lists for tickTree, one per nesting level, kept so a frame allocates nothing once warm.
class TickList {
public:
    TickList() {
        TreeState& t = tree();
        if (t.tickDepth == t.tickLists.size())
            t.tickLists.emplace_back();
        list_ = &t.tickLists[t.tickDepth++];
        list_->clear();
    }
    ~TickList() { --tree().tickDepth; }
    TickList(const TickList&) = delete;
    TickList& operator=(const TickList&) = delete;
    std::vector<Node*>& nodes() { return *list_; }

private:
    std::vector<Node*>* list_;
};

std::vector<std::unique_ptr<Node>>& graveyard() {
    return tree().graveyard;
}

// Exact values on the quarter turns keep bounding boxes of rotated nodes free of 1e-8 noise.
void sinCosDegrees(float degrees, double* s, double* c) {
    const double quarter = degrees / 90.0;
    // The size limit keeps the cast to an integer in range; NaN fails the first comparison and
    // takes the general path.
    if (quarter == std::floor(quarter) && std::fabs(quarter) < 1e9) {
        static const double kSin[4] = {0, 1, 0, -1};
        static const double kCos[4] = {1, 0, -1, 0};
        const long long q = static_cast<long long>(quarter);
        // The remainder of a negative number is negative in C++, so 4 is added: -90 degrees gives
        // q = -1 and index 3, which is sine -1 and cosine 0.
        const int i = static_cast<int>(((q % 4) + 4) % 4);
        *s = kSin[i];
        *c = kCos[i];
        return;
    }
    const double r = degrees * 3.14159265358979323846 / 180.0;
    *s = std::sin(r);
    *c = std::cos(r);
}

}  // namespace

namespace detail {

DeferGuard::DeferGuard() {
    ++tree().deferDepth;
}

DeferGuard::~DeferGuard() {
    if (--tree().deferDepth > 0)
        return;
    // Destroying a node runs no callbacks, but keep a guard up in case a destructor removes more.
    ++tree().deferDepth;
    while (!graveyard().empty()) {
        std::vector<std::unique_ptr<Node>> dead;
        dead.swap(graveyard());
        dead.clear();
    }
    --tree().deferDepth;
}

void retire(std::unique_ptr<Node> node) {
    if (!node)
        return;
    if (tree().deferDepth > 0) {
        graveyard().push_back(std::move(node));
    } else {
        node.reset();
    }
}

}  // namespace detail

// --- tree ----------------------------------------------------------------------------------------------

Node::Node() : id_(++tree().nodeIds) {}

Node::~Node() = default;

std::unique_ptr<Node> Node::create() {
    return std::make_unique<Node>();
}

void Node::addChildNode(std::unique_ptr<Node> child, int zOrder) {
    if (!child) {
        log("node: addChild with no node ignored (parent \"%s\")", name_.c_str());
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    raw->orderOfArrival_ = ++tree().arrival;
    owned_.push_back(std::move(child));
    sorted_.push_back(raw);
    dirtyOrder_ = true;
}

void Node::removeChild(Node* child) {
    if (!child)
        return;
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == child; });
    if (it == owned_.end()) {
        log("node: removeChild: \"%s\" is not a child of \"%s\"", child->name_.c_str(), name_.c_str());
        return;
    }
    // Ownership is taken out before the erase, so the child pointer stays valid for the steps
    // below.
    std::unique_ptr<Node> dead = std::move(*it);
    owned_.erase(it);
    sorted_.erase(std::find(sorted_.begin(), sorted_.end(), child));
    // The whole subtree is marked, since a running tick or input loop may still have any of these
    // nodes in its list and skips them by this flag.
    dead->markDetached();
    dead->parent_ = nullptr;
    detail::retire(std::move(dead));
}

void Node::markDetached() {
    detached_ = true;
    for (auto& c : owned_) c->markDetached();
}

void Node::freeze() {
    frozen_ = true;
    std::vector<Node*> nodes;
    collect(nodes);
    // A step in progress on any node of the tree sees the changed epoch and stops its loop as soon
    // as the current action returns.
    for (Node* n : nodes) ++n->actionEpoch_;
}

void Node::beginLeaving() {
    leaving_ = true;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        log("node: reorderChild of a node that is not a child of \"%s\"", name_.c_str());
        return;
    }
    child->zOrder_ = zOrder;
    // Counts as newly arrived: it goes to the end of its z group.
    child->orderOfArrival_ = ++tree().arrival;
    dirtyOrder_ = true;
}

void Node::setLocalZOrder(int zOrder) {
    if (zOrder == zOrder_)
        return;  // unlike reorderChild, an unchanged z keeps its place
    // Goes through the parent because its sorted list has to be marked for sorting; a node without
    // a parent has no such list.
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

void Node::sortChildren() const {
    if (!dirtyOrder_)
        return;
    // std::sort is not stable, but arrival numbers are unique, so equal z values still keep a
    // fixed order.
    std::sort(sorted_.begin(), sorted_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_)
            return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    dirtyOrder_ = false;
}

const std::vector<Node*>& Node::children() const {
    // Sorting waits until someone reads the list, so many additions cost one sort. The reference
    // is to the live list: adding or removing children during a walk would invalidate it, which is
    // why loops that run callbacks gather the nodes first.
    sortChildren();
    return sorted_;
}

Node* Node::findByName(std::string_view name) {
    if (name_ == name)
        return this;
    // Searches depth first in z order, so with duplicate names the first one met wins.
    for (Node* c : children()) {
        if (Node* found = c->findByName(name))
            return found;
    }
    return nullptr;
}

void Node::collect(std::vector<Node*>& out) {
    out.push_back(this);
    for (Node* c : children()) c->collect(out);
}

// --- transform -----------------------------------------------------------------------------------------

Transform Node::nodeToParentTransform() const {
    return transformWith(DrawnPose{});
}

Transform Node::drawnToParentTransform() const {
    return transformWith(pose_);
}

Transform Node::transformWith(const DrawnPose& pose) const {
    double s, c;
    sinCosDegrees(rotation_ + pose.turn, &s, &c);
    // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
    const double ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    const float sx = scaleX_ * pose.scale, sy = scaleY_ * pose.scale;
    const double a = c * sx, b = -s * sx, cc = s * sy, d = c * sy;
    const float px = position_.x + pose.shift.x, py = position_.y + pose.shift.y;
    Transform t;
    t.a = float(a);
    t.b = float(b);
    t.c = float(cc);
    t.d = float(d);
    t.tx = float(px - (a * ax + cc * ay));
    t.ty = float(py - (b * ax + d * ay));
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Transform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
    // The result is in the parent's space and parallel to its axes: a 100x50 node turned by 90
    // degrees has a 50x100 box.
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions -------------------------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        log("node: runAction with no action ignored (node \"%s\")", name_.c_str());
        return nullptr;
    }
    Action* raw = action.get();
    raw->start(this);
    actions_.push_back({std::move(action), ++tree().actionSerial});
    return raw;
}

void Node::stopAllActions() {
    // Tells a stepActions() loop further up the stack that the entries it was walking are gone.
    ++actionEpoch_;
    if (steppingActions_) {
        // One of them is on the call stack right now; destroy them after the step returns.
        for (auto& ra : actions_) {
            if (ra.action)
                retiredActions_.push_back(std::move(ra.action));
        }
    }
    actions_.clear();
}

size_t Node::numberOfRunningActions() const {
    // Finished actions leave an empty slot until the end of the step, so the plain size would
    // count too many during one.
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const RunningAction& ra) { return bool(ra.action); }));
}

void Node::stepActions(double dt, uint64_t serialLimit, const Node* root) {
    if (actions_.empty())
        return;
    steppingActions_ = true;
    const uint64_t epoch = actionEpoch_;
    // Goes by index and rereads the size because a step may call runAction() and reallocate the
    // vector. The action itself does not move, as the vector holds only a pointer to it.
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Skips emptied slots and actions started since this frame began.
        if (!actions_[i].action || actions_[i].serial > serialLimit)
            continue;
        Action* a = actions_[i].action.get();
        const double left = a->step(dt);
        // Must come before the slot is touched again: after stopAllActions() index i may be out of
        // range or belong to a new action.
        if (actionEpoch_ != epoch)
            break;  // stopAllActions ran inside the step
        // A result of zero or more means the action has finished; a negative one keeps it for the
        // next frame.
        if (left >= 0.0)
            actions_[i].action.reset();
        if (root->frozen_ || detached_)
            break;  // the scene was replaced or the node removed
    }
    steppingActions_ = false;
    // No action of this loop is on the call stack any more, so those stopped during the step can
    // be destroyed.
    retiredActions_.clear();
    actions_.erase(
        std::remove_if(actions_.begin(), actions_.end(), [](const RunningAction& ra) { return !ra.action; }),
        actions_.end());
}

// --- one-shot calls ------------------------------------------------------------------------------------

void Node::scheduleOnce(std::function<void(float)> fn, float delay) {
    if (!fn)
        return;
    timers_.push_back({std::move(fn), detail::seconds(delay), 0.0, ++tree().timerSerial});
}

void Node::unscheduleAll() {
    timers_.clear();
}

void Node::stepTimers(double dt, uint64_t serialLimit, const Node* root) {
    if (timers_.empty())
        return;
    for (Timer& t : timers_) {
        // Time is added to all the older timers before any of them fires, so the repeated search
        // below never counts the frame twice.
        if (t.serial <= serialLimit)
            t.elapsed += dt;
    }
    for (;;) {
        // Asked again before each call, since the previous one may have replaced the scene or
        // removed this node.
        if (root->frozen_ || root->leaving_ || detached_)
            return;
        // Due calls run in the order they were scheduled, not by delay: with delays 0.2 and then
        // 0.1, a step of 0.3 runs the 0.2 call first. New timers have serials above the limit, so
        // a callback that reschedules itself cannot keep this loop going.
        auto due = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
            return t.serial <= serialLimit && t.elapsed >= t.delay - detail::kTimeTolerance;
        });
        if (due == timers_.end())
            return;
        // Taken out before the call: the callback may schedule, unschedule or clear freely.
        std::function<void(float)> fn = std::move(due->fn);
        const float elapsed = static_cast<float>(due->elapsed);
        timers_.erase(due);
        fn(elapsed);
    }
}

// --- input ---------------------------------------------------------------------------------------------

void Node::addTouchListener(TouchListener listener) {
    touchListeners_.push_back(std::move(listener));
}

void Node::addKeyListener(KeyListener listener) {
    keyListeners_.push_back(std::move(listener));
}

// --- per frame -----------------------------------------------------------------------------------------

void Node::tickTree(double dt) {
    detail::DeferGuard guard;
    // Anything started or scheduled during this frame counts from the moment it was made.
    const uint64_t actionLimit = tree().actionSerial;
    const uint64_t timerLimit = tree().timerSerial;
    TickList list;
    std::vector<Node*>& nodes = list.nodes();
    collect(nodes);
    for (Node* n : nodes) {
        if (frozen_)
            return;
        if (!n->detached_)
            n->stepActions(dt, actionLimit, this);
    }
    // A scene on its way out, even since a moment ago in this frame, runs no calls.
    for (Node* n : nodes) {
        if (frozen_)
            return;
        if (leaving_)
            break;
        if (!n->detached_)
            n->stepTimers(dt, timerLimit, this);
    }
    // Per-frame updates only move what is drawn (particles), so they go on like the actions.
    for (Node* n : nodes) {
        if (frozen_)
            return;
        if (!n->detached_)
            n->update(dt);
    }
}

void Node::setDrawLayer(int layer) {
    assert(layer >= 0 && layer <= 255);
    drawLayer_ = static_cast<uint8_t>(layer);
}

void Node::drawTree(DrawList& out, const Transform& parentToWorld) const {
    std::vector<DrawnLater> later;
    drawSubtree(out, parentToWorld, 0, later);
    // The lowest layer waiting goes next, in the order its nodes were met; drawing it may meet
    // nodes of layers higher still.
    while (!later.empty()) {
        int layer = 255;
        for (const DrawnLater& d : later) layer = std::min<int>(layer, d.node->drawLayer_);
        std::vector<DrawnLater> now, rest;
        for (const DrawnLater& d : later) (d.node->drawLayer_ == layer ? now : rest).push_back(d);
        later = std::move(rest);
        for (const DrawnLater& d : now) d.node->drawSubtree(out, d.parentToWorld, layer, later);
    }
}

void Node::drawSubtree(DrawList& out, const Transform& parentToWorld, int layer,
                       std::vector<DrawnLater>& later) const {
    if (!visible_)
        return;
    if (drawLayer_ > layer) {
        later.push_back({this, parentToWorld});
        return;
    }
    const Transform toWorld = parentToWorld * drawnToParentTransform();
    const std::vector<Node*>& kids = children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->drawSubtree(out, toWorld, layer, later);
    draw(out, toWorld);
    for (; i < kids.size(); ++i) kids[i]->drawSubtree(out, toWorld, layer, later);
}

// --- layer and scene -----------------------------------------------------------------------------------

Layer::Layer() {
    setAnchorPoint({0, 0});
}

std::unique_ptr<Layer> Layer::create(Size size) {
    auto layer = std::make_unique<Layer>();
    layer->setContentSize(size);
    return layer;
}

Scene::Scene() {
    setAnchorPoint({0, 0});
}

std::unique_ptr<Scene> Scene::create(Size size) {
    auto scene = std::make_unique<Scene>();
    scene->setContentSize(size);
    return scene;
}

}  // namespace eng
