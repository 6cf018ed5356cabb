// Level 4's steps and the mechanics a careless build gets wrong (other steps' tools and misses are
// checked for every level in desk_rules_test.cpp): input during the timed animations, the rubbing
// sound (one loop a pass) and how it ends, the close-up switch, progress kept across pick-ups, and
// cream patches that fill together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../level_rig.h"
#include "level4_play.h"
#include "levels/level4/Level_Screen_4.h"

namespace {

using levelrig::LevelRig;
using namespace level4;

class Level4 : public ::testing::Test {
protected:
    void SetUp() override {
        rig.run(Level_Screen_4::createScene(rig.director(), rig.state()));
        level = rig.layer<Level_Screen_4>();
        ASSERT_NE(level, nullptr);
    }
    // Down on the desk tool and over to `at`, without lifting.
    void hold(eng::Vec2 desk, eng::Vec2 at) {
        rig.down(desk);
        rig.frame();
        for (int k = 1; k <= 6; ++k) {
            const float f = k / 6.0f;
            rig.move({desk.x + (at.x - desk.x) * f, desk.y + (at.y - desk.y) * f});
            rig.frame();
        }
    }
    // `n` moves wiggling around `at`, one a frame.
    void rubAt(eng::Vec2 at, int n) {
        for (int k = 0; k < n; ++k) {
            rig.move({at.x + ((k % 2) ? 2.0f : -2.0f), at.y});
            rig.frame();
        }
    }
    // Wiggles around `at` until `done`, at most `limit` moves; the number of moves it took.
    int rubUntil(eng::Vec2 at, const std::function<bool()>& done, int limit = 400) {
        int n = 0;
        while (!done() && n < limit) {
            rig.move({at.x + ((n % 2) ? 2.0f : -2.0f), at.y});
            rig.frame();
            ++n;
        }
        return n;
    }
    int opacity(const char* name) const { return rig.find(name)->opacity(); }

