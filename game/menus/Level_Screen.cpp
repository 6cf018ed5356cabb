/*
 * Builds the level selection and turns touches into screen changes. init loads the saved unlocks,
 * creates all the buttons as locked except the first, and then opens those the chosen patient has
 * earned. A touch on an open button goes through the level table to openLevel, which waits for the
 * level's art before enterLevel replaces the scene. The leaving_ flag, set by Home and enterLevel,
 * stops later touches from asking for another screen.
 */
#include "menus/Level_Screen.h"

#include <string>

#include "app/FootClinicApp.h"
#include "app/registry.h"
#include "engine/action.h"
#include "engine/director.h"
#include "platform/AdCall_Jni.h"

namespace act = eng::act;

namespace {

// Level n's row, at n - 1: where the marker stands when n is the highest open level, the button's
// open image, and what starts the level.
struct LevelRow {
    eng::Vec2 marker;
    const char* openImage;
    // A pointer to a member function, so the touch handler can start any level from its row.
    void (Level_Screen::*scene)();
};

const LevelRow kLevels[6] = {
    {{253, 155}, "levelscreen_level_1.png", &Level_Screen::Level_1_Scene},
    {{510, 285}, "levelscreen_level_2.png", &Level_Screen::Level_2_Scene},
    {{220, 445}, "levelscreen_level_3.png", &Level_Screen::Level_3_Scene},
    {{505, 593}, "levelscreen_level_4.png", &Level_Screen::Level_4_Scene},
    {{265, 722}, "levelscreen_level_5.png", &Level_Screen::Level_5_Scene},
    {{492, 850}, "levelscreen_level_6.png", &Level_Screen::Level_6_Scene},
};

// The part of the art pack that a level needs (see eng::AssetArrival).
std::string levelPart(int n) {
    return "level" + std::to_string(n);
}

}  // namespace

std::unique_ptr<eng::Scene> Level_Screen::createScene(eng::Director& director, GameState& state) {
    return screenScene<Level_Screen>("Level_Screen", director, state);
}

std::unique_ptr<Level_Screen> Level_Screen::create(eng::Director& director, GameState& state) {
    return createScreen<Level_Screen>(director, state);
}

bool Level_Screen::isLevelOpen(int n) const {
    // Level 1 needs no saved flag, so each patient has at least one level to play.
    if (n == 1)
        return true;
    const UnlockKey unlock = state().levelUnlock(n, state().CHAR_CHOOSE);
    // A missing flag counts as locked, and so does any value other than 1.
    return unlock.flag && *unlock.flag == 1;
}

eng::Sprite* Level_Screen::levelButton(int n) const {
    // Slot 0 is a filler that lets n index the array directly. Numbers outside 1 to 6 give null;
    // the callers here stay inside that range and do not test for it.
    eng::Sprite* const buttons[7] = {nullptr,      levelButton1, levelButton2, levelButton3,
                                     levelButton4, levelButton5, levelButton6};
    return n >= 1 && n <= 6 ? buttons[n] : nullptr;
}

