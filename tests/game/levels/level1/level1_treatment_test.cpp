// Level 1's steps and the mechanics a player can trip over: dropping tools, touches during
// animations, leaving mid-animation, the chooser, germs, cuts, strips and completion. Other steps'
// tools and misses are checked for every level in desk_rules_test.cpp.
#include <gtest/gtest.h>

#include "../level_rig.h"
#include "level1_play_script.h"
#include "levels/level1/Level_Screen_1.h"
#include "menus/Level_Screen.h"

namespace {

using levelrig::LevelRig;
using namespace level1;

// Drives a running level 1 through finger strokes at design points and checks flags, pictures,
// sounds and positions after each. The fixture builds a fresh scene for every test, and playUpTo
// then plays the earlier steps for real, so their sounds are already in the rig's totals. Much of
// the checking concerns time: a hit sets its flag at once, then an animation runs with the level's
// touch listeners paused, and the tick, the list or the chooser follows. The waits between strokes
// are therefore part of each test, and a stroke sent too early is ignored.
class Level1 : public ::testing::Test {
protected:
    void SetUp() override {
        rig.run(Level_Screen_1::createScene(rig.director(), rig.state()));
        level = rig.layer<Level_Screen_1>();
        // A fatal failure here makes gtest skip the test body, so the tests can use level without
        // checking it.
        ASSERT_NE(level, nullptr);
    }
    LevelRig rig;
    // Points into the scene built in SetUp. After a change of scene, fetch the layer again through
    // rig.layer, as Level1Leave does.
    Level_Screen_1* level = nullptr;
};

// --- shared tool handling -----------------------------------------------------------------------

TEST_F(Level1, ADroppedToolReturnsToTheDeskWithTheHintHidden) {
    rig.down(kTweezers);
    EXPECT_EQ(level->activeTool, 1);
    EXPECT_TRUE(rig.find("hintSprite")->isVisible());
    EXPECT_FALSE(rig.find("handPointer")->isVisible());
    EXPECT_EQ(rig.find("tweezersTool")->localZOrder(), 50);
    EXPECT_EQ(rig.effects("Tap_Sound.mp3"), 1);
    // The desk icon stays until the first move.
    EXPECT_TRUE(rig.find("deskTweezers")->isVisible());
    rig.move({560, 420});
    EXPECT_FALSE(rig.find("deskTweezers")->isVisible());
    EXPECT_AT(rig, "tweezersTool", 560, 420);
    // The tip is 30 left of and 80 above the finger: (560, 420) gives (530, 500). That is far from
    // both thorns, so letting go here counts as a miss.
    EXPECT_AT(rig, "tweezersTip", 530, 500);
    rig.up({560, 420});

    EXPECT_EQ(level->activeTool, 0);
    EXPECT_TRUE(rig.find("deskTweezers")->isVisible());
    EXPECT_FALSE(rig.find("hintSprite")->isVisible());
    EXPECT_FALSE(rig.find("handPointer")->isVisible());
    // Tool and tip are parked off the screen, and the desk icon stands in for them until the next
    // pick-up.
    EXPECT_AT(rig, "tweezersTool", 5000, 5000);
    EXPECT_AT(rig, "tweezersTip", 5000, 5000);
    EXPECT_EQ(level->thorn1Done + level->thorn2Done, 0);
}

// The thorn counts from the moment the tip touches it, and the flight of the tweezers comes
// afterwards. During that flight the level's own listeners, touches and the back key alike, are
// paused, while the heads-up menu keeps working.
TEST_F(Level1, TouchesAndTheBackKeyWaitWhileTheTweezersFlyOffButTheMenuAnswers) {
    rig.drag({kTweezers, tipFinger(kThorn1)});
    EXPECT_EQ(level->thorn1Done, 1);
    EXPECT_EQ(rig.effects("Twizzer.mp3"), 1);
    EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_05.png");
    EXPECT_EQ(rig.sprite("tweezersTool")->imageName(), "L4_twezer_close.png");
    EXPECT_TRUE(level->listenersPaused());

    // Counts only sounds made after this point, unlike rig.effects, which also includes the
    // pick-up and the thorn above.
    const levelrig::Sounds from(rig);
    rig.back();
    rig.down(kTweezers);
    rig.up(kTweezers);
    EXPECT_EQ(rig.screen(), "Level_Screen_1");
    EXPECT_EQ(from.calls("effect", ""), 0);
    EXPECT_FALSE(rig.find("deskTweezers")->isVisible());  // still flying, not back on the desk

    rig.tap(kSettings);
    EXPECT_FALSE(level->settingsClosed);

    rig.wait(0.6);  // on its way off the right edge
    // The finger stopped at x = 330, so after 0.6 s the tool must be beyond 430 but not yet past
    // 800: moving right and still in flight.
    EXPECT_GT(rig.at("tweezersTool").x, tipFinger(kThorn1).x + 100);
    EXPECT_LT(rig.at("tweezersTool").x, 800);
    // 1.5 s after the hit in all, enough for the flight to end and the listeners to resume.
    rig.wait(0.9);
    EXPECT_FALSE(level->listenersPaused());
    EXPECT_TRUE(rig.find("deskTweezers")->isVisible());
    EXPECT_EQ(rig.sprite("tweezersTool")->imageName(), "L4_twezer_open.png");
    EXPECT_AT(rig, "tweezersTool", 5000, 5000);
    EXPECT_FALSE(rig.find("handPointer")->isVisible());  // stays hidden after the first thorn
    EXPECT_FALSE(rig.find("listTick1")->isVisible());

    // The back key works again now. One thorn of a whole level must leave level 2 locked.
    rig.back();
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.state().CH1_UNLOCK_2, 0);
}

