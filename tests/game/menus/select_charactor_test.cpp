// Character selection: the patients' slide-in, the choice, and the back key.
#include "menus/Select_Charactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/input.h"
#include "support/game_harness.h"

namespace {

using fc::test::GameHarness;
using fc::test::wideScreen;

// From launch to a settled character selection.
void toCharacterSelection(GameHarness& game) {
    // The play button is in its final place, the point tapped next, 2 s after launch.
    game.wait(2.0);
    game.tap(455.88f, 293.36f);
    // The length of the fade. Callers start 0.5 s after the screen was built, which is the moment
    // the patients begin to move.
    game.wait(0.5);
    // As an ASSERT in a helper this leaves only the helper, and the calling test still runs on.
    ASSERT_EQ(game.sceneClass(), "Select_Charactor");
    ASSERT_FALSE(game.fading());
}

TEST(SelectCharactor, NodesStartWhereTheLayoutPutsThem) {
    GameHarness game(wideScreen());
    toCharacterSelection(game);
    auto* layer = game.layerAs<Select_Charactor>();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->designScaleX, 0.75f);
    EXPECT_FLOAT_EQ(layer->designScaleY, 1.0f);
    // The rows follow the drawing order. The patients start exactly 500 units outside their final
    // places: patient 1 at 187 - 500 = -313 and patient 2 at 596 + 500 = 1096, each already at its
    // final height.
    const struct {
        const char* name;
        eng::Node* member;
        const char* image;
        eng::Vec2 at;
    } rows[] = {
        {"bgSprite", layer->bgSprite, "main_level_screen_bg.png", {384, 512}},
        {"character1Sprite", layer->character1Sprite, "character_01.png", {-313, 438}},
        {"character2Sprite", layer->character2Sprite, "charactr_02.png", {1096, 467}},
        {"stripSprite", layer->stripSprite, "Layer-34-copy-7.png", {384, 130.63f}},
        {"doctorSprite", layer->doctorSprite, "open_eye_doctor.png", {137.40f, 150.59f}},
        {"titleSprite", layer->titleSprite, "select_character.png", {384, 871.41f}},
        {"starParticles", layer->starParticles, "bg_star_flow.plist", {384, 512}},
    };
    // The screen was built half a second ago; the patients leave their start points only now.
    const auto& kids = layer->children();
    // Stops the test if the count differs, as the loop reads seven rows and seven children by the
    // same index.
    ASSERT_EQ(kids.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(kids[i]->name(), rows[i].name);  // drawn in the layout's order
        EXPECT_EQ(kids[i], rows[i].member);
        EXPECT_EQ(kids[i]->displayName(), rows[i].image);
        EXPECT_NEAR(game.designPosition(kids[i]).x, rows[i].at.x, 0.01f);
        EXPECT_NEAR(game.designPosition(kids[i]).y, rows[i].at.y, 0.01f);
        EXPECT_EQ(kids[i]->localZOrder(), 0);
        // Holds for all seven nodes, since nothing on this screen pulses until a patient is
        // touched.
        EXPECT_FLOAT_EQ(kids[i]->scaleX(), 0.75f);
        EXPECT_FLOAT_EQ(kids[i]->scaleY(), 1.0f);
        EXPECT_TRUE(kids[i]->isVisible());
    }
}

TEST(SelectCharactor, PatientsArriveAtOneAndAHalfSeconds) {
    GameHarness game(wideScreen());
    toCharacterSelection(game);
    // 0.5 s for the fade and 1.0 s here make the 1.5 s at which both patients have arrived.
    game.wait(1.0);
    EXPECT_NEAR(game.designPosition(game.node("character1Sprite")).x, 187, 0.01f);
    EXPECT_NEAR(game.designPosition(game.node("character1Sprite")).y, 438, 0.01f);
    EXPECT_NEAR(game.designPosition(game.node("character2Sprite")).x, 596, 0.01f);
    EXPECT_NEAR(game.designPosition(game.node("character2Sprite")).y, 467, 0.01f);
}

TEST(SelectCharactor, FinalPlacesFindNothingDuringTheFirstHalfSecond) {
    GameHarness game;
    game.wait(2.0);
    game.tap(455.88f, 293.36f);
    game.wait(0.5);  // the fade is over; the slide starts now and first backs away
    ASSERT_FALSE(game.fading());
    for (int i = 0; i < 2; ++i) {
        game.tap(187, 438);
        game.tap(596, 467);
        EXPECT_EQ(game.sceneClass(), "Select_Charactor");
        EXPECT_FALSE(game.fading());
        game.wait(0.25);
    }
    EXPECT_EQ(game.state().CHAR_CHOOSE, 0);
}

// Touching a patient, settled or still sliding, records the choice and opens its level selection.
TEST(SelectCharactor, TouchingAPatientChoosesItAndOpensTheLevelSelection) {
    const struct {
        const char* sprite;
        double after;  // seconds after the screen settled
        int choice;
        const char* marker;
    } cases[] = {
        {"character1Sprite", 1.0, 1, "levelscreen_char_1.png"},
        {"character2Sprite", 1.0, 2, "levelscreen_char_2.png"},
        {"character1Sprite", 0.95, 1, "levelscreen_char_1.png"},  // still sliding in
        {"character2Sprite", 0.95, 2, "levelscreen_char_2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " after " + std::to_string(c.after));
        GameHarness game;
        toCharacterSelection(game);
        game.wait(c.after);
        eng::Node* patient = game.node(c.sprite);
        const eng::Vec2 at = game.designCentre(patient);
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, 768);
        game.takeAudio();
        game.tap(at.x, at.y);
        EXPECT_EQ(game.state().CHAR_CHOOSE, c.choice);
        EXPECT_EQ(game.sceneClass(), "Level_Screen");
        ASSERT_NE(game.sprite("charMarker"), nullptr);
        EXPECT_EQ(game.sprite("charMarker")->imageName(), c.marker);
        const auto audio = game.takeAudio();
        ASSERT_EQ(audio.size(), 1u);
        EXPECT_EQ(audio[0].op, "effect");
        EXPECT_EQ(audio[0].file, "Button.mp3");
        EXPECT_FALSE(audio[0].loop);
        // The touched patient got its pulse.
        EXPECT_GE(patient->numberOfRunningActions(), 1u);
    }
}

