// What every screen layer shares: the game's state it was built for, the 768 x 1024 design space
// laid over the screen (stretched, or fitted with the art carried on past it), named nodes placed in
// it, the touch and back-key listeners, the touch point in layer space, the press pulse, the effects
// that only play with music on, and the way to the next screen.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/GameState.h"
#include "app/registry.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"

template <class L>
std::unique_ptr<L> createScreen(eng::Director& director, GameState& state);

class ScreenLayer : public eng::Layer {
public:
    // The director the screen was built for and runs in, and the game's state; both outlive it.
    eng::Director& director() const { return *director_; }
    bool hasDirector() const { return director_ != nullptr; }
    GameState& state() const { return *state_; }

    // The listeners setUpScreen() registers; public for the host's tools.
    virtual bool onTouchBegan(const eng::Touch& touch) = 0;
    // Follows the touch point.
    virtual void onTouchMoved(const eng::Touch& touch);
    // Follows the touch point and logs where the touch ended.
    virtual void onTouchEnded(const eng::Touch& touch);
    virtual void onKeyReleased(eng::KeyCode key) = 0;

    eng::Vec2 touchPoint;
    eng::Size visibleSize;
    float designScaleX = 1.0f;
    float designScaleY = 1.0f;

protected:
    // The start of init(): the layer's node name, the design factors of the visible size, and the
    // one-by-one touch listener (not swallowing) and key listener.
    void setUpScreen(std::string name);

    eng::Vec2 dp(float x, float y) const { return {designScaleX * x, designScaleY * y}; }
    eng::Vec2 dp(eng::Vec2 p) const { return dp(p.x, p.y); }
    float uniformScale() const { return (designScaleX + designScaleY) / 2.0f; }
    void placeAt(eng::Node* node, eng::Vec2 designPoint) const { node->setPosition(dp(designPoint)); }

    // New nodes showing the pack's images and effects, from this screen's director.
    std::unique_ptr<eng::Sprite> sprite(const std::string& image) const;
    std::unique_ptr<eng::ParticleSystem> particles(const std::string& file) const;
    std::unique_ptr<eng::MenuItemImage> menuItem(const std::string& image, const std::string& selected,
                                                 eng::MenuItemImage::Callback callback) const;
    eng::Audio& audio() const;

    // Adds `node` named after its member, at a design point, scaled by the design factors.
    template <class T>
    T* place(std::unique_ptr<T> node, std::string name, eng::Vec2 designPoint, int zOrder = 0) {
        T* n = addChild(std::move(node), zOrder);
        n->setName(std::move(name));
        placeAt(n, designPoint);
        n->setScale(designScaleX, designScaleY);
        return n;
    }
    // A backdrop (a screen's background, the desk) also gets its bleed under the fit layout.
    eng::Sprite* addSprite(const std::string& name, const std::string& image, eng::Vec2 designPoint,
                           int zOrder = 0) {
        eng::Sprite* s = place(sprite(image), name, designPoint, zOrder);
        addBleed(s);
        return s;
    }
    // Under the fit layout the screen reaches past the design area: a backdrop's art continues there
    // as its bleed, a frame drawn over the whole screen around the design area (so what waits past
    // it stays hidden, as on a 3:4 screen), a child of the backdrop, so it moves, scales and hides
    // with it.
    void addBleed(eng::Sprite* backdrop) const;
    // After a backdrop's image swap: its bleed shows the new image's, or none.
    static void updateBleed(eng::Sprite* backdrop);
    // What belongs over the whole screen (a panel's glow, stars, a pointing hand) is drawn over the
    // bleed too, so it is not cut off at the design area's edge. Without a bleed the tree's order
    // stands.
    void drawOverBleed(eng::Node* node) const;

    // Under the fit layout the game is drawn at one size on every shape, so a button is given room
    // for a fingertip: at least this many design points each way (44 CSS pixels on a 390-pixel-wide
    // phone). Under stretch a button's box is its art, as it always was.
    static constexpr float kMinTouch = 90.0f;
    bool fitLayout() const;
    // Where a finger presses `button`: its box, under fit grown about its centre to kMinTouch and moved
    // just clear of any neighbouring button's box it would reach into.
    eng::Rect touchBox(const eng::Node* button, std::initializer_list<const eng::Node*> clearOf = {}) const;

    // Sets touchPoint to the touch in this layer's space (view, then GL, then node space).
    void updateTouchPoint(const eng::Touch& touch);

    // Out to `factor` times the resting scale and back, `seconds` each way. The resting scale is
    // the design factors unless given.
    std::unique_ptr<eng::Action> swell(float seconds, float factor) const;
    static std::unique_ptr<eng::Action> swell(float seconds, float factor, float restScale);
    // The press answer: a 0.2 s swell.
    void pulse(eng::Node* node, float factor) const { node->runAction(swell(0.2f, factor)); }
    static void pulse(eng::Node* node, float factor, float restScale) {
        node->runAction(swell(0.2f, factor, restScale));
    }

    // A one-shot effect, only with music on.
    void playEffectIfMusic(const std::string& file) const;

    // The next screens, built for this screen's state.
    std::unique_ptr<eng::Scene> makeScene(ScreenId id) const { return ::makeScene(id, *director_, *state_); }
    std::unique_ptr<eng::Scene> makeLevelScene(int n) const {
        return ::makeLevelScene(n, *director_, *state_);
    }
    // Replaces the running scene with a new one through the game's 0.5 s fade.
    void goToScreen(ScreenId id) const;

    // Runs `then` once the art pack's `part` has arrived (see eng::AssetArrival): at once when it is
    // there, as it always is but on the page's first visit; else later, with the arrival ring (a
    // dot lit for each twelfth of the part) around `anchor` meanwhile. A new wait takes the place
    // of the one before; cancelArrivalWait() ends it.
    void whenArrived(const std::string& part, eng::Node* anchor, std::function<void()> then);
    void cancelArrivalWait();
    bool waitingForArrival() const { return static_cast<bool>(awaited_); }

public:
    // Made on the first wait.
    eng::Node* arrivalRing = nullptr;

private:
    template <class L>
    friend std::unique_ptr<L> createScreen(eng::Director& director, GameState& state);

    void watchArrival();

    eng::Director* director_ = nullptr;
    GameState* state_ = nullptr;
    std::string awaitedPart_;
    std::function<void()> awaited_;
};

// Made, handed its director and the state, as large as the director's screen, then init(); null
// when init() fails.
template <class L>
std::unique_ptr<L> createScreen(eng::Director& director, GameState& state) {
    auto layer = std::make_unique<L>();
    layer->director_ = &director;
    layer->state_ = &state;
    layer->setContentSize(director.visibleSize());
    if (!layer->init())
        return nullptr;
    return layer;
}

// A scene holding a new L; left empty, and `name` logged, when L could not be made.
template <class L>
std::unique_ptr<eng::Scene> screenScene(const char* name, eng::Director& director, GameState& state) {
    auto scene = eng::Scene::create(director.visibleSize());
    if (auto layer = L::create(director, state))
        scene->addChild(std::move(layer));
    else
        eng::log("%s: creation failed", name);
    return scene;
}