// A heads-up button that leaves the level, where it sits once the pop-up is unfolded, and the
// scene class it should lead to.
struct LeaveCase {
    const char* name;
    eng::Vec2 button;
    const char* screen;
};

// Level1 is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base. SetUp is inherited.
class Level1Leave : public Level1, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Level1Leave, LeavingDuringAnAnimationDropsItsPendingResume) {
    rig.drag({kTweezers, tipFinger(kThorn1)});
    // The first thorn's animation must finish, or the second pick-up would meet paused listeners.
    rig.wait(1.7);
    rig.drag({kTweezers, tipFinger(kThorn2)});  // its resume would finish the step
    ASSERT_EQ(level->thorn2Done, 1);
    rig.tap(kSettings);
    // Home and Restart answer only once the pop-up is open, so it is given time to unfold.
    rig.wait(0.6);
    const levelrig::Sounds from(rig);
    rig.tap(GetParam().button);
    // Longer than the 2.8 s playScript allows for the second thorn up to its list, so a resume
    // that outlived the scene would have had time to play Complete.mp3.
    rig.wait(3.0);
    EXPECT_EQ(rig.screen(), GetParam().screen);
    // No outgoing scene is left, so the transition has ended too.
    EXPECT_EQ(rig.director().outgoingScene(), nullptr);
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 0);
    EXPECT_EQ(from.calls("effect", "Tap_Sound.mp3"), 1);
    // Concerns the Restart case, where a new level 1 is running: it must start from step 1 and
    // show no trace of the thorns pulled before.
    if (auto* fresh = rig.layer<Level_Screen_1>()) {
        EXPECT_EQ(fresh->currentStep, 1);
        EXPECT_EQ(fresh->thorn1Done, 0);
        EXPECT_TRUE(rig.find("thorn1")->isVisible());
        EXPECT_FALSE(rig.director().isPaused());
    }
    // Leaving midway writes nothing to the store.
    EXPECT_EQ(rig.storeText(), "");
}

