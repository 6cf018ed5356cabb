// Two rules every level keeps, checked once over every level's desk and bare skin: a desk tool of
// another step does nothing, even dragged over the level's targets; and the step's own tool dragged
// where no target lies goes back to the desk, changing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/registry.h"
#include "level1/level1_play_script.h"
#include "level2/level2_play.h"
#include "level3/level3_play_script.h"
#include "level4/level4_play.h"
#include "level5/level5_play_script.h"
#include "level_rig.h"
#include "levels/level3/Level_Screen_3.h"

namespace {

using levelrig::LevelRig;

// Level `level` freshly opened and played up to the start of `step`.
LevelLayer* reach(LevelRig& rig, int level, int step) {
    rig.run(makeLevelScene(level, rig.director(), rig.state()));
    switch (level) {
        case 1:
            level1::playUpTo(rig, step);
            break;
        case 2:
            level2::playSteps(rig, 1, step - 1);
            break;
        case 3:
            level3::playUpTo(rig, step);
            break;
        case 4:
            level4::playUpTo(rig, step);
            break;
        case 5:
            level5::playUpTo(rig, step);
            break;
        default:
            break;  // level 6: only its first step, the magnifier
    }
    return rig.layer<LevelLayer>();
}

eng::Vec2 deskPoint(LevelRig& rig, const LevelTool& t) {
    return rig.toDesign(t.deskIcon->position());
}

bool onScreen(eng::Vec2 p) {
    return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024;
}

std::string caseName(int level, int step) {
    return "Level" + std::to_string(level) + "Step" + std::to_string(step);
}

// --- another step's desk tool -------------------------------------------------------------------

struct OtherToolCase {
    int level, step;
    std::vector<eng::Vec2> targets;  // where the level's targets are hit, dragged over from the desk
    int rubMoves = 0;
    std::vector<eng::Vec2> bareDesk;  // desk points where a later tool will stand, bare now
};

const std::vector<OtherToolCase>& otherToolCases() {
    using namespace level3;
    static const std::vector<OtherToolCase> cases = [] {
        const std::vector<eng::Vec2> leg2 = {{390, 545}, {417, 538}, {380, 440}, {348, 445},
                                             {345, 523}, {375, 575}, {375, 630}, {235, 560}};
        const std::vector<eng::Vec2> foot3 = {needleFinger(pimplePoint(1)), fanFinger(kPuffs[0]), kSoreArea,
                                              mistFinger(kDust)};
        const std::vector<eng::Vec2> foot4 = {level4::padFinger(level4::kScratches[0]),
                                              level4::hammerFinger(level4::kIce)};
        using level5::fingerFor;
        const std::vector<eng::Vec2> foot5 = {fingerFor(level5::kCreamSpots[0], level5::kCreamTip),
                                              fingerFor(level5::kInsects[1], level5::kTweezersTip),
                                              fingerFor(level5::kWater[2], level5::kTissueTip),
                                              fingerFor(level5::kFlames[2], level5::kSprayTip)};
        return std::vector<OtherToolCase>{
            {1, 1, {level1::kCut1, level1::kScratch1}},
            {2, 1, leg2},
            {2, 4, leg2},
            {2, 6, leg2},
            {2, 7, leg2},
            {2, 8, leg2},
            {2, 9, leg2},
            {3, 1, foot3},
            // After its step: the shower once the dust is gone.
            {3, 4, foot3},
            {4, 1, foot4, 20},
            {5, 1, foot5, 3},
            {5, 5, foot5, 3},
            // Before the zoom the other tools wait off the desk, beside the wide magnifier.
            {6, 0, {}, 0, {{80, 100}, {150, 100}, {685, 110}}},
        };
    }();
    return cases;
}

class OtherStepsTool : public ::testing::TestWithParam<OtherToolCase> {};

TEST_P(OtherStepsTool, DoesNothingEvenOverTheTargets) {
    const OtherToolCase& c = GetParam();
    LevelRig rig;
    LevelLayer* level = reach(rig, c.level, c.step);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->currentStep, c.step);
    ASSERT_TRUE(level->inPlay);
    ASSERT_TRUE(rig.find("handPointer")->isVisible());
    const LevelTool* mine = level->tool(c.step);
    ASSERT_NE(mine, nullptr);

