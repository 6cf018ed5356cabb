// Character selection: the two patients slide in; touching one records CHAR_CHOOSE and opens the
// level selection. Back returns to the title.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class Select_Charactor : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<Select_Charactor> create();

    bool init();

    void load_btn_2(float);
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
    eng::Sprite* stripSprite = nullptr;
    eng::Sprite* titleSprite = nullptr;
    eng::Sprite* doctorSprite = nullptr;
    eng::Sprite* character1Sprite = nullptr;
    eng::Sprite* character2Sprite = nullptr;
    eng::ParticleSystem* starParticles = nullptr;

private:
    eng::Vec2 dp(float x, float y) const { return {designScaleX * x, designScaleY * y}; }
    eng::Vec2 toLayer(const eng::Touch& touch) const;
    eng::Sprite* addSprite(const char* name, const char* image, float x, float y);
    void choose(eng::Sprite* patient, int which);
};