INSTANTIATE_TEST_SUITE_P(Buttons, Level1Leave,
                         ::testing::Values(LeaveCase{"Home", kHome, "HelloWorld"},
                                           LeaveCase{"Restart", kRestart, "Level_Screen_1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level1, AnOpenPopUpFoldsOnATreatmentTouchThatStillPicksUpTheTool) {
    rig.tap(kSettings);
    rig.wait(0.6);
    ASSERT_FALSE(level->settingsClosed);
    ASSERT_TRUE(level->homeButton->isEnabled());

    rig.down(kTweezers);
    // The state flips on the touch itself: the flag is set and the other three buttons are off
    // before the fold has moved them, so none can be hit on the way.
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_EQ(level->settingsButton->tag(), 1001);
    for (auto* b : {level->homeButton, level->musicButton, level->restartButton})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(level->activeTool, 1);
    rig.move(tipFinger(kThorn1));
    // The same touch goes on to treat the thorn, so folding the pop-up does not use it up.
    EXPECT_EQ(level->thorn1Done, 1);
    rig.up(tipFinger(kThorn1));
    rig.wait(0.6);
    // Home has its own place at y = 712 when unfolded; 812 is the settings button's height, so the
    // fold is complete.
    const eng::Vec2 home = level->hudMenu->convertToWorldSpace(level->homeButton->position());
    EXPECT_NEAR(home.y, 812, 0.01);
}

// --- the step list ------------------------------------------------------------------------------

TEST_F(Level1, TheToolListAnswersOnlyItsCloseButtonAndClosesOnce) {
    const auto script = playScript();
    for (const auto& stroke : script[0].strokes) perform(rig, stroke);
    // Both thorns are out, which ends play until the list is closed.
    ASSERT_FALSE(level->inPlay);
    const levelrig::Sounds from(rig);
    rig.tap({384, 512});              // on the list, away from its close button
    rig.drag({kBandage, kScratch1});  // the next tool, below the list
    rig.tap(kSettings);               // the heads-up buttons are off
    rig.wait(0.5);
    EXPECT_FALSE(level->inPlay);
    EXPECT_EQ(level->currentStep, 1);
    EXPECT_EQ(level->scratch1Bandaged, 0);
    EXPECT_TRUE(level->settingsClosed);
    EXPECT_EQ(from.calls("effect", ""), 0);

    // A quick second tap while it is closing does not skip a step.
    rig.tap(kListClose);
    rig.tap(kListClose);
    rig.wait(1.5);
    EXPECT_EQ(level->currentStep, 2);
    EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L1_hint_02.png");
    // The second tap makes no sound either, so it was not taken at all.
    EXPECT_EQ(from.calls("effect", "Tap_Sound.mp3"), 1);
}

// --- step 1 -------------------------------------------------------------------------------------

TEST_F(Level1, EachThornNeedsItsOwnPickUp) {
    // One unbroken touch passes over both thorns. The first hit pauses the listeners, so the
    // second thorn is untouched until a new pick-up after the animation.
    rig.down(kTweezers);
    rig.move(tipFinger(kThorn1));
    rig.move(tipFinger(kThorn2));  // listeners are paused: the same touch goes no further
    rig.up(tipFinger(kThorn2));
    EXPECT_EQ(level->thorn1Done, 1);
    EXPECT_EQ(level->thorn2Done, 0);
    EXPECT_TRUE(rig.find("thorn2")->isVisible());
    rig.wait(1.6);
    rig.drag({kTweezers, tipFinger(kThorn2)});
    EXPECT_EQ(level->thorn2Done, 1);
    // The order at the end of a step: tick and Complete.mp3 come within 1.6 s of the last hit, and
    // the list has come to rest 1.1 s later, inside the 2.8 s the play script waits.
    rig.wait(1.6);
    EXPECT_TRUE(rig.find("listTick1")->isVisible());
    EXPECT_EQ(rig.effects("Complete.mp3"), 1);
    rig.wait(1.1);
    EXPECT_AT(rig, "toolListPanel", 384, 512);
}

// --- step 2 and the chooser ---------------------------------------------------------------------

TEST_F(Level1, ChoosingADesignRestylesTheBandageJustApplied) {
    playUpTo(rig, 2);
    rig.drag({kBandage, kScratch1});
    EXPECT_EQ(rig.effects("Mask.mp3"), 1);
    // Remembers which bandage the chooser restyles, as the thumbnails are the same for both
    // scratches.
    EXPECT_EQ(level->lastBandagedScratch, 1);
    EXPECT_TRUE(rig.find("bandage1")->isVisible());
    // Design 1 is worn until another is picked.
    EXPECT_EQ(rig.sprite("bandage1")->imageName(), "L1_bandage_01.png");
    rig.wait(1.2);
    EXPECT_AT(rig, "chooserPanel", 384, 150);
    // Thumbnail 8 is the last of the lower row: (8 - 1) % 4 = 3 gives x = 555, and a number above
    // 4 gives y = 90, matching thumbPoint.
    EXPECT_AT(rig, "bandageThumb8", 555, 90);
    EXPECT_AT(rig, "chooserCloseButton", 640, 265);
    // While the chooser is up the level is out of play and the heads-up buttons are off, as with
    // the tool list.
    EXPECT_FALSE(level->inPlay);
    EXPECT_FALSE(level->settingsButton->isEnabled());

    // Selection happens where the touch ends, not where it began.
    rig.drag({thumbPoint(2), {384, 600}});
    EXPECT_EQ(rig.sprite("bandage1")->imageName(), "L1_bandage_01.png");
    // The reverse of the stroke above: it begins away from the thumbnails and ends on 6, so 6 is
    // chosen.
    rig.drag({{384, 600}, thumbPoint(6)});
    EXPECT_EQ(rig.sprite("bandage1")->imageName(), "L1_bandage_06.png");
    rig.down(thumbPoint(7));
    EXPECT_EQ(rig.sprite("bandage1")->imageName(), "L1_bandage_06.png");
    rig.up(thumbPoint(7));
    EXPECT_EQ(rig.sprite("bandage1")->imageName(), "L1_bandage_07.png");
    rig.wait(0.5);
    const float uniform = (rig.sx() + rig.sy()) / 2;
    // Half a second after the touch the thumbnail stands at its normal scale again.
    EXPECT_FLOAT_EQ(rig.find("bandageThumb7")->scaleX(), uniform);
    EXPECT_EQ(rig.effects("Mask.mp3"), 1);  // choosing is silent

    rig.tap(kChooserClose);
    rig.wait(1.5);
    EXPECT_TRUE(level->inPlay);
    EXPECT_AT(rig, "chooserPanel", 384, -250);
    // Scratch 2 is still bare, so closing the chooser returns to the same step with the hand back
    // over the bandage.
    EXPECT_EQ(level->currentStep, 2);
    EXPECT_TRUE(rig.find("handPointer")->isVisible());
    EXPECT_NEAR(rig.at("handPointer").x, 200, 0.05);
}

TEST_F(Level1, BandagingTheSameScratchTwiceDoesNotEndTheStep) {
    playUpTo(rig, 2);
    // The step ends when both scratches are covered, not after two applications, so a second
    // bandage on scratch 1 must leave it open.
    for (int round = 0; round < 2; ++round) {
        rig.drag({kBandage, kScratch1});
        rig.wait(1.2);
        rig.tap(kChooserClose);  // closing without choosing keeps the design
        rig.wait(1.5);
    }
    EXPECT_EQ(rig.effects("Mask.mp3"), 2);
    EXPECT_EQ(rig.sprite("bandage1")->imageName(), "L1_bandage_01.png");
    EXPECT_EQ(level->scratch2Bandaged, 0);
    EXPECT_TRUE(level->inPlay);
    EXPECT_FALSE(rig.find("listTick2")->isVisible());
    EXPECT_TRUE(rig.find("handPointer")->isVisible());

    rig.drag({kBandage, kScratch2});
    rig.wait(1.2);
    rig.tap(thumbPoint(4));
    rig.tap(kChooserClose);
    rig.tap(kChooserClose);  // a second tap while closing changes nothing
    rig.wait(1.6);
    EXPECT_EQ(rig.sprite("bandage2")->imageName(), "L1_bandage_04.png");
    EXPECT_TRUE(rig.find("listTick2")->isVisible());
    // rig.effects counts from the start of the test, so the sound from step 1, played by playUpTo,
    // is included.
    EXPECT_EQ(rig.effects("Complete.mp3"), 2);  // step 1, step 2
    EXPECT_AT(rig, "toolListPanel", 384, 512);
}

TEST_F(Level1, TheChooserCloseButtonSlidingAwayUnderTheToolListIsSpent) {
    playUpTo(rig, 2);
    rig.drag({kBandage, kScratch1});
    rig.wait(1.2);
    rig.tap(kChooserClose);
    rig.wait(1.5);
    rig.drag({kBandage, kScratch2});
    rig.wait(1.2);
    rig.tap(kChooserClose);
    // The chooser has closed and the tool list is on its way, while the close button is still
    // near its shown place.
    rig.wait(0.35);
    // With both scratches covered, closing the chooser leads straight to the tool list, so play
    // does not resume in between.
    ASSERT_FALSE(level->inPlay);
    // Guards the test itself: if the button had already slid away, the tap below would hit nothing
    // and prove nothing. The design point is scaled to screen pixels to match the bounding box.
    ASSERT_TRUE(rig.find("chooserCloseButton")
                    ->boundingBox()
                    .containsPoint({kChooserClose.x * rig.sx(), kChooserClose.y * rig.sy()}));
    const levelrig::Sounds from(rig);
    rig.tap(kChooserClose);
    // Nor does a thumbnail still under the finger restyle the bandage of a chooser already closed.
    ASSERT_TRUE(rig.find("bandageThumb6")
                    ->boundingBox()
                    .containsPoint({thumbPoint(6).x * rig.sx(), thumbPoint(6).y * rig.sy()}));
    rig.tap(thumbPoint(6));
    // No design was picked for scratch 2, so it must still wear design 1.
    EXPECT_EQ(rig.sprite("bandage2")->imageName(), "L1_bandage_01.png");
    rig.wait(0.5);
    EXPECT_EQ(from.calls("effect", ""), 0);
    EXPECT_FALSE(level->inPlay);
    EXPECT_FALSE(level->settingsButton->isEnabled());
    rig.wait(1.0);
    // The whole chooser slides down by 400: the button from 265 to -135, the panel from 150 to
    // -250.
    EXPECT_AT(rig, "chooserCloseButton", 640, -135);
    EXPECT_AT(rig, "toolListPanel", 384, 512);

    rig.tap(kListClose);
    rig.wait(1.5);
    // The ignored taps did not disturb the list: closing it leads on to step 3, and not beyond.
    EXPECT_EQ(level->currentStep, 3);
    EXPECT_TRUE(level->inPlay);
}

// --- step 3 -------------------------------------------------------------------------------------

TEST_F(Level1, AGermFadesByThreePerMoveAndKeepsItsOpacityAcrossDrags) {
    playUpTo(rig, 3);
    const levelrig::Sounds from(rig);
    auto* germ1 = rig.find("germ1");
    // One jump onto the germ, then rubbing: every move over it takes 3.
    rig.drag({kGermRemover, tipFinger(kGerms[0])}, 1, 39);
    // One move onto the germ and 39 rubs make 40 moves: 255 - 120 = 135.
    EXPECT_EQ(germ1->opacity(), 255 - 3 * 40);
    // Fading depends on moves and not on time, so a pause with no tool in hand changes nothing.
    rig.wait(0.5);
    EXPECT_EQ(germ1->opacity(), 255 - 3 * 40);
    rig.drag({kGermRemover, tipFinger(kGerms[0])}, 1, 43);  // 84 moves in all
    // 84 moves take 252 and leave 3, so the germ is barely there but not yet done; the flag waits
    // for 0.
    EXPECT_EQ(germ1->opacity(), 3);
    EXPECT_EQ(level->germ1Done, 0);
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 0);
    rig.drag({kGermRemover, tipFinger(kGerms[0])}, 1, 3);  // the 85th clears it; more do nothing
    EXPECT_EQ(germ1->opacity(), 0);
    EXPECT_EQ(level->germ1Done, 1);
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 1);
    // Scrubbing itself is silent: only the pick-ups and the germ's stars are heard.
    EXPECT_EQ(from.calls("effect", ""),
              from.calls("effect", "Tap_Sound.mp3") + from.calls("effect", "Complete.mp3"));
    // One pick-up for each of the three drags.
    EXPECT_EQ(from.calls("effect", "Tap_Sound.mp3"), 3);
}

