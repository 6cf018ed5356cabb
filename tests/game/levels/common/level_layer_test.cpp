// The shared level code: heads-up pop-up, music switch, home / restart / back key, logs, and the
// table-driven step flow on a small level shaped like the later ones (steps from 0, a tool held as
// 10, held tools at z 9, two columns of ticks, a looping sound, no unlock).
#include <gtest/gtest.h>

#include <algorithm>

#include "../level1/level1_play_script.h"
#include "../level_rig.h"
#include "levels/common/LevelLayer.h"
#include "levels/level1/Level_Screen_1.h"

namespace {

using levelrig::LevelRig;
using namespace level1;

eng::Vec2 worldOf(LevelLayer* level, eng::MenuItemImage* b) {
    return level->hudMenu->convertToWorldSpace(b->position());
}

class LevelFramework : public ::testing::Test {
protected:
    void SetUp() override {
        rig.run(Level_Screen_1::createScene());
        level = rig.layer<Level_Screen_1>();
        ASSERT_NE(level, nullptr);
        rig.wait(0.6);
    }
    LevelRig rig;
    Level_Screen_1* level = nullptr;
};

TEST_F(LevelFramework, TheSettingsButtonOpensAndFoldsThePopUp) {
    rig.tap(kSettings);
    EXPECT_TRUE(rig.logged("tag=1"));
    EXPECT_EQ(rig.effects("Button.mp3"), 1);
    EXPECT_FALSE(level->settingsClosed);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton}) EXPECT_TRUE(b->isEnabled());
    rig.wait(0.6);
    EXPECT_NEAR(worldOf(level, level->homeButton).y, 712, 0.01);
    EXPECT_NEAR(worldOf(level, level->musicButton).y, 612, 0.01);
    EXPECT_NEAR(worldOf(level, level->restartButton).y, 512, 0.01);
    EXPECT_NEAR(worldOf(level, level->restartButton).x, 54, 0.01);

    rig.tap(kSettings);
    EXPECT_TRUE(rig.logged("tag=0"));
    EXPECT_EQ(rig.effects("Button.mp3"), 2);
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_EQ(level->settingsButton->tag(), 1001);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton})
        EXPECT_FALSE(b->isEnabled());
    rig.wait(0.6);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton})
        EXPECT_NEAR(worldOf(level, b).y, 812, 0.01);
}

TEST_F(LevelFramework, TheSettingsButtonAnswersOnlyWhileTaggedTenOhOne) {
    rig.tap(kSettings);
    rig.wait(0.6);
    level->settingsButton->setTag(7);
    rig.tap(kSettings);  // logged, then ignored
    EXPECT_EQ(std::count(rig.log().begin(), rig.log().end(), "tag=0"), 1);
    EXPECT_EQ(rig.effects("Button.mp3"), 1);
    EXPECT_FALSE(level->settingsClosed);
    // A touch on the level folds the pop-up and puts the tag back.
    rig.tap({560, 700});
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_EQ(level->settingsButton->tag(), 1001);
    rig.tap(kSettings);
    EXPECT_FALSE(level->settingsClosed);
}

TEST_F(LevelFramework, EveryTouchEndIsLoggedInLayerPoints) {
    rig.tap({100, 700});
    EXPECT_TRUE(rig.logged("x==>100.000000,y==>700.000000"));
    rig.drag({{400, 300}, {410, 320}});
    EXPECT_TRUE(rig.logged("x==>410.000000,y==>320.000000"));
}