    LevelRig rig;
    Level_Screen_4* level = nullptr;
};

// --- the scene ----------------------------------------------------------------------------------

TEST_F(Level4, StartsOnTheFullViewWithTheCloseupWaitingParked) {
    EXPECT_EQ(level->currentStep, 1);
    EXPECT_FALSE(rig.find("footCloseup")->isVisible());
    EXPECT_EQ(rig.sprite("iceSprite")->imageName(), "L4_ice_01.png");
    EXPECT_AT(rig, "iceSprite", 277, 686);
    for (const char* n : {"creamPatch1", "creamPatch2", "creamPatch3"}) {
        EXPECT_AT(rig, n, 5000, 5000);
        EXPECT_EQ(opacity(n), 0) << n;
    }
    for (const char* n : {"dryerDust1", "creamDust1", "nailScratch1"}) EXPECT_AT(rig, n, 5000, 5000);
    EXPECT_EQ(opacity("nailPato"), 0);
    for (const char* n : {"hammerTip", "removerTip", "creamTip", "patoTip"})
        EXPECT_EQ(rig.find(n)->localZOrder(), -1);
    EXPECT_FLOAT_EQ(rig.find("removerTip")->scaleX(), 5 * level->designScaleX);
    EXPECT_EQ(rig.sprite("toolListPanel")->imageName(), "L4_tools_list.png");
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L4_hint_01.png");
}

TEST(Level4Patient, AnyChoiceButTwoShowsTheFirstPatient) {
    for (int choice : {0, 1, 2, 7}) {
        LevelRig rig;
        rig.state().CHAR_CHOOSE = choice;
        rig.run(Level_Screen_4::createScene(rig.director(), rig.state()));
        const bool second = choice == 2;
        EXPECT_EQ(rig.sprite("patientSprite")->imageName(), second ? "ch_2.png" : "ch_1.png") << choice;
        const eng::Vec2 face = rig.at("expressionSprite");
        EXPECT_NEAR(face.x, second ? 565.70f : 577.68f, 0.05f) << choice;
        EXPECT_NEAR(face.y, second ? 685.71f : 640.79f, 0.05f) << choice;
    }
}

// --- step 1: the hammer -------------------------------------------------------------------------

TEST_F(Level4, TheHammerBreaksTheIceWhileInputWaitsAndTheMenuAnswers) {
    hold(kHammer, hammerFinger(kIce));
    ASSERT_TRUE(level->hitPending());
    EXPECT_AT(rig, "hammerTool", 400, 730);
    // Further moves, the release and the back key are not heard for 1.7 s.
    rig.move({600, 300});
    EXPECT_AT(rig, "hammerTool", 400, 730);
    rig.up({600, 300});
    rig.back();
    rig.wait(0.1);
    EXPECT_EQ(rig.screen(), "Level_Screen_4");

    // 0.2 s after the hit: the sound, the pained face, the ice frames.
    rig.wait(0.15);
    EXPECT_EQ(rig.effects("towel touch.mp3"), 1);
    EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_05.png");
    rig.wait(0.5);
    EXPECT_NE(rig.sprite("iceSprite")->imageName(), "L4_ice_01.png");

    // The heads-up menu still works: the pop-up opens.
    rig.tap(kSettings);
    rig.wait(0.6);
    EXPECT_FALSE(level->settingsClosed);
    rig.tap(kSettings);

    // About 1.6 s after the hit: the ice is on its last frame, still in place.
    EXPECT_EQ(rig.sprite("iceSprite")->imageName(), "L4_ice_010.png");
    EXPECT_FLOAT_EQ(rig.find("hammerTool")->rotation(), 0.0f);
    EXPECT_EQ(level->activeTool, 1);
    rig.wait(0.35);  // past 1.7 s
    EXPECT_FALSE(level->hitPending());
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_AT(rig, "iceSprite", 8000, 8000);
    EXPECT_TRUE(level->listTick[0]->isVisible());
    rig.wait(1.1);
    EXPECT_FALSE(level->inPlay);
    // Now the back key leaves.
    rig.back();
    rig.wait(0.7);
    EXPECT_EQ(rig.screen(), "Level_Screen");
}

TEST_F(Level4, TheIceBreaksThroughItsTenFramesFromTwoTenthsOfASecondOn) {
    hold(kHammer, hammerFinger(kIce));
    ASSERT_TRUE(level->hitPending());
    std::vector<std::string> shown;
    int firstChange = -1;
    for (int f = 0; f < 90; ++f) {
        const std::string& now = rig.sprite("iceSprite")->imageName();
        if (shown.empty() || shown.back() != now) {
            if (!shown.empty() && firstChange < 0)
                firstChange = f;
            shown.push_back(now);
        }
        rig.frame();
    }
    std::vector<std::string> frames;
    for (int k = 1; k <= 10; ++k) frames.push_back("L4_ice_0" + std::to_string(k) + ".png");
    EXPECT_EQ(shown, frames);  // the tenth is "L4_ice_010.png"
    // The second frame 0.1 s after the animation starts, 0.2 s after the hit.
    EXPECT_GE(firstChange, 17);
    EXPECT_LE(firstChange, 19);
}

TEST_F(Level4, RestartDuringTheHammerEndsTheLevelWithItsPendingCalls) {
    hold(kHammer, hammerFinger(kIce));
    ASSERT_TRUE(level->hitPending());
    rig.up(hammerFinger(kIce));
    rig.tap(kSettings);
    rig.wait(0.6);
    rig.tap(kRestart);
    rig.wait(0.7);
    auto* fresh = rig.layer<Level_Screen_4>();
    ASSERT_NE(fresh, nullptr);
    rig.wait(2.0);
    EXPECT_EQ(fresh->currentStep, 1);
    EXPECT_FALSE(fresh->listTick[0]->isVisible());
    EXPECT_AT(rig, "iceSprite", 277, 686);
}

// --- step 2: the scratch pad and its rubbing sound ----------------------------------------------

// One continuous pass over the scratches is one loop: started when the pad comes onto a scratch not
// yet gone, stopped when it leaves them all, whichever scratches it crosses on the way (a scratch the
// pad is not on must not cut the sound of the one it rubs).
TEST_F(Level4, TheRubbingSoundPlaysUnbrokenWhileThePadIsOnAScratch) {
    playUpTo(rig, 2);
    const eng::Vec2 bare = padFinger({620, 600});
    levelrig::Sounds from(rig);
    hold(kRemover, padFinger(kScratches[0]));
    rubAt(padFinger(kScratches[0]), 10);
    // Over scratch 1, then straight onto scratch 3 and rubbing there: still the same loop.
    rig.move(padFinger(kScratches[2]));
    rig.frame();
    rubAt(padFinger(kScratches[2]), 10);
    EXPECT_EQ(from.started("towel touch.mp3", true), 1);
    EXPECT_EQ(from.calls("stopEffect"), 0);
    EXPECT_TRUE(level->towelSound.on);
    const unsigned id = level->towelSound.id;
    ASSERT_EQ(rig.audio().activeLoops().size(), 1u);
    EXPECT_EQ(rig.audio().activeLoops().front(), id);

    // Off the scratches: stopped by its handle, once, and it stays off while the pad is away.
    from = levelrig::Sounds(rig);
    rig.move(bare);
    rig.frame();
    rubAt(bare, 5);
    EXPECT_EQ(from.calls("stopEffect"), 1);
    EXPECT_EQ(from.stops(id), 1);
    EXPECT_FALSE(level->towelSound.on);
    EXPECT_TRUE(rig.audio().activeLoops().empty());

    // Back onto scratch 2: a new pass, a new loop; lifting the finger stops it.
    from = levelrig::Sounds(rig);
    rig.move(padFinger(kScratches[1]));
    rig.frame();
    rubAt(padFinger(kScratches[1]), 10);
    EXPECT_EQ(from.started("towel touch.mp3", true), 1);
    EXPECT_TRUE(level->towelSound.on);
    rig.up(padFinger(kScratches[1]));
    EXPECT_EQ(from.calls("stopEffect"), 1);
    EXPECT_FALSE(level->towelSound.on);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

// The whole step as the player rubs it, 270 moves over the three scratches: the loop starts once a
// pass and is stopped when the step ends, not restarted on every move.
TEST_F(Level4, RubbingTheThreeScratchesAwayStartsTheLoopOnceAPass) {
    playUpTo(rig, 2);
    const levelrig::Sounds from(rig);
    perform(rig, playScript()[1].strokes[0]);
    ASSERT_TRUE(level->stepDone(2));
    const int starts = from.started("towel touch.mp3", true);
    EXPECT_GE(starts, 1);
    EXPECT_LE(starts, 3);  // at most one pass a scratch
    EXPECT_EQ(from.calls("stopEffect"), starts);
    EXPECT_FALSE(level->towelSound.on);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

TEST_F(Level4, AGoneScratchChangesNothingButStopsTheSound) {
    playUpTo(rig, 2);
    hold(kRemover, padFinger(kScratches[2]));
    rubAt(padFinger(kScratches[2]), 85);
    EXPECT_EQ(opacity("legScratch3"), 0);
    EXPECT_EQ(level->scratchDone3, 1);
    EXPECT_FALSE(level->towelSound.on);
    const levelrig::Sounds from(rig);
    rubAt(padFinger(kScratches[2]), 5);
    EXPECT_EQ(from.calls("effect"), 0);
    EXPECT_EQ(opacity("legScratch3"), 0);
    EXPECT_EQ(level->currentStep, 2);
    EXPECT_FALSE(level->stepDone(2));
}

TEST_F(Level4, TheRubbingSoundStartsWithMusicOffToo) {
    playUpTo(rig, 2);
    rig.tap(kSettings);
    rig.wait(0.6);
    rig.tap(kMusic);
    rig.wait(0.6);
    ASSERT_EQ(rig.state().MUSIC, 0);
    hold(kRemover, padFinger(kScratches[2]));
    rubAt(padFinger(kScratches[2]), 3);
    EXPECT_TRUE(level->towelSound.on);
    EXPECT_EQ(rig.audio().activeLoops().size(), 1u);
    EXPECT_FLOAT_EQ(rig.audio().effectsVolume(), 0.0f);
    rig.up(padFinger(kScratches[2]));
}

// However the scene ends while the pad is rubbing scratch 3, the loop is stopped by its handle.
TEST(Level4Leaving, TheRubbingSoundStopsHoweverTheRubEnds) {
    struct Case {
        const char* name;
        std::function<void(LevelRig&)> end;
        const char* screenAfter;
    };
    // A second finger works the heads-up menu while the first keeps rubbing.
    auto secondFinger = [](LevelRig& r, eng::Vec2 p) {
        r.director().touchBegan(1, r.toPoint(p));
        r.frame();
        r.director().touchEnded(1, r.toPoint(p));
        r.frame();
    };
    const Case cases[] = {
        {"back key", [](LevelRig& r) { r.back(); }, "Level_Screen"},
        {"home",
         [&](LevelRig& r) {
             secondFinger(r, kSettings);
             r.wait(0.6);
             secondFinger(r, kHome);
         },
         "HelloWorld"},
        {"restart",
         [&](LevelRig& r) {
             secondFinger(r, kSettings);
             r.wait(0.6);
             secondFinger(r, kRestart);
         },
         "Level_Screen_4"},
        {"cancelled touch", [](LevelRig& r) { r.cancel(padFinger(kScratches[2])); }, "Level_Screen_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRig r;
        r.run(Level_Screen_4::createScene(r.director(), r.state()));
        playUpTo(r, 2);
        auto* l = r.layer<Level_Screen_4>();
        r.down(kRemover);
        r.frame();
        r.move(padFinger(kScratches[2]));
        r.frame();
        ASSERT_TRUE(l->towelSound.on);
        const unsigned id = l->towelSound.id;
        c.end(r);
        r.wait(0.7);
        EXPECT_TRUE(r.audio().activeLoops().empty());
        bool stopped = false;
        for (const auto& call : r.audio().calls())
            if (call.op == "stopEffect" && call.id == id)
                stopped = true;
        EXPECT_TRUE(stopped);
        EXPECT_EQ(r.screen(), c.screenAfter);
        // Rubbing on after a cancel starts nothing: the pad is back on the desk.
        r.move(padFinger(kScratches[2]));
        r.frame();
        EXPECT_TRUE(r.audio().activeLoops().empty());
    }
}

// --- progress kept across pick-ups, one table for the three rubbing steps -----------------------

TEST_F(Level4, PartialRubbingIsKeptAcrossPickUps) {
    struct Case {
        int step;
        eng::Vec2 desk, finger;
        const char* target;
        int perMove;  // opacity change per overlapping move
    };
    const Case cases[] = {
        {2, kRemover, padFinger(kScratches[1]), "legScratch2", -3},
        {3, kDryer, airFinger(kDust), "dryerDust1", -1},
        {4, kCreamStick, stickFinger(kPatches[2]), "creamPatch3", +1},
    };
    playUpTo(rig, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_EQ(level->currentStep, c.step);
        const int start = opacity(c.target);
        hold(c.desk, c.finger);
        const int afterApproach = opacity(c.target);
        rubAt(c.finger, 20);
        rig.up(c.finger);
        rig.frame();
        EXPECT_EQ(opacity(c.target), afterApproach + 20 * c.perMove);
        EXPECT_NE(opacity(c.target), start);
        EXPECT_EQ(level->activeTool, 0);
        // Picked up again: it goes on from there.
        const int kept = opacity(c.target);
        rig.down(c.desk);
        rig.frame();
        rig.move(c.finger);
        rig.frame();
        EXPECT_EQ(opacity(c.target), kept + c.perMove);
        rig.up(c.finger);
        rig.frame();
        // Finish the step so the next case starts from its own.
        for (const StepScript& s : playScript())
            if (s.step == c.step)
                for (const Stroke& stroke : s.strokes) perform(rig, stroke);
        ASSERT_TRUE(level->stepDone(c.step));
        closeList(rig);
    }
}

// --- step 3: the dryer --------------------------------------------------------------------------

TEST_F(Level4, TheDryerHangsBelowTheFingerAndOnlyTheFirstDustLayerCounts) {
    playUpTo(rig, 3);
    hold(kDryer, airFinger(kDust));
    const eng::Vec2 f = airFinger(kDust);
    EXPECT_AT(rig, "dryerTool", f.x, f.y - 500);
    EXPECT_AT(rig, "dryerParticles", kDust.x, kDust.y);
    EXPECT_EQ(rig.find("dryerTool")->localZOrder(), 50);
    // All three layers fade together, one step a move.
    const int before = opacity("dryerDust1");
    rubAt(f, 10);
    for (const char* n : {"dryerDust1", "dryerDust2", "dryerDust3"}) EXPECT_EQ(opacity(n), before - 10) << n;
    rubAt(f, 255);
    for (const char* n : {"dryerDust1", "dryerDust2", "dryerDust3"}) EXPECT_EQ(opacity(n), 0) << n;
    EXPECT_TRUE(level->stepDone(3));
    EXPECT_EQ(level->activeTool, 0);
    EXPECT_EQ(rig.effects("Complete.mp3"), 3);  // steps 1 to 3, once each
}

// --- the close-up switch ------------------------------------------------------------------------

TEST_F(Level4, TheCloseupComesWhenTheListClosesAfterStepTwoOnTheFrameTheStepAdvances) {
    playUpTo(rig, 2);
    // Closing the list after step 1 changed nothing of the view.
    EXPECT_FALSE(rig.find("footCloseup")->isVisible());
    const auto script = playScript();
    for (const Stroke& s : script[1].strokes) perform(rig, s);
    ASSERT_TRUE(level->stepDone(2));
    // The list is down: still the full view.
    EXPECT_FALSE(rig.find("footCloseup")->isVisible());
    EXPECT_AT(rig, "patientSprite", 384, 512);

    rig.tap(kListClose);
    bool sawSwitch = false;
    for (int f = 0; f < 40 && !sawSwitch; ++f) {
        const bool closeup = rig.find("footCloseup")->isVisible();
        // Never one without the other: the switch and the advance come in the same call.
        EXPECT_EQ(closeup, level->currentStep == 3) << "frame " << f;
        if (closeup) {
            sawSwitch = true;
            EXPECT_EQ(rig.sprite("footSprite")->imageName(), "foot_character_01.png");
            EXPECT_AT(rig, "patientSprite", 5000, 5000);
            EXPECT_AT(rig, "expressionSprite", 5000, 5000);
            EXPECT_AT(rig, "creamPatch2", 370, 453);
            EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L4_hint_03.png");
        }
        rig.frame();
    }
    EXPECT_TRUE(sawSwitch);
    // The face keeps blinking where nobody sees it.
    rig.wait(3.0);
    EXPECT_AT(rig, "expressionSprite", 5000, 5000);
}

// --- step 4: cream patches ----------------------------------------------------------------------

TEST_F(Level4, AFilledPatchFadesWithItsMarkIsParkedAndTakesNoMoreCream) {
    playUpTo(rig, 4);
    const levelrig::Sounds from(rig);
    hold(kCreamStick, stickFinger(kPatches[0]));
    rubUntil(stickFinger(kPatches[0]), [&] { return level->creamDone1 == 1; });
    EXPECT_EQ(level->creamDone1, 1);
    EXPECT_EQ(opacity("creamPatch1"), 255);
    rig.frame();  // the fade starts on the next frame
    EXPECT_EQ(level->creamPatchIndex, 1);
    EXPECT_EQ(from.calls("effect", "Pimple Burst.mp3"), 1);
    EXPECT_TRUE(level->hitPending());
    EXPECT_FALSE(rig.find("creamStickTool")->isVisible());
    EXPECT_LT(opacity("creamPatch1"), 255);
    EXPECT_LT(opacity("creamDust1"), 255);
    rig.up(stickFinger(kPatches[0]));
    rig.wait(1.1);
    EXPECT_FALSE(level->hitPending());
    EXPECT_AT(rig, "creamPatch1", 5000, 5000);
    EXPECT_EQ(opacity("creamDust1"), 0);
    EXPECT_EQ(opacity("creamDust2"), 255);
    EXPECT_TRUE(rig.find("deskCreamStick")->isVisible());
    EXPECT_TRUE(rig.find("creamStickTool")->isVisible());
    EXPECT_AT(rig, "creamStickTool", 5000, 5000);
    EXPECT_FALSE(level->stepDone(4));
    EXPECT_FALSE(level->listTick[3]->isVisible());

    // Back where the patch was: nothing fills and nothing plays again.
    const levelrig::Sounds again(rig);
    hold(kCreamStick, stickFinger(kPatches[0]));
    rubAt(stickFinger(kPatches[0]), 300);
    rig.up(stickFinger(kPatches[0]));
    rig.wait(1.1);
    EXPECT_EQ(again.calls("effect", "Pimple Burst.mp3"), 0);
    EXPECT_EQ(level->creamPatchIndex, 1);
}

// Two patches filling on the same move (the tip over both): each fades with its mark and is parked,
// the sound plays once, and step 4 completes once. A patch left in place at full opacity would take
// more cream and come round through 0 again.
TEST_F(Level4, TwoPatchesFillingInOneMoveAreBothFinishedAndTheStepCompletesOnce) {
    playUpTo(rig, 4);
    // Patch 3 done the usual way.
    perform(rig, playScript()[3].strokes[2]);
    ASSERT_EQ(level->creamDone3, 1);
    // Patches 1 and 2 laid on one spot, both nearly full.
    const eng::Vec2 spot = kPatches[1];
    for (eng::Sprite* p : {level->creamPatch[0], level->creamPatch[1]}) {
        p->setPosition({spot.x * level->designScaleX, spot.y * level->designScaleY});
        p->setOpacity(250);
    }
    const levelrig::Sounds from(rig);
    hold(kCreamStick, stickFinger(spot));
    rubUntil(
        stickFinger(spot), [&] { return level->creamDone1 + level->creamDone2 > 0; }, 20);
    EXPECT_EQ(level->creamDone1 + level->creamDone2, 2);
    EXPECT_EQ(level->creamPatchIndex, 2);
    EXPECT_EQ(from.calls("effect", "Pimple Burst.mp3"), 1);
    rig.up(stickFinger(spot));
    rig.wait(1.1);
    for (const char* n : {"creamPatch1", "creamPatch2", "creamPatch3"}) EXPECT_AT(rig, n, 5000, 5000);
    for (const char* n : {"creamDust1", "creamDust2", "creamDust3"}) EXPECT_EQ(opacity(n), 0) << n;
    EXPECT_TRUE(level->stepDone(4));
    EXPECT_TRUE(level->listTick[3]->isVisible());
    rig.wait(1.0);
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 1);
    EXPECT_FALSE(level->inPlay);
    closeList(rig);
    EXPECT_EQ(level->currentStep, 5);
}

TEST_F(Level4, CreamNeverPassesFull) {
    playUpTo(rig, 4);
    // A patch that is somehow full but not yet finished takes no more and cannot wrap round.
    level->creamPatch[1]->setOpacity(255);
    hold(kCreamStick, stickFinger(kPatches[1]));
    rubAt(stickFinger(kPatches[1]), 5);
    EXPECT_EQ(opacity("creamPatch2"), 255);
    EXPECT_EQ(level->creamDone2, 0);
    EXPECT_FALSE(level->hitPending());
    rig.up(stickFinger(kPatches[1]));
}

// --- step 5: the bandage ------------------------------------------------------------------------

TEST_F(Level4, TheBandageFadesInOverTheNailWhileInputWaits) {
    playUpTo(rig, 5);
    hold(kPato, kNail);
    ASSERT_TRUE(level->hitPending());
    EXPECT_EQ(rig.effects("Mask.mp3"), 1);
    // Placed over the nail, and one frame into its slide to the left.
    EXPECT_NEAR(rig.at("patoTool").x, 335, 2);
    EXPECT_NEAR(rig.at("patoTool").y, 740, 0.05);
    rig.wait(1.0);
    const eng::Vec2 mid = rig.at("patoTool");
    EXPECT_NEAR(mid.x, 245, 3);
    EXPECT_GT(opacity("nailPato"), 100);
    EXPECT_LT(opacity("nailPato"), 160);
    rig.back();
    rig.wait(0.1);
    EXPECT_EQ(rig.screen(), "Level_Screen_4");
    rig.up(kNail);
    rig.wait(1.0);
    EXPECT_FALSE(level->hitPending());
    EXPECT_EQ(opacity("nailPato"), 255);
    EXPECT_AT(rig, "patoTool", 5000, 5000);
    EXPECT_TRUE(level->listTick[4]->isVisible());
}

}  // namespace