TEST_F(Level1, TheLastGermBringsTwoStarBurstsAtOnce) {
    playUpTo(rig, 3);
    std::vector<eng::Vec2> firstFive = {kGermRemover};
    for (int g = 0; g < 5; ++g) firstFive.push_back(tipFinger(kGerms[g]));
    // 90 rubs at each point is more than the 85 a germ needs, so a single drag clears all five.
    rig.drag(firstFive, 12, 90);
    ASSERT_EQ(level->germ1Done + level->germ2Done + level->germ3Done + level->germ4Done + level->germ5Done,
              5);
    // Germ 6 must still be there, or the loop below would have nothing to rub.
    ASSERT_EQ(level->germ6Done, 0);
    rig.wait(0.2);

    auto countStars = [&] {
        int n = 0;
        for (auto* c : level->children())
            if (c->name() == "starsEffect")
                ++n;
        return n;
    };
    // Stars from the earlier germs may still be on the layer, so the check is on the increase.
    const int starsBefore = countStars();
    const levelrig::Sounds from(rig);
    rig.down(kGermRemover);
    const eng::Vec2 finger = tipFinger(kGerms[5]);
    int moves = 0;
    // The limit of 200 ends the loop if the germ never clears; the count is checked afterwards.
    while (level->germ6Done == 0 && moves < 200) {
        // Swings 3 points to either side, so each move changes the position while the tip stays on
        // the germ.
        rig.move({finger.x + (moves % 2 ? 3.0f : -3.0f), finger.y});
        ++moves;
    }
    // 255 / 3 = 85, the same rate as in the test above.
    EXPECT_EQ(moves, 85);
    EXPECT_EQ(from.calls("effect", "Complete.mp3"), 2);
    EXPECT_EQ(countStars(), starsBefore + 2);
    // The finger is still down here, so the later release has no tool to drop.
    EXPECT_EQ(level->activeTool, 0);  // the tool went back by itself
    EXPECT_TRUE(rig.find("listTick3")->isVisible());
    rig.up(finger);
    rig.wait(1.1);
    EXPECT_AT(rig, "toolListPanel", 384, 512);
}

