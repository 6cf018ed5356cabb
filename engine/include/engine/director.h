// The director runs one scene at a time, replaces it through a fade, owns the frame clock and hands
// input (at the screen's points, as the host's loop found them) to the running scene's listeners.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/java_bridge.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/store.h"
#include "engine/texture.h"

namespace eng {

// The surface the game draws into. The host normally creates it; the game creates one when it did not.
struct View {
    std::string title;
};

// Parts of the art pack that come after the start (the page fetches each level's files while the
// player is on the screens before it). Without one, every part is there from the start.
class AssetArrival {
public:
    virtual ~AssetArrival() = default;
    // How much of the part has arrived, 0..1; exactly 1 once all its files can be read. Asking
    // about a part that has not arrived may fetch it before the others.
    virtual float progress(const std::string& part) = 0;
};

enum class ResolutionPolicy {
    ExactFit = 0,
    NoBorder = 1,
    ShowAll = 2,
    FixedHeight = 3,  // scale = frame height / design height; design width follows the aspect ratio
    FixedWidth = 4,
    // scale = the smaller of the two ratios: the whole design area, undistorted and centred; the
    // visible area is the whole frame and reaches past the design area on its long side
    Fit = 5,
};

// Edges of the frame the system keeps for itself (a phone's notch, its rounded corners, the home
// bar), in view pixels.
struct SafeInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- services (the host plugs these in; defaults are recording audio, no bridge, no store) -------
    void setAudio(std::unique_ptr<Audio> audio);
    Audio& audio() { return *audio_; }
    void setStore(std::unique_ptr<Store> store);
    Store* store() { return store_.get(); }
    void setJavaBridge(JavaBridge* bridge) { bridge_ = bridge; }  // not owned
    JavaBridge* javaBridge() { return bridge_; }
    void setAssetArrival(AssetArrival* arrival) { arrival_ = arrival; }  // not owned
    // The part's share that has arrived: 1 without an AssetArrival.
    float arrived(const std::string& part) { return arrival_ ? arrival_->progress(part) : 1.0f; }
    TextureCache& textures() { return textures_; }
    // The particle files read so far, for the effects of this director's scenes.
    ParticleFiles& particleFiles() { return particleFiles_; }

    // --- view ----------------------------------------------------------------------------------------
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    // Size of the screen or window in pixels.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    // The design area as asked for, before the policy widens it to the frame's shape.
    Size requestedDesignResolution() const { return requestedDesign_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // What the requested design area spans in GL points: the visible area, stretched to the frame's
    // shape, except under Fit, where the design area keeps its own size and the screen reaches past it.
    Size layoutSize() const;
    // Layout points: the requested design area laid over layoutSize() on each axis, so one layout
    // point lands on the same thing on every screen shape. Screens placed that way and the hosts
    // that drive them share this mapping.
    Vec2 layoutToGL(Vec2 layout) const;
    Vec2 glToLayout(Vec2 gl) const;
    // Design points visible on screen (with FixedHeight: ceil(frame width / scale) by design height).
    Size visibleSize() const { return visibleSize_; }
    // Bottom left of the visible area in design points (non-zero under NoBorder and Fit). The draw
    // list puts it at (0, 0), so a renderer needs no offset.
    Vec2 visibleOrigin() const { return visibleOrigin_; }
    // The host tells what it keeps of the frame's edges; none by default.
    void setSafeInsets(SafeInsets viewPixels);
    SafeInsets safeInsets() const { return safeInsets_; }
    // The visible area less the safe insets, in GL points: where a button at the screen's edge goes.
    Rect safeArea() const;
    float pointsToPixels() const { return scale_; }
    Vec2 convertToGL(Vec2 viewPixels) const;  // origin top left -> design points, y up
    Vec2 convertToView(Vec2 glPoint) const;
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

    // --- scenes --------------------------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // The new scene runs from now. Through a fade the old one runs on its actions and update hooks
    // (particles) only, as it is on screen for the first half; its calls never run again. It is
    // destroyed with them when the fade ends; without a fade it goes at once. No input reaches either scene
    // during the fade. A replace during a fade drops the scene fading out at once. Only the newest scene may
    // change the screen: a replace asked by a replaced scene's code (a callFunc of the scene fading out, or
    // the rest of the callback that replaced it) is ignored with a log line.
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds);
    Scene* runningScene() const { return running_.get(); }  // the newest, also while it fades in
    Scene* outgoingScene() const { return outgoing_.get(); }
    bool isFading() const { return fadeDuration_ > 0.0; }
    // Scene updates (actions, calls) stop while paused; input still arrives.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The frame loop; the host stops ticking while stopped (what the app does in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // --- frame ---------------------------------------------------------------------------------------
    // One frame of dt seconds: the outgoing scene's actions and hooks, the running scene's actions, its
    // due calls and hooks, then the fade.
    void tick(double dt);
    double time() const { return time_; }  // seconds simulated so far
    uint64_t frames() const { return frames_; }
    // What the screen shows now, including the fade overlay.
    void buildDrawList(DrawList& out) const;