    std::vector<const LevelTool*> others;
    for (int s = 0; s <= level->lastStep(); ++s)
        if (const LevelTool* t = level->tool(s);
            t && s != c.step && t->deskIcon->isVisible() && onScreen(deskPoint(rig, *t)) &&
            !mine->deskIcon->boundingBox().containsPoint(t->deskIcon->position()))
            others.push_back(t);
    EXPECT_EQ(others.empty(), c.targets.empty()) << "the desk of this step holds other tools or not";

    const LevelSnapshot state = level->levelSnapshot();
    const levelrig::SceneLook before = levelrig::sceneLook(level);
    for (const LevelTool* t : others) {
        const eng::Vec2 desk = deskPoint(rig, *t);
        SCOPED_TRACE(t->deskIcon->name());
        const levelrig::Sounds from(rig);
        std::vector<eng::Vec2> path = {desk};
        path.insert(path.end(), c.targets.begin(), c.targets.end());
        rig.drag(path, 12, c.rubMoves);
        EXPECT_EQ(level->activeTool, 0);
        EXPECT_TRUE(rig.find("handPointer")->isVisible());
        EXPECT_FALSE(rig.find("hintSprite")->isVisible());
        EXPECT_TRUE(t->deskIcon->isVisible());
        EXPECT_AT(rig, t->deskIcon->name(), desk.x, desk.y);
        EXPECT_EQ(from.calls("effect"), 0);
        EXPECT_TRUE(level->inPlay);
    }
    for (eng::Vec2 p : c.bareDesk) {
        rig.tap(p);
        rig.drag({p, {600, 500}});
        EXPECT_EQ(level->activeTool, 0) << p.x << ", " << p.y;
    }
    // Nor does anything follow later.
    rig.wait(2.5);
    EXPECT_EQ(level->currentStep, c.step);
    EXPECT_TRUE(level->inPlay);
    EXPECT_EQ(level->levelSnapshot().flags, state.flags);
    if (c.step >= 1) {
        EXPECT_FALSE(level->listTick[static_cast<size_t>(c.step) - 1]->isVisible());
    }
    levelrig::expectSameLook(before, levelrig::sceneLook(level));
    EXPECT_TRUE(rig.audio().activeLoops().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OtherStepsTool, ::testing::ValuesIn(otherToolCases()),
                         [](const auto& info) { return caseName(info.param.level, info.param.step); });

// --- a miss -------------------------------------------------------------------------------------

struct MissCase {
    int level, step;
    std::vector<eng::Vec2> path;  // from the step's desk tool, clear of every target
    int rubMoves = 0;
    int movesPerLeg = 12;
    // A node the step's move places, and where the miss leaves it.
    const char* placed = nullptr;
    eng::Vec2 placedAt;
    std::function<void(LevelLayer*)> also;  // what else the level keeps as it was
};

const std::vector<MissCase>& missCases() {
    using namespace level3;
    static const std::vector<MissCase> cases = [] {
        std::vector<MissCase> v;
        // Straight from the desk to the skin beside the foot's injuries, in one move.
        for (int step = 1; step <= 5; ++step) v.push_back({1, step, {{560, 420}}, 0, 1});
        // Over the toes' side of the sole, clear of the cut and its overlay.
        for (int step = 1; step <= 9; ++step) v.push_back({2, step, {{480, 200}, {560, 300}}});
        // The strip's drag hint stays where the last move put it.
        v.back().placed = "dragHintHand";
        v.back().placedAt = {260, 638};
        auto notWaiting = [](LevelLayer* l) {
            EXPECT_FALSE(dynamic_cast<Level_Screen_3*>(l)->injectionWaiting());
        };
        v.push_back({3, 1, {{700, 150}, mistFinger({510, 450})}, 20, 12, nullptr, {}, notWaiting});
        // The hub's box reaches 10 either side: 15 beside a puff (rubbing 4 either way) is a miss.
        v.push_back({3,
                     2,
                     {{600, 213}, fanFinger({kPuffs[1].x + 15, kPuffs[1].y})},
                     20,
                     12,
                     nullptr,
                     {},
                     notWaiting});
        v.push_back({3, 3, {{600, 450}}, 20, 12, nullptr, {}, notWaiting});
        v.push_back({3, 4, {needleFinger({520, 420})}, 20, 12, nullptr, {}, notWaiting});
        v.push_back({3, 5, {nozzleFinger({520, 420})}, 20, 12, nullptr, {}, notWaiting});
        // The hammer over the leg and the desk; the hot air around the dust, though the foot is there.
        v.push_back({4, 1, {{600, 300}, {500, 500}, {150, 450}}});
        v.push_back({4, 3, {{720, 100}, {720, 620}, {270, 620}}, 30});
        for (int step = 1; step <= 5; ++step)
            v.push_back({5, step, {level5::kSkin, {level5::kSkin.x + 20, level5::kSkin.y}}, 0, 1});
        v.push_back({6, 0, {{600, 500}, {150, 600}}, 0, 12, nullptr, {}, [](LevelLayer* l) {
                         EXPECT_EQ(l->pendingCalls(), 0u);
                     }});
        return v;
    }();
    return cases;
}

class StepsToolMissing : public ::testing::TestWithParam<MissCase> {};

TEST_P(StepsToolMissing, GoesBackToTheDeskChangingNothing) {
    const MissCase& c = GetParam();
    LevelRig rig;
    LevelLayer* level = reach(rig, c.level, c.step);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->currentStep, c.step);
    const LevelTool* t = level->tool(c.step);
    ASSERT_NE(t, nullptr);