// --- step 4 -------------------------------------------------------------------------------------

TEST_F(Level1, EachCutTakesTwoPassesAndAThirdDoesNothing) {
    playUpTo(rig, 4);
    rig.down(kSoi);
    rig.move(kCut1);
    // Names the cut being treated: 1 for the first.
    EXPECT_EQ(level->soiTarget, 1);
    EXPECT_EQ(rig.effects("towel touch.mp3"), 1);
    EXPECT_EQ(rig.sprite("expressionSprite")->imageName(), "ch_1_exp_05.png");
    // On contact the tool leaves the finger and jumps to the start of its sweep, 14 right of and
    // 22 above the cut's point, tilted by -45.
    EXPECT_AT(rig, "soiTool", 340, 483);
    EXPECT_FLOAT_EQ(rig.find("soiTool")->rotation(), -45);
    rig.up(kCut1);
    rig.wait(0.5);
    EXPECT_NEAR(rig.find("soiTool")->rotation(), 0, 2);  // half way through the sweep
    EXPECT_NEAR(rig.at("soiTool").x, 320, 1);
    rig.wait(0.6);
    // The stage rises only when the sweep has ended, and the picture runs one ahead of it: stage 1
    // shows cut_02, stage 2 shows cut_03.
    EXPECT_EQ(level->cut1Stage, 1);
    EXPECT_EQ(rig.sprite("cut1")->imageName(), "L1_cut_02.png");
    EXPECT_AT(rig, "soiTool", 5000, 5000);

    rig.down(kSoi);
    // The sweep leaves the tool turned, so without the reset the next pick-up would start askew.
    EXPECT_FLOAT_EQ(rig.find("soiTool")->rotation(), 0);  // reset at pick-up
    rig.move(kCut1);
    rig.up(kCut1);
    rig.wait(1.1);
    EXPECT_EQ(level->cut1Stage, 2);
    EXPECT_EQ(rig.sprite("cut1")->imageName(), "L1_cut_03.png");

    // Third pass: no sound, no animation, the tool stays in the hand.
    const levelrig::Sounds from(rig);
    rig.down(kSoi);
    rig.move(kCut1);
    rig.move({kCut1.x + 2, kCut1.y});
    // Stage 2 is the last, so the cut no longer takes the tool: it stays active as tool 4 and
    // follows the finger, with the listeners still running.
    EXPECT_EQ(level->activeTool, 4);
    EXPECT_FALSE(level->listenersPaused());
    EXPECT_AT(rig, "soiTool", kCut1.x + 2, kCut1.y);
    EXPECT_EQ(from.calls("effect", "towel touch.mp3"), 0);
    rig.up(kCut1);
    EXPECT_EQ(level->cut1Stage, 2);
    // Cut 2 has had no pass, so the step stays open.
    EXPECT_FALSE(rig.find("listTick4")->isVisible());
}

