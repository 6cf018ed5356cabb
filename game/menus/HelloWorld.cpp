/*
 * Builds the title screen, animates it and handles its one button. init creates the sprites and
 * starts the endless animations, while scheduled callbacks bring in the play button and keep the
 * eye blinking. A touch on the button leaves for the character selection once the art for it has
 * arrived.
 */
#include "menus/HelloWorld.h"

#include "app/registry.h"
#include "engine/action.h"
#include "engine/director.h"
#include "platform/AdCall_Jni.h"

namespace act = eng::act;

std::unique_ptr<eng::Scene> HelloWorld::createScene(eng::Director& director, GameState& state) {
    return screenScene<HelloWorld>("HelloWorld", director, state);
}

std::unique_ptr<HelloWorld> HelloWorld::create(eng::Director& director, GameState& state) {
    return createScreen<HelloWorld>(director, state);
}

bool HelloWorld::init() {
    setUpScreen("HelloWorld");

    bgSprite = addSprite("bgSprite", "mainscreen_bg.png", {384, 512});
    starParticles = place(particles("bg_star_flow.plist"), "starParticles", {384, 512});
    eyeSprite = addSprite("eyeSprite", "mainscreen_eye_1.png", {518.78f, 573.90f});
    titleSprite = addSprite("titleSprite", "mainscreen_title.png", {384, 1802.52f}, 3);
    playButton = addSprite("playButton", "mainscreen_play_btn.png", {1655.88f, 293.36f});
    playButton->setScale(uniformScale());

    // The title's three actions run at the same time. They can, because each changes something
    // different: position, scale or rotation.
    titleSprite->runAction(act::easeBackInOut(act::moveTo(1.5f, dp(384, 802.52f))));
    titleSprite->runAction(act::repeatForever(swell(2.0f, 0.9f)));
    titleSprite->runAction(
        act::repeatForever(act::sequence(act::rotateTo(0.5f, 2.0f), act::rotateTo(0.5f, -2.0f))));

    playButton->runAction(act::repeatForever(swell(1.0f, 1.1f)));

    scheduleOnce([this](float dt) { load_btn_3(dt); }, 1.0f);
    scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 2.0f);
    return true;
}

void HelloWorld::load_btn_3(float) {
    // The button waits 1200 units to the right of this point until the timer set in init fires
    // after one second.
    playButton->runAction(act::easeBackInOut(act::moveTo(1.0f, dp(455.88f, 293.36f))));
}

// The two eye callbacks schedule each other without end: picture 2 for 0.1 seconds, then picture 1
// for 1.5, a cycle of 1.6 seconds.
void HelloWorld::Eye_Animation_1(float) {
    eyeSprite->setTexture("mainscreen_eye_2.png");
    scheduleOnce([this](float dt) { Eye_Animation_2(dt); }, 0.1f);
}

void HelloWorld::Eye_Animation_2(float) {
    eyeSprite->setTexture("mainscreen_eye_1.png");
    scheduleOnce([this](float dt) { Eye_Animation_1(dt); }, 1.5f);
}

void HelloWorld::clickedSound() {
    playEffectIfMusic("Button.mp3");
}

bool HelloWorld::onTouchBegan(const eng::Touch& touch) {
    updateTouchPoint(touch);
    if (playButton->boundingBox().containsPoint(touchPoint)) {
        // init gave the button uniformScale(), so the pulse is handed the same value as its base.
        pulse(playButton, 1.1f, uniformScale());
        clickedSound();
        whenArrived("patients", playButton, [this] { goToScreen(ScreenId::CharacterSelection); });
    }
    return true;
}

void HelloWorld::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back)
        return;
    AdCall_Jni::BackButtonClicked(director().javaBridge());
}