TEST_F(LevelFramework, MusicOffSilencesEverythingAndOnComesBackQuietly) {
    rig.tap(kSettings);
    rig.wait(0.6);
    rig.audio().takeCalls();
    rig.tap(kMusic);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(level->musicButton->normalImage(), "music_off.png");
    EXPECT_TRUE(rig.audio().musicPaused());
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 0.0f);
    EXPECT_EQ(rig.effects("Tap_Sound.mp3"), 1);  // the click is heard when switching off

    rig.tap(kSettings);
    rig.drag({kTweezers, {500, 600}});
    EXPECT_EQ(rig.allEffects(), 1);  // nothing more: settings, pick-up silent

    rig.tap(kSettings);
    rig.wait(0.6);
    rig.tap(kMusic);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(level->musicButton->normalImage(), "music_on.png");
    EXPECT_FALSE(rig.audio().musicPaused());
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 1.0f);  // asked for 5, the audio takes at most 1
    EXPECT_EQ(rig.allEffects(), 1);                      // and this press is silent
    rig.tap(kSettings);
    EXPECT_EQ(rig.effects("Button.mp3"), 1);
}

struct ComeBack {
    const char* name;
    void (*go)(LevelRig&);
};

class MusicCarries : public LevelFramework, public ::testing::WithParamInterface<ComeBack> {};