// --- step 5 and completion ----------------------------------------------------------------------

TEST_F(Level1, CoveringACutTwiceReplaysTheStripAndStillNeedsTheOther) {
    playUpTo(rig, 5);
    rig.down(kPato);
    rig.move(kCut1);
    // Set on contact, before the strip has grown to full size.
    EXPECT_EQ(level->cut1Covered, 1);
    EXPECT_EQ(level->patoTarget, 1);
    EXPECT_AT(rig, "patoTool", 324, 507);
    rig.up(kCut1);
    rig.wait(1.1);
    // The strip has reached full size on both axes when its animation ends.
    EXPECT_FLOAT_EQ(rig.find("pato1")->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(rig.find("pato1")->scaleY(), 1.0f);
    EXPECT_AT(rig, "patoTool", 5000, 5000);
    EXPECT_TRUE(rig.find("handPointer")->isVisible());
    // The hand returns to this step's own tool, since cut 2 is still bare.
    EXPECT_NEAR(rig.at("handPointer").x, 670, 0.05);

    rig.drag({kPato, kCut1});
    EXPECT_EQ(rig.effects("Mask.mp3"), 4);  // two bandages, two strips
    rig.wait(1.1);
    // The cover is a flag and not a count, so two strips on cut 1 do not end the step.
    EXPECT_FALSE(rig.find("listTick5")->isVisible());
    EXPECT_EQ(level->currentStep, 5);

    rig.drag({kPato, kCut2});
    // Covers the strip's animation, the tick and the list's slide; the earlier 1.1 s was enough
    // for the strip alone.
    rig.wait(2.2);
    EXPECT_TRUE(rig.find("listTick5")->isVisible());
    EXPECT_AT(rig, "toolListPanel", 384, 512);
}

TEST_F(Level1, TheBackKeyAfterCompletionLeavesWithoutUnlocking) {
    // Plays all five steps, which leaves the level finished and waiting for the complete button.
    playUpTo(rig, 6);
    ASSERT_EQ(level->currentStep, 6);
    rig.down({384, 600});  // nothing but the button answers now
    rig.up({384, 600});
    EXPECT_EQ(rig.screen(), "Level_Screen_1");
    rig.back();
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    // Finishing the steps is not enough: pressing the complete button is what unlocks and saves,
    // and the back key goes round it.
    EXPECT_EQ(rig.state().CH1_UNLOCK_2, 0);
    EXPECT_EQ(rig.storeText(), "");
}

TEST_F(Level1, CompletingWithNoPatientChosenStoresNothingButStillLeaves) {
    playUpTo(rig, 6);
    // Cleared only after the play, so the choice is read when the button is pressed. Building the
    // scene treats 0 as patient 1, but completion does not: neither patient gets level 2.
    rig.state().CHAR_CHOOSE = 0;
    rig.tap(kCompleteButton);
    rig.wait(0.6);
    EXPECT_EQ(rig.screen(), "Level_Screen");
    EXPECT_EQ(rig.state().CH1_UNLOCK_2 + rig.state().CH2_UNLOCK_2, 0);
    EXPECT_EQ(rig.storeText(), "");
}

}  // namespace
