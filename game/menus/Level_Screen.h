// Level selection: six level buttons on a path, open or locked by the chosen patient's saved
// flags, the patient's marker and a sparkle at the highest open level, and a home button.
#pragma once

#include <memory>
#include <string>

#include "app/Screen.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class Level_Screen : public ScreenLayer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, GameState& state);
    static std::unique_ptr<Level_Screen> create(eng::Director& director, GameState& state);

    bool init();

    void load_btn(float);
    void Home();
    void Level_1_Scene();
    void Level_2_Scene();
    void Level_3_Scene();
    void Level_4_Scene();
    void Level_5_Scene();
    void Level_6_Scene();
    void TapSound();

    // Level n (1..6) open for the chosen patient, from the flags as they are now.
    bool isLevelOpen(int n) const;

    bool onTouchBegan(const eng::Touch& touch) override;
    void onKeyReleased(eng::KeyCode key) override;

    eng::Sprite* bgSprite = nullptr;
    eng::Sprite* homeSprite = nullptr;
    eng::Sprite* levelButton1 = nullptr;
    eng::Sprite* levelButton2 = nullptr;
    eng::Sprite* levelButton3 = nullptr;
    eng::Sprite* levelButton4 = nullptr;
    eng::Sprite* levelButton5 = nullptr;
    eng::Sprite* levelButton6 = nullptr;
    eng::Sprite* charMarker = nullptr;
    eng::Sprite* levelPreview1 = nullptr;
    eng::Sprite* levelPreview2 = nullptr;
    eng::Sprite* levelPreview3 = nullptr;
    eng::Sprite* levelPreview4 = nullptr;
    eng::Sprite* levelPreview5 = nullptr;
    eng::Sprite* levelPreview6 = nullptr;
    eng::ParticleSystem* backStars = nullptr;
    eng::ParticleSystem* levelSparkle = nullptr;

private:
    eng::Sprite* levelButton(int n) const;
    void enterLevel(int n);
    void openLevel(int n);

    // A touch already asked for a new screen; the remaining hit tests of that touch are ignored.
    bool leaving_ = false;
};
