// The scene graph: nodes own their children, their running actions, their pending one-shot calls and
// their input listeners, so nothing can fire on a node that is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/render.h"

namespace eng {

class Action;

// A look laid over a node's place when it is drawn: shifted (in its parent's space), scaled and turned
// about its anchor. It changes nothing the node touches: a wobble, a tool lifted under the finger.
struct DrawnPose {
    Vec2 shift;
    float scale = 1.0f;
    float turn = 0.0f;  // degrees, clockwise like the rotation
};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create();

    // --- tree ---------------------------------------------------------------------------------------
    // Adds and returns the child as its own type: `bg = addChild(Sprite::create(textures, "bg.png"), 0);`
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    void addChildNode(std::unique_ptr<Node> child, int zOrder);
    // Destroys it; when called from a callback, once the current frame or input event is over.
    void removeChild(Node* child);
    void reorderChild(Node* child, int zOrder);
    void setLocalZOrder(int zOrder);  // through the parent's reorderChild when z changes
    int localZOrder() const { return zOrder_; }
    Node* parent() const { return parent_; }
    // Sorted by z-order; equal z-orders keep the order they were added or last reordered in.
    const std::vector<Node*>& children() const;
    // Depth-first search of this node and its subtree.
    Node* findByName(std::string_view name);

    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // --- transform and look --------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise (y points up).
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    // How it is drawn beyond its place (DrawnPose), with its box, hit tests, position, scale and
    // rotation as they are.
    void setDrawnPose(const DrawnPose& pose) { pose_ = pose; }
    const DrawnPose& drawnPose() const { return pose_; }
    void setDrawnTurn(float degrees) { pose_.turn = degrees; }
    float drawnTurn() const { return pose_.turn; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Draw layers. Layer 0, the default, is drawn in tree order. A node of a higher layer is drawn,
    // with its subtree, after every node of a lower one, still at its own place in the tree: it moves,
    // scales and hides with its parent. Within a layer the tree's order holds.
    void setDrawLayer(int layer);
    int drawLayer() const { return drawLayer_; }
    // Layer 1: a frame over the screen.
    void setDrawnOnTop(bool on) { setDrawLayer(on ? kLayerOnTop : 0); }
    bool isDrawnOnTop() const { return drawLayer_ == kLayerOnTop; }
    // Layer 2: what belongs over the whole screen, above such a frame.
    void setDrawnOverTop(bool on) { setDrawLayer(on ? kLayerOverTop : 0); }
    bool isDrawnOverTop() const { return drawLayer_ == kLayerOverTop; }
    static constexpr int kLayerOnTop = 1;
    static constexpr int kLayerOverTop = 2;
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    void setColor(Color4B c) { color_ = c; }
    Color4B color() const { return color_; }

    Transform nodeToParentTransform() const;
    // As drawn: with the drawn pose.
    Transform drawnToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the content rectangle in the parent's space. Hidden nodes have one too.
    Rect boundingBox() const;

    // --- actions -------------------------------------------------------------------------------------
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    size_t numberOfRunningActions() const;
    // Bumped by stopAllActions and when the node's scene is dropped; composite actions compare it to
    // notice they must stop mid-step.
    uint64_t actionEpoch() const { return actionEpoch_; }
    // Process-unique id of this node, for owner checks by code that keeps node pointers.
    uint64_t nodeId() const { return id_; }

    // --- one-shot calls ------------------------------------------------------------------------------
    // Calls fn(elapsed) once, `delay` seconds from now. Ends with the node.
    void scheduleOnce(std::function<void(float)> fn, float delay);
    void unscheduleAll();
    size_t pendingCalls() const { return timers_.size(); }

    // --- input ---------------------------------------------------------------------------------------
    void addTouchListener(TouchListener listener);
    void addKeyListener(KeyListener listener);
    // Paused listeners of this node (not its children) get no event at all.
    void pauseListeners() { listenersPaused_ = true; }
    void resumeListeners() { listenersPaused_ = false; }
    bool listenersPaused() const { return listenersPaused_; }
    const std::vector<TouchListener>& touchListeners() const { return touchListeners_; }
    const std::vector<KeyListener>& keyListeners() const { return keyListeners_; }

    // --- per frame (engine internal) -----------------------------------------------------------------
    // Advances this subtree: every action first, then every due one-shot call, then update() hooks. A
    // scene fading out runs its actions and update() hooks, never its calls.
    void tickTree(double dt);
    // Appends this subtree's quads, skipping hidden nodes; higher draw layers come after lower ones.
    void drawTree(DrawList& out, const Transform& parentToWorld) const;

    // What the node shows, for tools and tests: an image file, a particle file, or empty.
    virtual std::string displayName() const { return {}; }

    // The visible area (or the safe part of it) changed while this node was in the running scene: a
    // node placed against the screen's edges places itself again.
    virtual void visibleAreaChanged() {}

protected:
    // Per-frame hook for nodes that simulate (particles).
    virtual void update(double /*dt*/) {}
    virtual void draw(DrawList& /*out*/, const Transform& /*toWorld*/) const {}

private:
    Transform transformWith(const DrawnPose& pose) const;
    struct DrawnLater {
        const Node* node;
        Transform parentToWorld;
    };
    // Draws the subtree as part of `layer`; nodes of a higher layer are kept in `later` instead.
    void drawSubtree(DrawList& out, const Transform& parentToWorld, int layer,
                     std::vector<DrawnLater>& later) const;

    friend class Director;

    struct Timer {
        std::function<void(float)> fn;
        double delay = 0.0;
        double elapsed = 0.0;
        uint64_t serial = 0;
    };
    struct RunningAction {
        std::unique_ptr<Action> action;
        uint64_t serial = 0;  // actions started after a frame began wait for the next one
    };

    void sortChildren() const;
    void collect(std::vector<Node*>& out);
    void markDetached();
    void freeze();        // a dropped scene: nothing in it runs again
    void beginLeaving();  // a scene fading out: its actions run on, its calls and update hooks never
    void stepActions(double dt, uint64_t serialLimit, const Node* root);
    void stepTimers(double dt, uint64_t serialLimit, const Node* root);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> owned_;
    mutable std::vector<Node*> sorted_;
    mutable bool dirtyOrder_ = false;
    int zOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    uint64_t id_ = 0;        // unique for the process, so a stale pointer is never mistaken for a live node
    bool detached_ = false;  // removed from its tree; waiting to be destroyed
    bool frozen_ = false;    // a dropped scene: no more updates
    bool leaving_ = false;   // a scene fading out: actions only

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    DrawnPose pose_;
    bool visible_ = true;
    uint8_t drawLayer_ = 0;
    uint8_t opacity_ = 255;
    Color4B color_{255, 255, 255, 255};

    std::vector<RunningAction> actions_;
    std::vector<std::unique_ptr<Action>> retiredActions_;  // stopped while one of them was stepping
    bool steppingActions_ = false;
    uint64_t actionEpoch_ = 0;
    std::vector<Timer> timers_;

    std::vector<TouchListener> touchListeners_;
    std::vector<KeyListener> keyListeners_;
    bool listenersPaused_ = false;
};

// A container whose node space equals world space (anchor at the origin), as large as the screen
// it is made for (a director's visible size).
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create(Size size = {});
};

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create(Size size = {});
};

}  // namespace eng
