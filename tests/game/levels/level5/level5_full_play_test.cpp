// Level 5 played start to finish from the level selection, through real drags at design points, for
// each patient and on a 3:4 and a 9:16 screen; it ends with level 6 open and saved.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "../level_rig.h"
#include "level5_play_script.h"
#include "levels/level5/Level_Screen_5.h"
#include "menus/Level_Screen.h"

namespace {

using levelrig::LevelRig;
using namespace level5;

// One run of the whole level. The name is both the test's suffix and its printed form, and patient
// is 1 or 2: the checks below take anything but 1 to mean patient 2.
struct PlayCase {
    const char* name;
    eng::Size frame;
    int patient;
};

// GoogleTest finds this by argument type and prints the case's name in failures, not the raw bytes
// of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class Level5FullPlay : public ::testing::TestWithParam<PlayCase> {};

// Tallies effects by file name from position `from` of the audio log, which keeps earlier calls
// too. A file that was not played has no entry, and a `from` at the end of the log gives an empty
// map.
std::map<std::string, int> effectsSince(const LevelRig& rig, size_t from) {
    std::map<std::string, int> n;
    const auto& calls = rig.audio().calls();
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].op == "effect")
            ++n[calls[i].file];
    return n;
}

// Counts the bursts attached to the layer at this moment, not those added by a step, so the caller
// subtracts a count taken before the strokes.
int starBursts(const LevelRig& rig) {
    int n = 0;
    for (const eng::Node* child : rig.layer<Level_Screen_5>()->children())
        if (child->name() == "starsEffect")
            ++n;
    return n;
}

// What each step must have left behind once its tool list is down, with the sounds it made (`heard`)
// and the star bursts it added.
void expectStepDone(LevelRig& rig, int step, const std::map<std::string, int>& heard, int bursts) {
    auto* l = rig.layer<Level_Screen_5>();
    // The map is const and lacks files that were not played, so a missing entry has to read as 0.
    const auto count = [&](const char* file) {
        auto it = heard.find(file);
        return it == heard.end() ? 0 : it->second;
    };
    // Every step ends with the tool on the desk and the hint away.
    EXPECT_EQ(l->activeTool, 0);
    EXPECT_FALSE(rig.find("hintSprite")->isVisible());
    switch (step) {
        case 1:
            // With flags of 0 or 1, a sum of 3 means that every spot is done.
            EXPECT_EQ(l->creamDone1 + l->creamDone2 + l->creamDone3, 3);
            EXPECT_EQ(l->creamSpotIndex, 3);
            for (int k = 1; k <= 3; ++k) {
                const std::string spot = "creamSpot" + std::to_string(k),
                                  blob = "creamBlob" + std::to_string(k);
                EXPECT_AT(rig, spot, 8000, 8000);
                EXPECT_EQ(rig.find(spot)->opacity(), 0) << spot;
                EXPECT_EQ(rig.find(blob)->opacity(), 0) << blob;
                EXPECT_FLOAT_EQ(rig.find(blob)->scaleX(), 1.0f) << blob;
            }
            EXPECT_EQ(count("Pimple Burst.mp3"), 3);
            EXPECT_TRUE(rig.find("deskCream")->isVisible());
            // The tool stays visible when put away. It is out of sight by position alone, at 5000,
            // while the desk and the targets lie within some hundreds of design points.
            EXPECT_TRUE(rig.find("creamTool")->isVisible());
            EXPECT_FLOAT_EQ(rig.find("creamTool")->rotation(), 0.0f);
            EXPECT_AT(rig, "creamTool", 5000, 5000);
            break;
        case 2:
            EXPECT_EQ(l->cottonDone1 + l->cottonDone2 + l->cottonDone3, 3);
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(rig.find("cottonDust" + std::to_string(k))->opacity(), 0) << k;
            EXPECT_TRUE(rig.find("deskCotton")->isVisible());
            EXPECT_AT(rig, "cottonTool", 5000, 5000);
            break;
        case 3:
            EXPECT_EQ(l->waterDone1 + l->waterDone2 + l->waterDone3, 3);
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(rig.find("waterSpot" + std::to_string(k))->opacity(), 0) << k;
            EXPECT_TRUE(rig.find("deskTissueBox")->isVisible());
            EXPECT_AT(rig, "tissueTool", 5000, 5000);
            break;
        case 4:
            EXPECT_EQ(l->insectDone1 + l->insectDone2 + l->insectDone3 + l->insectDone4, 4);
            for (int k = 1; k <= 4; ++k) {
                const std::string insect = "insect" + std::to_string(k);
                EXPECT_FALSE(rig.find(insect)->isVisible()) << insect;
                EXPECT_AT(rig, insect, 5500, 5500);
            }
            EXPECT_EQ(count("Twizzer.mp3"), 4);
            EXPECT_EQ(rig.sprite("tweezersTool")->imageName(), "L5_twezer_desk.png");
            EXPECT_TRUE(rig.find("deskTweezers")->isVisible());
            break;
        case 5:
            EXPECT_EQ(l->fireDone1 + l->fireDone2 + l->fireDone3, 3);
            // Unlike creamSpotIndex, which ends at the number of spots, this ends at 1 after three
            // flames. The script puts them out in the order 3, 2, 1.
            EXPECT_EQ(l->fireIndex, 1);
            for (int k = 1; k <= 3; ++k) {
                const std::string flame = "greenFire" + std::to_string(k);
                EXPECT_AT(rig, flame, 8000, 8000);
                EXPECT_FLOAT_EQ(rig.find(flame)->scaleX(), 0.0f) << flame;
            }
            EXPECT_TRUE(rig.find("deskSpray")->isVisible());
            EXPECT_AT(rig, "sprayTool", 5000, 5000);
            EXPECT_AT(rig, "sprayParticles", 5000, 5000);
            EXPECT_FALSE(l->showerSound.on);
            break;
    }
    // The spray's hiss never outlives the spray; it is the only loop of the level.
    EXPECT_TRUE(rig.audio().activeLoops().empty());
    EXPECT_EQ(count("Shower.mp3"), step == 5 ? 3 : 0);
    // One burst a finished spot in the rubbing steps, and one for every step.
    const int wantBursts = (step == 2 || step == 3) ? 4 : 1;
    // Step 2 has three dirt spots, so 3 + 1 = 4 bursts; step 4 has four insects but expects just
    // 1. Complete.mp3 must sound as often as bursts appear.
    EXPECT_EQ(bursts, wantBursts);
    EXPECT_EQ(count("Complete.mp3"), wantBursts);

    // The list is down with a tick for every step so far, and the heads-up buttons are off.
    levelrig::expectListDown(rig, l, step, 5);
}

