// Title screen: stars, the title dropping in and rocking, a blinking eye and the play button
// sliding in from the right. Play opens the character selection; back goes to the activity.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class HelloWorld : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
    // The layer alone; null when its creation failed.
    static std::unique_ptr<HelloWorld> create();

    bool init();

    void load_btn_3(float);
    void Eye_Animation_1(float);
    void Eye_Animation_2(float);
    void clickedSound();

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(eng::KeyCode key);

    eng::Vec2 touchPoint;
    eng::Size visibleSize;
    float designScaleX = 0.0f;
    float designScaleY = 0.0f;
    eng::Sprite* bgSprite = nullptr;
    eng::ParticleSystem* starParticles = nullptr;
    eng::Sprite* eyeSprite = nullptr;
    eng::Sprite* titleSprite = nullptr;
    eng::Sprite* playButton = nullptr;

private:
    eng::Vec2 dp(float x, float y) const { return {designScaleX * x, designScaleY * y}; }
    eng::Vec2 toLayer(const eng::Touch& touch) const;
};
