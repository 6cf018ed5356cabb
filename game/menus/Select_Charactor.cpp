/*
 * Parks both patients outside the 768-wide design area, then brings them in from a one-shot timer
 * set by init(). A touch is tested against their bounding boxes, and a hit goes through choose(),
 * which stores the choice before asking for the next screen. The timer and the touch handler use
 * sprite pointers that init() fills, so it has to run first.
 */
#include "menus/Select_Charactor.h"

#include "app/registry.h"
#include "engine/action.h"
#include "engine/director.h"

namespace act = eng::act;

std::unique_ptr<eng::Scene> Select_Charactor::createScene(eng::Director& director, GameState& state) {
    return screenScene<Select_Charactor>("Select_Charactor", director, state);
}

std::unique_ptr<Select_Charactor> Select_Charactor::create(eng::Director& director, GameState& state) {
    return createScreen<Select_Charactor>(director, state);
}

bool Select_Charactor::init() {
    setUpScreen("Select_Charactor");

    bgSprite = addSprite("bgSprite", "main_level_screen_bg.png", {384, 512});
    character1Sprite = addSprite("character1Sprite", "character_01.png", {-313, 438});
    character2Sprite = addSprite("character2Sprite", "charactr_02.png", {1096, 467});
    stripSprite = addSprite("stripSprite", "Layer-34-copy-7.png", {384, 130.63f});
    doctorSprite = addSprite("doctorSprite", "open_eye_doctor.png", {137.40f, 150.59f});
    titleSprite = addSprite("titleSprite", "select_character.png", {384, 871.41f});
    starParticles = place(particles("bg_star_flow.plist"), "starParticles", {384, 512});

    // The slide starts half a second in and lasts one second, so the patients settle at about 1.5
    // s.
    scheduleOnce([this](float dt) { load_btn_2(dt); }, 0.5f);
    return true;
}

void Select_Charactor::load_btn_2(float) {
    // Back easing pulls slightly away from the target before sweeping in. The heights match those
    // in init(), so the movement is purely horizontal.
    character1Sprite->runAction(act::easeBackIn(act::moveTo(1.0f, dp(187, 438))));
    character2Sprite->runAction(act::easeBackIn(act::moveTo(1.0f, dp(596, 467))));
}

void Select_Charactor::clickedSound() {
    playEffectIfMusic("Button.mp3");
}

void Select_Charactor::choose(eng::Sprite* patient, int which) {
    pulse(patient, 1.1f);
    // Set before the level selection is built: it reads the choice while it builds.
    state().CHAR_CHOOSE = which;
    clickedSound();
    // The screen change is handed over as a callback, not made here.
    whenArrived("menus", patient, [this] { goToScreen(ScreenId::LevelSelection); });
}

bool Select_Charactor::onTouchBegan(const eng::Touch& touch) {
    updateTouchPoint(touch);
    // Patient 1 is tested first and wins wherever the boxes overlap; a touch outside both chooses
    // nothing.
    if (character1Sprite->boundingBox().containsPoint(touchPoint)) {
        choose(character1Sprite, 1);
    } else if (character2Sprite->boundingBox().containsPoint(touchPoint)) {
        choose(character2Sprite, 2);
    }
    return true;
}

void Select_Charactor::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back)
        return;
    goToScreen(ScreenId::Title);
}