TEST_P(Level5FullPlay, FromTheLevelSelectionToLevelSixOpen) {
    const PlayCase& c = GetParam();
    LevelRig rig(c.frame);
    // Level 5 open for both patients, as a player who has got this far has it.
    {
        // The saved keys and the values in memory are set together so that they agree before the
        // level selection is built.
        eng::Store* store = rig.director().store();
        ASSERT_NE(store, nullptr);
        store->setInt("CH1_UNLOCK_5_KEY", 1);
        store->setInt("CH2_UNLOCK_5_KEY", 1);
        ASSERT_TRUE(store->flush());
        rig.state().CH1_UNLOCK_5 = rig.state().CH2_UNLOCK_5 = 1;
    }

    rig.toLevelSelection(c.patient);
    ASSERT_EQ(rig.screen(), "Level_Screen");
    ASSERT_EQ(rig.state().CHAR_CHOOSE, c.patient);
    // Level 6 must still look locked here, or the unlock checked at the end would prove nothing
    // about this play.
    EXPECT_EQ(rig.sprite("levelButton6")->imageName(), "levelscreen_level_off_6.png");
    rig.tap(kLevelButton5);
    rig.wait(0.7);
    ASSERT_EQ(rig.screen(), "Level_Screen_5");
    // Borrowed from the running scene, so it may be used only while level 5 is up; its last use
    // comes before the completion check.
    auto* level = rig.layer<Level_Screen_5>();
    EXPECT_EQ(rig.sprite("patientSprite")->imageName(), c.patient == 1 ? "ch_1.png" : "ch_2.png");
    EXPECT_AT(rig, "expressionSprite", c.patient == 1 ? 577.68f : 565.70f,
              c.patient == 1 ? 640.79f : 685.71f);
    // Each axis has its own factor: 1080x1920 is about 1.41 times as wide as 768x1024 but 1.88
    // times as tall.
    EXPECT_FLOAT_EQ(rig.find("footSprite")->scaleX(), rig.sx());
    EXPECT_FLOAT_EQ(rig.find("footSprite")->scaleY(), rig.sy());

    // Indexed by the step just finished, which is the zero-based place of the next tool: after
    // step 1, hands[1] is (200, 250), near the x of the cotton at 211. Step 5 has no next tool, so
    // an empty point is passed rather than reading past the end.
    const eng::Vec2 hands[] = {{60, 250}, {200, 250}, {335, 250}, {520, 250}, {670, 250}};
    for (const StepScript& s : playScript()) {
        SCOPED_TRACE(s.name);
        // Stops the test at once if the level is at another step, since the strokes that follow
        // fit this step alone.
        ASSERT_EQ(level->currentStep, s.step);
        EXPECT_EQ(rig.sprite("hintSprite")->imageName(), "L5_hint_0" + std::to_string(s.step) + ".png");
        // Both baselines must be taken before the first stroke; taken later, they would miss
        // sounds and bursts that belong to this step.
        const size_t from = rig.audio().calls().size();
        const int burstsBefore = starBursts(rig);
        for (const auto& stroke : s.strokes) perform(rig, stroke);
        // Has to run before the list is closed, because it expects the list to be down.
        expectStepDone(rig, s.step, effectsSince(rig, from), starBursts(rig) - burstsBefore);

        levelrig::closeListAfter(rig, level, s.step, 5, s.step < 5 ? hands[s.step] : eng::Vec2{});
    }

    // One past the last of the five steps.
    EXPECT_EQ(level->currentStep, 6);
    levelrig::expectCompletionUnlocks(rig, c.patient, 6);
    EXPECT_AT(rig, "charMarker", 492, 850);
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

// Two patients on two screens make four cases. Their names must be unique and hold only letters,
// digits and underscores to serve as test suffixes.
INSTANTIATE_TEST_SUITE_P(Screens, Level5FullPlay,
                         ::testing::Values(PlayCase{"Patient1_3x4", {768, 1024}, 1},
                                           PlayCase{"Patient2_3x4", {768, 1024}, 2},
                                           PlayCase{"Patient1_9x16", {1080, 1920}, 1},
                                           PlayCase{"Patient2_9x16", {1080, 1920}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