    std::vector<const eng::Node*> own = {t->deskIcon, t->heldTool, t->hitMarker};
    for (const ToolFollower& f : t->followers) own.push_back(f.node);
    if (c.placed)
        own.push_back(rig.find(c.placed));
    const LevelSnapshot state = level->levelSnapshot();
    const levelrig::SceneLook before = levelrig::sceneLook(level, own);
    const std::string heldImage = t->heldTool ? t->heldTool->displayName() : std::string();
    const levelrig::Sounds from(rig);

    std::vector<eng::Vec2> path = {deskPoint(rig, *t)};
    path.insert(path.end(), c.path.begin(), c.path.end());
    rig.drag(path, c.movesPerLeg, c.rubMoves);

    EXPECT_EQ(level->activeTool, 0);
    EXPECT_TRUE(t->deskIcon->isVisible());
    EXPECT_FALSE(rig.find("hintSprite")->isVisible());
    // The hand, hidden at the pick-up, stays hidden.
    EXPECT_FALSE(rig.find("handPointer")->isVisible());
    if (t->heldTool) {
        EXPECT_AT(rig, t->heldTool->name(), 5000, 5000);
        EXPECT_FLOAT_EQ(t->heldTool->rotation(), 0);
        EXPECT_EQ(t->heldTool->displayName(), heldImage);
    }
    if (c.placed)
        EXPECT_AT(rig, c.placed, c.placedAt.x, c.placedAt.y);
    EXPECT_EQ(from.started(""), 1);  // the pick-up's tap only
    EXPECT_TRUE(rig.audio().activeLoops().empty());

    rig.wait(2.5);
    EXPECT_EQ(level->currentStep, c.step);
    EXPECT_TRUE(level->inPlay);
    EXPECT_FALSE(level->hitPending());
    EXPECT_FALSE(level->stepDone(c.step));
    EXPECT_EQ(level->levelSnapshot().flags, state.flags);
    if (c.step >= 1) {
        EXPECT_FALSE(level->listTick[static_cast<size_t>(c.step) - 1]->isVisible());
    }
    levelrig::expectSameLook(before, levelrig::sceneLook(level, own));
    if (c.also)
        c.also(level);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StepsToolMissing, ::testing::ValuesIn(missCases()),
                         [](const auto& info) { return caseName(info.param.level, info.param.step); });

}  // namespace