    // --- input from the host (GL points, y up: where the running scene's nodes stand) ---------------
    void touchBegan(int id, Vec2 point);
    void touchMoved(int id, Vec2 point);
    void touchEnded(int id, Vec2 point);
    void touchCancelled(int id, Vec2 point);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

private:
    // A touch a listener claimed; the node id guards against a node that has gone since.
    struct Claim {
        int touchId = 0;
        Node* node = nullptr;
        uint64_t nodeId = 0;
        size_t listener = 0;
    };
    // The visible area for the frame, the design area and the policy; the running scene hears of a
    // change (Node::visibleAreaChanged).
    void updateVisibleSize();
    void computeVisibleSize();
    void notifyVisibleAreaChanged();
    bool claimIsLive(const Claim& c) const;
    void dispatchClaimed(int id, Vec2 point, int phase);
    void dispatchKey(KeyCode key, bool released);
    // Offers each listener of the running scene (got by `listenersOf` from a node) an event, topmost
    // node first, until `offer` says stop or a callback changes the scene.
    template <class ListenersOf, class Offer>
    void offerTopmostFirst(ListenersOf listenersOf, Offer offer);
    void dropOutgoing();

    // Marks whose code runs, so a replaced scene's code cannot change the screen.
    class CallerScope {
    public:
        CallerScope(Director& d, const Scene* scene) : d_(d), saved_(d.caller_) { d.caller_ = scene; }
        ~CallerScope() { d_.caller_ = saved_; }
        CallerScope(const CallerScope&) = delete;
        CallerScope& operator=(const CallerScope&) = delete;

    private:
        Director& d_;
        const Scene* saved_;
    };

    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Store> store_;
    JavaBridge* bridge_ = nullptr;
    AssetArrival* arrival_ = nullptr;
    TextureCache textures_;
    ParticleFiles particleFiles_;

    std::unique_ptr<View> view_;
    Size frameSize_{768, 1024};
    Size design_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    Size requestedDesign_{768, 1024};  // as the game asked; design_ is after the policy's adjustment
    Size visibleSize_{768, 1024};
    Vec2 visibleOrigin_;
    SafeInsets safeInsets_;
    float scale_ = 1.0f;  // points to pixels, vertically (and horizontally unless ExactFit)
    float scaleX_ = 1.0f;
    Vec2 viewportOffset_;  // pixels of border left and below the design area (ShowAll)
    double frameInterval_ = 1.0 / 60.0;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    double fadeDuration_ = 0.0;
    double fadeElapsed_ = 0.0;
    bool paused_ = false;
    bool animating_ = true;
    double time_ = 0.0;
    uint64_t frames_ = 0;
    uint64_t sceneSerial_ = 0;  // bumped by every scene change
    // The scene whose callback is running, null for the host. Compared, never dereferenced: a scene
    // replaced without a fade waits for the end of the frame or event before it is destroyed.
    const Scene* caller_ = nullptr;
    std::vector<Claim> claims_;
};

}  // namespace eng