// The screen changes at the touch, but the old one stays on screen for the fade's first half and the
// touched patient is seen pulsing there, on its own design scales.
TEST(SelectCharactor, TouchedPatientPulsesDuringTheFade) {
    GameHarness game(wideScreen());
    toCharacterSelection(game);
    game.wait(1.0);
    // Taken before the tap, because afterwards the current scene is the level selection.
    auto* layer = game.layerAs<Select_Charactor>();
    ASSERT_NE(layer, nullptr);
    eng::Node* patient = layer->character2Sprite;
    const eng::Vec2 at = game.designCentre(patient);
    game.tap(at.x, at.y);
    ASSERT_EQ(game.sceneClass(), "Level_Screen");
    // 0.2 s lies within the first half of the 0.5 s fade, while the old screen is still the one
    // shown, and is when the pulse is at its peak.
    game.wait(0.2);
    ASSERT_TRUE(game.fading());
    // The layer's parent is its scene, so this shows that the old scene is being kept for the
    // fade.
    ASSERT_EQ(game.director().outgoingScene(), layer->parent());
    // The peak is 1.1 times each design scale, 0.825 across and 1.1 upright, so the patient keeps
    // its proportions on the wide screen.
    EXPECT_NEAR(patient->scaleX(), 1.1f * 0.75f, 0.005f);
    EXPECT_NEAR(patient->scaleY(), 1.1f, 0.005f);
    EXPECT_EQ(layer->character1Sprite->scaleX(), 0.75f) << "only the touched one pulses";
    // Completes the 0.5 s. The old scene is dropped now, so the layer and patient pointers must
    // not be used below this line.
    game.wait(0.3);
    EXPECT_FALSE(game.fading());
    EXPECT_EQ(game.director().outgoingScene(), nullptr);
    EXPECT_EQ(game.sceneClass(), "Level_Screen");
}

// Patient 1 is asked first, and choosing it ends the hit tests.
TEST(SelectCharactor, WhereThePatientsOverlapPatientOneIsChosen) {
    GameHarness game;
    toCharacterSelection(game);
    game.wait(1.0);
    auto* layer = game.layerAs<Select_Charactor>();
    ASSERT_NE(layer, nullptr);
    layer->character2Sprite->setPosition(layer->character1Sprite->position());
    game.takeAudio();
    game.tap(187, 438);
    EXPECT_EQ(game.state().CHAR_CHOOSE, 1);
    EXPECT_EQ(game.sprite("charMarker")->imageName(), "levelscreen_char_1.png");
    EXPECT_EQ(game.takeAudio().size(), 1u);
    EXPECT_EQ(layer->character2Sprite->numberOfRunningActions(), 0u);
}

TEST(SelectCharactor, TouchOnNeitherPatientIsClaimedAndLogged) {
    GameHarness game;
    toCharacterSelection(game);
    game.wait(1.0);
    game.takeLog();
    game.tap(384, 950);
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
    EXPECT_EQ(game.state().CHAR_CHOOSE, 0);
    EXPECT_EQ(game.takeLog(), std::vector<std::string>{"x==>384.000000,y==>950.000000"});
}

TEST(SelectCharactor, WithMusicOffTheChoiceIsSilent) {
    GameHarness game;
    toCharacterSelection(game);
    game.state().MUSIC = 0;
    game.wait(1.0);
    game.takeAudio();
    game.tap(187, 438);
    EXPECT_EQ(game.state().CHAR_CHOOSE, 1);
    EXPECT_TRUE(game.takeAudio().empty());
}

TEST(SelectCharactor, OtherKeysAreIgnored) {
    GameHarness game;
    toCharacterSelection(game);
    for (eng::KeyCode key :
         {eng::KeyCode::Menu, eng::KeyCode::Enter, eng::KeyCode::Space, eng::KeyCode::Unknown})
        game.runner().loop().keyReleased(key);
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
    EXPECT_FALSE(game.fading());
}

TEST(SelectCharactor, BackKeyReturnsToTheTitleAndKeepsTheChoice) {
    GameHarness game;
    toCharacterSelection(game);
    game.wait(1.0);
    game.tap(596, 467);  // patient 2
    game.wait(0.5);
    game.keyBack();  // level selection -> character selection
    game.wait(0.5);
    ASSERT_EQ(game.sceneClass(), "Select_Charactor");
    game.keyBack();
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    EXPECT_TRUE(game.fading());
    EXPECT_EQ(game.state().CHAR_CHOOSE, 2);

    // Patient 1 next time leaves 1.
    game.wait(0.5);
    game.wait(2.0);
    game.tap(455.88f, 293.36f);
    game.wait(1.5);
    game.tap(187, 438);
    EXPECT_EQ(game.state().CHAR_CHOOSE, 1);
}

}  // namespace