TEST_P(MusicCarries, IntoTheNextLevelCreated) {
    rig.tap(kSettings);
    rig.wait(0.6);
    rig.tap(kMusic);
    ASSERT_EQ(MUSIC, 0);
    level->setTag(4242);  // to tell the old layer from the new one
    GetParam().go(rig);
    ASSERT_EQ(rig.screen(), "Level_Screen_1");
    auto* next = rig.layer<Level_Screen_1>();
    ASSERT_NE(next->tag(), 4242);
    rig.audio().takeCalls();
    rig.wait(0.1);
    EXPECT_EQ(next->musicButton->normalImage(), "music_off.png");
    EXPECT_TRUE(rig.audio().musicPaused());
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 0.0f);
    rig.drag({kTweezers, tipFinger(kThorn1)});
    rig.wait(1.6);
    EXPECT_EQ(next->thorn1Done, 1);
    EXPECT_EQ(rig.allEffects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, MusicCarries,
                         ::testing::Values(ComeBack{"Restart",
                                                    [](LevelRig& r) {  // the pop-up is still open
                                                        r.tap(kRestart);
                                                        r.wait(0.6);
                                                    }},
                                           ComeBack{"BackKeyAndLevelSelection",
                                                    [](LevelRig& r) {
                                                        r.back();
                                                        r.wait(0.6);
                                                        r.tap(kLevelButton1);
                                                        r.wait(0.6);
                                                    }},
                                           ComeBack{"HomeAndThroughTheMenus",
                                                    [](LevelRig& r) {
                                                        r.tap(kHome);
                                                        r.wait(0.6);
                                                        r.toLevelSelection(1);
                                                        r.tap(kLevelButton1);
                                                        r.wait(0.6);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFramework, RestartWakesAPausedDirector) {
    rig.tap(kSettings);
    rig.wait(0.6);
    level->setTag(4242);
    rig.director().pause();
    rig.tap(kRestart);
    EXPECT_FALSE(rig.director().isPaused());
    EXPECT_EQ(rig.effects("Tap_Sound.mp3"), 1);
    rig.wait(0.6);
    ASSERT_EQ(rig.screen(), "Level_Screen_1");
    EXPECT_NE(rig.layer<Level_Screen_1>()->tag(), 4242);
}

TEST_F(LevelFramework, OnlyTheBackKeyLeavesAndItLeavesSilently) {
    rig.audio().takeCalls();
    rig.director().keyReleased(eng::KeyCode::Menu);
    rig.director().keyReleased(eng::KeyCode::Enter);
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen_1");
    rig.back();
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.allEffects(), 0);
    EXPECT_EQ(rig.storeText(), "");
}

TEST_F(LevelFramework, ThePanelsSwitchTheHeadsUpButtonsOff) {
    rig.drag({kTweezers, tipFinger(kThorn1)});
    rig.wait(1.7);
    rig.drag({kTweezers, tipFinger(kThorn2)});
    rig.wait(2.8);
    ASSERT_FALSE(level->inPlay);
    rig.audio().takeCalls();
    rig.tap(kSettings);
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_EQ(rig.allEffects(), 0);
    rig.tap(kListClose);
    rig.wait(1.5);
    for (auto* b : {level->settingsButton, level->homeButton, level->musicButton, level->restartButton})
        EXPECT_TRUE(b->isEnabled());
    // Folded under the settings button, that one still takes the touch.
    rig.tap(kSettings);
    EXPECT_FALSE(level->settingsClosed);
    EXPECT_EQ(rig.screen(), "Level_Screen_1");
}

// --- a level shaped like the later ones ---------------------------------------------------------

LevelTable fixtureTable();

class FixtureLevel : public LevelLayer {
public:
    FixtureLevel() : LevelLayer(fixtureTable()) { exposeFlags({{"loopOn", &loopOn}, {"wiped", &wiped}}); }
    static std::unique_ptr<eng::Scene> createScene() {
        auto scene = eng::Scene::create();
        auto layer = std::make_unique<FixtureLevel>();
        if (layer->init())
            scene->addChild(std::move(layer));
        return scene;
    }

    eng::Sprite* dirt = nullptr;
    int loopOn = 0;
    int wiped = 0;
    unsigned loopId = 0;
    float listDelay = 0.0f;  // level 6 waits a second before some of its lists

protected:
    void buildContent() override {
        addSprite("bgSprite", "L1_bg.png", {384, 512}, 0);
        dirt = addSprite("dirt", "L1_jams_01.png", {400, 500}, 0);
        addSprite("deskMagnifier", "L1_twezer_desk.png", {384, 100}, 3);
        addSprite("magnifierTool", "L4_twezer_open.png", {2000, 2000}, 0);
        addSprite("deskSponge", "L1_jams_remove.png", {600, 100}, 3);
        addSprite("spongeTool", "L1_jams_remove.png", {5000, 5000}, 0);
        addSprite("spongeTip", "dott_sprite.png", {5000, 5000}, -1);
        buildToolList();
        buildCompletePanel();
        buildHintAndHand();
    }
    void toolMoved(int step) override {
        if (step == 0) {
            if (node("magnifierTool")->boundingBox().intersectsRect(dirt->boundingBox())) {
                resetTool(0);
                stepCompleted(0);
            }
            return;
        }
        const bool over = node("spongeTip")->boundingBox().intersectsRect(dirt->boundingBox());
        if (over && !loopOn) {
            loopOn = 1;
            loopId = startLoop("Shower.mp3");
        } else if (!over && loopOn) {
            loopOn = 0;
            stopLoop(loopId);
        }
        if (over && ++wiped == 3) {
            toolTouchEnd(1);
            stepCompleted(1, listDelay);
        }
    }
    void toolTouchEnd(int step) override {
        if (step == 1 && loopOn) {
            loopOn = 0;
            stopLoop(loopId);
        }
        resetTool(step);
    }
};

LevelTable fixtureTable() {
    LevelTable t;
    t.className = "FixtureLevel";
    t.sceneFactory = &FixtureLevel::createScene;
    t.tools = {
        {0, 10, "deskMagnifier", "magnifierTool", "", {0, 100}, {0, 0}, {384, 250}, "L1_hint_01.png"},
        {1, 1, "deskSponge", "spongeTool", "spongeTip", {0, 0}, {-30, 80}, {600, 250}, "L1_hint_02.png"}};
    t.heldZOrder = 9;
    t.toolListImage = "L1_tools_list.png";
    t.tickPoints = {{350, 1779}, {565, 1779}};
    return t;
}

TEST(LevelTableShape, StepsFromZeroHeldAsTenTwoColumnsALoopAndNoUnlock) {
    LevelRig rig;
    rig.run(FixtureLevel::createScene());
    auto* level = rig.layer<FixtureLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->currentStep, 0);
    EXPECT_AT(rig, "handPointer", 384, 250);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L1_hint_01.png");
    EXPECT_AT(rig, "listTick2", 565, 1779);

    // The step-1 tool does nothing yet.
    rig.down({600, 100});
    EXPECT_EQ(level->activeTool, 0);
    rig.up({600, 100});

    rig.down({384, 100});
    EXPECT_EQ(level->activeTool, 10);
    EXPECT_EQ(rig.find("magnifierTool")->localZOrder(), 9);
    rig.move({300, 300});
    EXPECT_AT(rig, "magnifierTool", 300, 400);  // held 100 above the finger
    rig.move({400, 400});
    EXPECT_EQ(level->activeTool, 0);
    rig.up({400, 400});
    rig.wait(1.2);
    EXPECT_FALSE(level->inPlay);
    EXPECT_FALSE(rig.find("listTick1")->isVisible());  // step 0 has no tick
    EXPECT_AT(rig, "listTick2", 565, 755);
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, 1);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L1_hint_02.png");
    EXPECT_NEAR(rig.at("handPointer").x, 600, 0.05);

    // With music off the looping sound still starts, at volume 0, and stops when the sponge leaves.
    MUSIC = 0;
    rig.audio().setEffectsVolume(0.0f);
    rig.audio().takeCalls();
    rig.down({600, 100});
    rig.move({430, 420});  // marker on the dirt
    ASSERT_EQ(level->loopOn, 1);
    ASSERT_EQ(rig.audio().calls().size(), 1u);
    EXPECT_EQ(rig.audio().calls()[0].op, "effect");
    EXPECT_EQ(rig.audio().calls()[0].file, "Shower.mp3");
    EXPECT_TRUE(rig.audio().calls()[0].loop);
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 0.0f);
    EXPECT_EQ(rig.audio().activeLoops().size(), 1u);
    rig.up({430, 420});
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_EQ(level->wiped, 1);

    const LevelSnapshot mid = level->levelSnapshot();
    EXPECT_EQ(mid.currentStep, 1);
    ASSERT_EQ(mid.flags.size(), 2u);
    EXPECT_EQ(mid.flags[1], (std::pair<std::string, int>{"wiped", 1}));

    rig.drag({{600, 100}, {430, 420}, {432, 420}}, 1);
    EXPECT_EQ(level->wiped, 3);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    rig.wait(1.2);
    EXPECT_TRUE(rig.find("listTick1")->isVisible());
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, 2);  // complete
    MUSIC = 1;
    rig.audio().takeCalls();
    rig.tap(kCompleteButton);
    EXPECT_EQ(rig.effects("Tap_Sound.mp3"), 1);
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(CH1_UNLOCK_2, 0);
    EXPECT_EQ(rig.storeText(), "");
}

