// Title screen: stars, the title dropping in and rocking, a blinking eye and the play button
// sliding in from the right. Play opens the character selection; back goes to the activity.
#pragma once

#include <memory>

#include "app/Screen.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class HelloWorld : public ScreenLayer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, GameState& state);
    // The layer alone; null when its creation failed.
    static std::unique_ptr<HelloWorld> create(eng::Director& director, GameState& state);

    bool init();

    void load_btn_3(float);
    void Eye_Animation_1(float);
    void Eye_Animation_2(float);
    void clickedSound();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onKeyReleased(eng::KeyCode key) override;

    eng::Sprite* bgSprite = nullptr;
    eng::ParticleSystem* starParticles = nullptr;
    eng::Sprite* eyeSprite = nullptr;
    eng::Sprite* titleSprite = nullptr;
    eng::Sprite* playButton = nullptr;
};
