// Level 2's mechanics that a careless build gets wrong (other steps' tools and misses are checked
// for every level in desk_rules_test.cpp): the painting count, the pauses of the timed hits, leaving during
// one, the scissors taken away while they still spread, the swab's lagging target, and steps that must not
// complete twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level2_play.h"

namespace {

using namespace level2;

class Level2 : public ::testing::Test {
protected:
    void SetUp() override { start(rig); }
    Level_Screen_2* l() { return level(rig); }
    LevelRig rig;
};

// Where no target of any step lies: the toes' side of the sole, clear of the cut and its overlay.
const eng::Vec2 kEmptySkin{560, 300};

// Everything a step's touch could change, to compare before and after.
struct Snapshot {
    int step, active, soi, pato, placed1, placed2, overlay, effects;
    std::string cut;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snap(LevelRig& rig) {
    Level_Screen_2* l = level(rig);
    return {l->currentStep,
            l->activeTool,
            l->soiPassCount,
            l->patoCount,
            l->scissors1Placed,
            l->scissors2Placed,
            l->teachOverlay->opacity(),
            rig.allEffects(),
            l->legCut->imageName()};
}

TEST_F(Level2, TheOverlayCompletesOnTheStrokeThatReaches255) {
    playSteps(rig, 1, 1);
    // A long drag beside the overlay paints nothing.
    rig.down(kDesk[2]);
    for (int k = 0; k < 600; ++k) {
        rig.move({k % 2 ? 620.0f : 640.0f, 300});
        rig.frame();
    }
    rig.up({620, 300});
    EXPECT_EQ(l()->teachOverlay->opacity(), 0);

    // Painting stops and resumes where it was.
    paint(rig, 100);
    EXPECT_EQ(l()->teachOverlay->opacity(), 100);
    paint(rig, 154);
    EXPECT_EQ(l()->teachOverlay->opacity(), 254);
    EXPECT_FALSE(l()->listTick[1]->isVisible());
    EXPECT_EQ(rig.effects("Complete.mp3"), 1);

    // The 255th stroke ends the step at once, the finger still down; later moves do nothing.
    rig.down(kDesk[2]);
    rig.frame();
    rig.move({395, 440});
    EXPECT_EQ(l()->teachOverlay->opacity(), 255);
    EXPECT_TRUE(l()->listTick[1]->isVisible());
    EXPECT_EQ(l()->activeTool, 0);
    EXPECT_AT(rig, "germRemoverTool", 5000, 5000);
    EXPECT_TRUE(rig.find("deskGermRemover")->isVisible());
    for (int k = 0; k < 20; ++k) rig.move({425, 480});
    rig.up({425, 480});
    // Picked up again before the list comes: refused, the step is done.
    rig.drag({kDesk[2], {395, 440}, {425, 480}});
    EXPECT_EQ(rig.effects("Complete.mp3"), 2);
    EXPECT_EQ(l()->teachOverlay->opacity(), 255);
    rig.wait(1.2);
    EXPECT_FALSE(l()->inPlay);
    EXPECT_EQ(l()->currentStep, 2);
}

// The timed hits of every step, with what to do to reach each one.
struct TimedHit {
    int step;
    int pass;
};
const TimedHit kTimedHits[] = {{1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}};

TEST_F(Level2, InputPausesDuringEveryTimedHitWhileTheHeadsUpButtonsWork) {
    for (const TimedHit& h : kTimedHits) {
        playSteps(rig, l()->currentStep, h.step - 1);
        SCOPED_TRACE("step " + std::to_string(h.step));
        ASSERT_TRUE(dragToHit(rig, kDesk[h.step], pathTo(h.step, h.pass)));
        const int held = l()->activeTool;
        const Snapshot during = snap(rig);

        // The back key and touches on the layer are not heard...
        rig.back();
        EXPECT_FALSE(rig.director().isFading());
        rig.drag({kDesk[h.step], {480, 200}, kEmptySkin});
        EXPECT_EQ(snap(rig), during);
        EXPECT_EQ(l()->activeTool, held);
        // ...while the settings button opens the pop-up, which a touch on the leg cannot fold.
        rig.tap(kSettings);
        EXPECT_FALSE(l()->settingsClosed);
        rig.tap({400, 400});
        EXPECT_FALSE(l()->settingsClosed);
        rig.tap(kSettings);
        EXPECT_TRUE(l()->settingsClosed);
        EXPECT_TRUE(l()->hitPending());

        rig.wait(hitSeconds(h.step));
        EXPECT_FALSE(l()->hitPending());
        EXPECT_EQ(l()->activeTool, 0);
        if (h.step == 8 || h.step == 9) {
            playSteps(rig, h.step, h.step);  // the three passes left
        } else {
            rig.wait(1.2);
            closeList(rig);
        }
    }
    EXPECT_EQ(l()->currentStep, 10);
    rig.back();
    rig.wait(0.7);
    EXPECT_EQ(rig.screen(), "Level_Screen");
}

TEST(Level2Leaving, DuringATimedHitLeavesNoPendingCall) {
    struct Case {
        int step;
        eng::Vec2 button;
        const char* screen;
    };
    // Step 5 also has the spreading still to come when it is left.
    for (const Case& c : {Case{1, kHome, "HelloWorld"}, Case{1, kRestart, "Level_Screen_2"},
                          Case{5, kHome, "HelloWorld"}, Case{5, kRestart, "Level_Screen_2"}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " to " + c.screen);
        LevelRig r;
        start(r);
        playSteps(r, 1, c.step - 1);
        ASSERT_TRUE(dragToHit(r, kDesk[c.step], pathTo(c.step)));
        const int stars = r.effects("Complete.mp3");
        r.tap(kSettings);
        r.wait(0.55);
        r.tap(c.button);
        r.wait(0.7);
        ASSERT_EQ(r.screen(), c.screen);
        // Well past the hit's end: nothing of the old level runs on.
        r.wait(4.0);
        EXPECT_EQ(r.effects("Complete.mp3"), stars);
        if (Level_Screen_2* fresh = level(r)) {
            EXPECT_EQ(fresh->currentStep, 1);
            EXPECT_TRUE(fresh->inPlay);
            EXPECT_FALSE(fresh->hitPending());
            EXPECT_FALSE(fresh->listTick[0]->isVisible());
            EXPECT_AT(r, "toolListPanel", 384, 1536);
            EXPECT_AT(r, "xrayPlate", 2000, 2000);
            EXPECT_FLOAT_EQ(fresh->legCut->scaleX(), 0);
        }
    }
}

TEST_F(Level2, ScissorsTakenOffTheLegStayAwayWhenTheListIsClosedAtOnce) {
    playSteps(rig, 1, 4);
    ASSERT_TRUE(dragToHit(rig, kDesk[5], pathTo(5)));
    // The list's close button as soon as it is under the finger, while the pairs still spread.
    const eng::Vec2 close = {kListClose.x * rig.sx(), kListClose.y * rig.sy()};
    for (int f = 0; f < 240 && !(!l()->inPlay && l()->listCloseButton->boundingBox().containsPoint(close));
         ++f)
        rig.frame();
    rig.tap(kListClose);
    size_t spreading = 0;
    for (int f = 0; f < 60 && l()->currentStep == 5; ++f) {
        spreading = rig.find("scissors1Tool")->numberOfRunningActions() +
                    rig.find("scissors2Tool")->numberOfRunningActions();
        rig.frame();
    }
    ASSERT_EQ(l()->currentStep, 6);
    ASSERT_GT(spreading, 0u) << "the spreading was over before the view changed; nothing to show";
    for (const char* n : {"scissors1Tool", "scissors2Tool"}) {
        EXPECT_AT(rig, n, 5500, 5500);
        EXPECT_EQ(rig.find(n)->numberOfRunningActions(), 0u) << n;
    }
    rig.wait(2.0);
    EXPECT_AT(rig, "scissors1Tool", 5500, 5500);
    EXPECT_AT(rig, "scissors2Tool", 5500, 5500);
    // The cut, hidden, still finished opening.
    EXPECT_FLOAT_EQ(l()->legCut->scaleX(), rig.sx());
}

TEST_F(Level2, EachSwabPassIsHitWhereThePassBeforeLeftTheTarget) {
    playSteps(rig, 1, 7);
    ASSERT_EQ(l()->currentStep, 8);
    // (finger point, hit?) per try, in order: the target lags one cut behind, and the fourth
    // pass's own point is never where a pass is hit.
    const std::pair<eng::Vec2, bool> tries[] = {{{375, 575}, true}, {{375, 575}, true},  {{375, 575}, false},
                                                {{375, 540}, true}, {{375, 480}, false}, {{375, 500}, true}};
    int passes = 0;
    for (const auto& [at, hits] : tries) {
        SCOPED_TRACE("pass " + std::to_string(passes + 1) + " at y " + std::to_string(int(at.y)));
        // In from the left at the point's height, so the way there crosses no other target point.
        const bool hit = dragToHit(rig, kDesk[8], {{at.x - 75, at.y}, at});
        EXPECT_EQ(hit, hits);
        if (hit) {
            rig.wait(1.05);
            ++passes;
        }
        EXPECT_EQ(l()->soiPassCount, passes);
    }
    EXPECT_EQ(l()->legCut->imageName(), "L2_lag_cut_05.png");
}

// The frame a timed hit ends in: the step may be complete, and its list not yet called.
void untilHitEnds(LevelRig& rig) {
    for (int f = 0; f < 200 && level(rig)->hitPending(); ++f) rig.frame();
}

TEST_F(Level2, NoStepCompletesTwiceNorCountsPastItsEnd) {
    // The last hit of each timed step, then its tool picked up again and taken to its target in the
    // one frame before the list is called.
    for (int step : {1, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE("step " + std::to_string(step));
        playSteps(rig, l()->currentStep, step - 1);
        const int passes = step == 8 || step == 9 ? 4 : 1;
        for (int p = 0; p < passes - 1; ++p) {
            dragToHit(rig, kDesk[step], pathTo(step, p));
            rig.wait(hitSeconds(step) + 0.05);
        }
        const int stars = rig.effects("Complete.mp3");
        ASSERT_TRUE(dragToHit(rig, kDesk[step], pathTo(step, passes - 1)));
        untilHitEnds(rig);
        ASSERT_TRUE(l()->inPlay) << "the list came in the same frame; no gap to try";
        EXPECT_EQ(rig.effects("Complete.mp3"), stars + 1);
        const Snapshot done = snap(rig);
        EXPECT_FALSE(dragToHit(rig, kDesk[step], pathTo(step, passes - 1)));
        EXPECT_EQ(snap(rig), done);
        EXPECT_EQ(l()->activeTool, 0);
        rig.wait(hitSeconds(step) + 0.1);
        EXPECT_EQ(rig.effects("Complete.mp3"), stars + 1);
        EXPECT_EQ(snap(rig), done);
        EXPECT_EQ(l()->soiPassCount, step >= 8 ? 4 : 0);
        EXPECT_EQ(l()->patoCount, step >= 9 ? 4 : 0);
        rig.wait(1.2);
        EXPECT_FALSE(l()->inPlay);
        closeList(rig);
        EXPECT_EQ(l()->currentStep, step + 1);
        if (step == 1)
            playSteps(rig, 2, 2);
    }
    EXPECT_EQ(l()->currentStep, 10);
}

}  // namespace