// Gets the fixture to step 1 with the list closed.
FixtureLevel* fixtureAtStepOne(LevelRig& rig) {
    rig.run(FixtureLevel::createScene());
    auto* level = rig.layer<FixtureLevel>();
    rig.drag({{384, 100}, {300, 300}, {400, 400}}, 1);
    rig.wait(1.2);
    rig.tap(kListClose);
    rig.wait(1.5);
    return level->currentStep == 1 ? level : nullptr;
}

TEST(LevelTableShape, AToolPickedUpAgainBeforeTheListComesDownGoesBackToTheDesk) {
    LevelRig rig;
    FixtureLevel* level = fixtureAtStepOne(rig);
    ASSERT_NE(level, nullptr);
    level->listDelay = 1.0f;
    rig.drag({{600, 100}, {430, 420}, {432, 420}, {430, 420}}, 1);
    ASSERT_EQ(level->wiped, 3);
    ASSERT_TRUE(level->inPlay);

    // The step is done but the list waits a second: the sponge is picked up again and held.
    rig.down({600, 100});
    rig.move({430, 420});
    ASSERT_EQ(level->activeTool, 1);
    ASSERT_EQ(level->loopOn, 1);
    rig.wait(1.2);
    EXPECT_FALSE(level->inPlay);
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_AT(rig, "spongeTool", 5000, 5000);
    EXPECT_TRUE(rig.find("deskSponge")->isVisible());
    EXPECT_FALSE(rig.find("hintSprite")->isVisible());
    EXPECT_EQ(level->loopOn, 0);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    rig.up({430, 420});

    rig.wait(1.0);  // the list finishes coming down
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, 2);
    EXPECT_AT(rig, "spongeTool", 5000, 5000);
}