bool Level_Screen::init() {
    // The ad is asked for before anything of the screen exists.
    AdCall_Jni::showFullScreenAd(director().javaBridge());

    setUpScreen("Level_Screen");
    // Has to come before the isLevelOpen calls below, which read the flags from the state.
    pickUpSavedUnlocks(director().store(), state());

    bgSprite = addSprite("bgSprite", "levelscreen_bg.png", {384, 512});

    backStars = place(particles("Back_Stars.plist"), "backStars", {384, 512});

    homeSprite = addSprite("homeSprite", "home.png", {-447, 830});
    levelPreview1 = addSprite("levelPreview1", "levelscreen_show_1.png", {136.41f, 125.63f});
    levelPreview2 = addSprite("levelPreview2", "levelscreen_show_2.png", {631.59f, 299.35f});
    levelPreview3 = addSprite("levelPreview3", "levelscreen_show_3.png", {119.43f, 440.12f});
    levelPreview4 = addSprite("levelPreview4", "levelscreen_show_4.png", {628.60f, 572.90f});
    levelPreview5 = addSprite("levelPreview5", "levelscreen_show_5.png", {156.37f, 710.67f});
    levelPreview6 = addSprite("levelPreview6", "levelscreen_show_6.png", {601.64f, 820.49f});
    levelButton1 = addSprite("levelButton1", "levelscreen_level_1.png", {252.22f, 50.76f});
    levelButton2 = addSprite("levelButton2", "levelscreen_level_off_2.png", {514.78f, 179.55f});
    levelButton3 = addSprite("levelButton3", "levelscreen_level_off_3.png", {219.27f, 336.29f});
    levelButton4 = addSprite("levelButton4", "levelscreen_level_off_4.png", {507.80f, 487.04f});
    levelButton5 = addSprite("levelButton5", "levelscreen_level_off_5.png", {265.19f, 616.83f});
    levelButton6 = addSprite("levelButton6", "levelscreen_level_off_6.png", {496.81f, 743.62f});

    // The sparkle marks the highest open level's button, level 1's until another is open.
    levelSparkle = place(particles("levelSparkle2.plist"), "levelSparkle", {});
    // Taken from a placed sprite, so it needs no dp conversion, unlike the design points in
    // kLevels.
    levelSparkle->setPosition(levelButton1->position());

    charMarker = addSprite("charMarker", "levelscreen_char_1.png", {253, 155});
    charMarker->runAction(act::repeatForever(swell(1.0f, 1.1f)));

    const int patient = state().CHAR_CHOOSE;
    // With any other patient number the buttons keep their locked pictures and the marker stays at
    // level 1.
    if (patient == 1 || patient == 2) {
        charMarker->setTexture(patient == 1 ? "levelscreen_char_1.png" : "levelscreen_char_2.png");
        // Every open level overwrites the one before, so the marker ends at the highest open one,
        // even past a locked level.
        for (int n = 2; n <= 6; ++n) {
            // With levels 2 and 4 open and 3 locked, the loop skips 3 and leaves the marker at
            // level 4's {505, 593}.
            if (!isLevelOpen(n))
                continue;
            charMarker->setPosition(dp(kLevels[n - 1].marker));
            levelButton(n)->setTexture(kLevels[n - 1].openImage);
            levelSparkle->setPosition(levelButton(n)->position());
        }
    }

    scheduleOnce([this](float dt) { load_btn(dt); }, 0.6f);
    return true;
}

void Level_Screen::load_btn(float) {
    // The home button starts off screen at x -447 and slides in 0.6 seconds after init.
    homeSprite->runAction(act::easeBackInOut(act::moveTo(1.0f, dp(65, 830))));
}

void Level_Screen::TapSound() {
    playEffectIfMusic("Tap_Sound.mp3");
}

void Level_Screen::Home() {
    pulse(homeSprite, 1.1f);
    leaving_ = true;
    // Without this, a level whose art was still being waited for could open after the player had
    // chosen home.
    cancelArrivalWait();
    goToScreen(ScreenId::Title);
}

void Level_Screen::openLevel(int n) {
    TapSound();
    pulse(levelButton(n), 1.1f);
    // leaving_ is not set until enterLevel runs, so the home button still answers while the art is
    // on its way.
    whenArrived(levelPart(n), levelButton(n), [this, n] { enterLevel(n); });
}

void Level_Screen::enterLevel(int n) {
    leaving_ = true;
    director().replaceScene(makeLevelScene(n), 0.5f);
}

void Level_Screen::Level_1_Scene() {
    openLevel(1);
}
void Level_Screen::Level_2_Scene() {
    openLevel(2);
}
void Level_Screen::Level_3_Scene() {
    openLevel(3);
}
void Level_Screen::Level_4_Scene() {
    openLevel(4);
}
void Level_Screen::Level_5_Scene() {
    openLevel(5);
}
void Level_Screen::Level_6_Scene() {
    openLevel(6);
}

bool Level_Screen::onTouchBegan(const eng::Touch& touch) {
    updateTouchPoint(touch);
    // Touches can still come in while the next scene is taking over; they are accepted but do
    // nothing.
    if (leaving_)
        return true;
    if (homeSprite->boundingBox().containsPoint(touchPoint)) {
        playEffectIfMusic("Button.mp3");
        Home();
    }
    // The leaving_ test ends the loop once Home or a level has claimed the touch, so one touch
    // does not ask for two screens.
    for (int n = 1; n <= 6 && !leaving_; ++n) {
        // A touch on a locked button is passed over without a sound or a pulse.
        if (!levelButton(n)->boundingBox().containsPoint(touchPoint) || !isLevelOpen(n))
            continue;
        const auto scene = kLevels[n - 1].scene;
        (this->*scene)();
    }
    return true;
}

void Level_Screen::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back)
        return;
    // Back returns to the choice of patient, while the home button goes to the title.
    goToScreen(ScreenId::CharacterSelection);
}
