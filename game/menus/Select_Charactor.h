// Character selection: the two patients slide in; touching one records CHAR_CHOOSE and opens the
// level selection. Back returns to the title.
#pragma once

#include <memory>

#include "app/Screen.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class Select_Charactor : public ScreenLayer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, GameState& state);
    static std::unique_ptr<Select_Charactor> create(eng::Director& director, GameState& state);

    bool init();

    void load_btn_2(float);
    void clickedSound();

    bool onTouchBegan(const eng::Touch& touch) override;
    void onKeyReleased(eng::KeyCode key) override;

    eng::Sprite* bgSprite = nullptr;
    eng::Sprite* stripSprite = nullptr;
    eng::Sprite* titleSprite = nullptr;
    eng::Sprite* doctorSprite = nullptr;
    eng::Sprite* character1Sprite = nullptr;
    eng::Sprite* character2Sprite = nullptr;
    eng::ParticleSystem* starParticles = nullptr;

private:
    void choose(eng::Sprite* patient, int which);
};