TEST(LevelTableShape, TheHandBobsAtTheFirstToolAndTheHintPulsesFromCreation) {
    LevelRig rig({1080, 1920});
    rig.run(FixtureLevel::createScene());
    auto* hint = rig.find("hintSprite");
    rig.wait(0.45);  // 0.5 s after creation: the hand is down at its point
    EXPECT_NEAR(rig.at("handPointer").y, 250, 0.05);
    rig.wait(0.5);
    EXPECT_NEAR(rig.at("handPointer").y, 260, 0.05);
    EXPECT_NEAR(rig.at("handPointer").x, 384, 0.05);
    EXPECT_NEAR(hint->scaleX(), 0.9f * rig.sx(), 0.001);
    EXPECT_NEAR(hint->scaleY(), 0.9f * rig.sy(), 0.001);
    rig.wait(1.0);
    EXPECT_NEAR(hint->scaleX(), rig.sx(), 0.001);
    EXPECT_NEAR(rig.at("handPointer").y, 260, 0.05);
}

TEST(LevelTableShape, StarsBurstAtTheCentreAtTheHeightScaleAndEarlierOnesStay) {
    LevelRig rig({1080, 1920});  // designScaleX 0.75, designScaleY 1
    FixtureLevel* level = fixtureAtStepOne(rig);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->starsEffect, nullptr);
    eng::ParticleSystem* first = level->starsEffect;
    EXPECT_EQ(first->displayName(), "Clean_Stars_part.plist");
    EXPECT_EQ(first->localZOrder(), 100);
    EXPECT_FLOAT_EQ(first->scaleX(), rig.sy());
    EXPECT_FLOAT_EQ(first->scaleY(), rig.sy());
    EXPECT_NEAR(rig.toDesign(first->position()).x, 384, 0.05);
    EXPECT_NEAR(rig.toDesign(first->position()).y, 512, 0.05);
    EXPECT_EQ(rig.effects("Complete.mp3"), 1);

    rig.drag({{600, 100}, {430, 420}, {432, 420}, {430, 420}}, 1);
    EXPECT_EQ(rig.effects("Complete.mp3"), 2);
    EXPECT_NE(level->starsEffect, first);
    EXPECT_EQ(first->parent(), level);
}

// A table naming a node the level never built: the level says which, and that tool is just dead.
class BrokenLevel : public LevelLayer {
public:
    BrokenLevel() : LevelLayer(table()) {}
    static LevelTable table() {
        LevelTable t;
        t.className = "BrokenLevel";
        t.tools = {{1, 1, "deskNothing", "heldNothing", "", {0, 0}, {0, 0}, {60, 250}, "L1_hint_01.png"}};
        t.toolListImage = "L1_tools_list.png";
        return t;
    }

protected:
    void buildContent() override { addSprite("bgSprite", "L1_bg.png", {384, 512}, 0); }  // no panels either
    void toolMoved(int) override {}
};

TEST(LevelTableShape, AMissingNodeIsNamedAndItsToolNeverAnswers) {
    LevelRig rig;
    auto scene = eng::Scene::create();
    auto layer = std::make_unique<BrokenLevel>();
    ASSERT_TRUE(layer->init());
    auto* level = scene->addChild(std::move(layer));
    rig.run(std::move(scene));
    EXPECT_TRUE(rig.logged("BrokenLevel: no node named deskNothing"));
    EXPECT_TRUE(rig.logged("BrokenLevel: no node named heldNothing"));
    ASSERT_NE(rig.find("toolListPanel"), nullptr);
    ASSERT_NE(rig.find("handPointer"), nullptr);
    rig.drag({{60, 100}, {300, 300}});
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_EQ(level->currentStep, 1);
}

}  // namespace
