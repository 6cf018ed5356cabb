#include "levels/level1/Level_Screen_1.h"

#include <array>
#include <string>

#include "engine/action.h"

namespace {

// Chooser nodes wait below the screen and rise by this much.
constexpr float kChooserRise = 400.0f;

// One row a node, in creation order (later on top among equal z-orders).
// clang-format off
const SceneRow kScene[] = {
    {.name = "bgSprite", .image = "L1_bg.png", .at = {384, 512}},
    {.shared = SharedRows::Patient},
    {.name = "deskPanel", .image = "desk_pnl.png", .at = {384, 105.67f}},
    {.name = "footSprite", .image = "foot_character.png", .at = {384, 512}, .foot = true},
    {.name = "redDot1", .image = "L1_red_dot.png", .at = {290, 363}},
    {.name = "redDot2", .image = "L1_red_dot.png", .at = {225, 491}},
    {.name = "thorn1", .image = "L1_kata_01.png", .at = {300, 375}},
    {.name = "thorn2", .image = "L1_kata_02.png", .at = {215, 505}},
    {.name = "scratch1", .image = "L1_scratch_marks_01.png", .at = {315, 562}},
    {.name = "scratch2", .image = "L1_scratch_marks_02.png", .at = {175, 472}},
    {.name = "germ1", .image = "L1_jams_01.png", .at = {212, 571}},
    {.name = "germ2", .image = "L1_jams_02.png", .at = {278, 420}},
    {.name = "germ3", .image = "L1_jams_03.png", .at = {333, 330}},
    {.name = "germ4", .image = "L1_jams_01.png", .at = {348, 233}},
    {.name = "germ5", .image = "L1_jams_02.png", .at = {260, 215}},
    {.name = "germ6", .image = "L1_jams_03.png", .at = {211, 371}},
    {.name = "cut1", .image = "L1_cut_01.png", .at = {326, 461}},
    {.name = "cut2", .image = "L1_cut_01_01.png", .at = {257, 300}},
    // Each covers its scratch once applied.
    {.name = "bandage1", .image = "L1_bandage_01.png", .at = {315, 562}, .hidden = true},
    {.name = "bandage2", .image = "L1_bandage_01.png", .at = {175, 472}, .hidden = true},
    // Strips hang from their top edge, rolled up, and unroll downward over the cut.
    {.name = "pato1", .image = "L1_pato_01.png", .at = {323, 508}, .scale = {1, 0}, .anchor = {{0.5f, 1}}},
    {.name = "pato2", .image = "L1_pato_01.png", .at = {255, 358}, .scale = {1, 0}, .anchor = {{0.5f, 1}}},

    // Each tool: its desk icon, the tool in hand, and its hit marker beneath the background.
    {.name = "deskTweezers", .image = "L1_twezer_desk.png", .at = {65, 100}, .z = 3},
    {.name = "tweezersTool", .image = "L4_twezer_open.png", .at = {2000, 2000}},
    {.name = "tweezersTip", .image = "L1_red_dot.png", .at = {2000, 2000}, .z = -1},
    {.name = "deskBandage", .image = "L1_bandag_desk.png", .at = {211, 97}, .z = 3},
    {.name = "bandageTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "bandageTool", .image = "L1_bandag_desk.png", .at = {5000, 5000}, .z = 3},
    {.name = "deskGermRemover", .image = "L1_jams_remove.png", .at = {348, 100}, .z = 3},
    {.name = "germRemoverTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1, .scale = {3, 3}},
    {.name = "germRemoverTool", .image = "L1_jams_remove.png", .at = {2000, 2000}},
    {.name = "deskSoi", .image = "L1_soi_desk.png", .at = {517, 93}, .z = 3},
    {.name = "soiTool", .image = "L1_soi.png", .at = {5000, 5000}, .z = 3},
    {.name = "soiTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "deskPato", .image = kTape.deskImage, .at = kTape.deskPoint, .z = 3},
    {.name = "patoTool", .image = "L1_pato_01_01.png", .at = {2000, 2000}, .z = 3},
    {.name = "patoTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},

    // The bandage chooser, below the screen until a bandage is on.
    {.name = "chooserPanel", .image = "L1_bandage_bg.png", .at = {384, -250}, .z = 10},
    {.name = "bandageThumb1", .image = "L1_bandage_thumb_01.png", .at = {210, -195}, .z = 10},
    {.name = "bandageThumb2", .image = "L1_bandage_thumb_02.png", .at = {325, -195}, .z = 10},
    {.name = "bandageThumb3", .image = "L1_bandage_thumb_03.png", .at = {440, -195}, .z = 10},
    {.name = "bandageThumb4", .image = "L1_bandage_thumb_04.png", .at = {555, -195}, .z = 10},
    {.name = "bandageThumb5", .image = "L1_bandage_thumb_05.png", .at = {210, -310}, .z = 10},
    {.name = "bandageThumb6", .image = "L1_bandage_thumb_06.png", .at = {325, -310}, .z = 10},
    {.name = "bandageThumb7", .image = "L1_bandage_thumb_07.png", .at = {440, -310}, .z = 10},
    {.name = "bandageThumb8", .image = "L1_bandage_thumb_08.png", .at = {555, -310}, .z = 10},
    {.name = "chooserCloseButton", .image = "popup_close.png", .at = {640, -135}, .z = 10},
};
// clang-format on

const LevelTable kLevelOne{
    .toolListImage = "L1_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .blinks = true,
    .scene = kScene,
};

// Tweezers and germ remover work with their tip, 30 left of and 80 above the finger.
const eng::Vec2 kTipOffset{-30, 80};

// Asks for the range k to k and takes its single name, so "L1_bandage_%02d.png" with k = 3 gives
// "L1_bandage_03.png".
std::string numbered(const char* format, int k) {
    return LevelLayer::frameNames(format, k, k).front();
}

}  // namespace

Level_Screen_1::Level_Screen_1() : LevelScreen(kLevelOne) {
    // The same LEVEL1_FLAGS list declares the members in the header, so a flag added there is
    // exposed here without a second edit.
    exposeFlags({LEVEL1_FLAGS(LEVEL_FLAG_ENTRY)});
}

void Level_Screen_1::sceneBuilt() {
    setTools({
        {.step = 1,
         .deskIcon = deskTweezers,
         .heldTool = tweezersTool,
         .hitMarker = tweezersTip,
         .markerOffset = kTipOffset,
         .handPoint = {60, 250},
         .hintImage = "L1_hint_01.png",
         .moved = [this] { pullThorns(); },
         .released = [this] { tool_1_touch_end(); }},
        {.step = 2,
         .deskIcon = deskBandage,
         .heldTool = bandageTool,
         .hitMarker = bandageTip,
         .handPoint = {200, 250},
         .hintImage = "L1_hint_02.png",
         .moved = [this] { bandageScratches(); }},
        {.step = 3,
         .deskIcon = deskGermRemover,
         .heldTool = germRemoverTool,
         .hitMarker = germRemoverTip,
         .markerOffset = kTipOffset,
         .handPoint = {335, 250},
         .hintImage = "L1_hint_03.png",
         .moved = [this] { scrubGerms(); }},
        {.step = 4,
         .deskIcon = deskSoi,
         .heldTool = soiTool,
         .hitMarker = soiTip,
         .handPoint = {520, 250},
         .hintImage = "L1_hint_04.png",
         // The last sweep leaves the soi tool turned.
         .pickedUp = [this] { soiTool->setRotation(0); },
         .moved = [this] { workCuts(); },
         .released = [this] { tool_4_touch_end(); }},
        {.step = 5,
         .deskIcon = deskPato,
         .heldTool = patoTool,
         .hitMarker = patoTip,
         .handPoint = kTape.handPoint,
         .hintImage = "L1_hint_05.png",
         .moved = [this] { coverCuts(); },
         .released = [this] { tool_5_touch_end(); }},
    });
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_1::tool_1_touch_end() {
    // Stops the glide begun in method_1_pause, which would otherwise go on moving the parked tool,
    // and then undoes the closed image set there.
    tweezersTool->stopAllActions();
    tweezersTool->setTexture("L4_twezer_open.png");
    resetTool(1);
}

void Level_Screen_1::tool_4_touch_end() {
    // A sweep still running would pull the tool away from where resetTool puts it. The angle is
    // left alone, since the pickedUp callback sets it back to 0.
    soiTool->stopAllActions();
    resetTool(4);
}

void Level_Screen_1::tool_5_touch_end() {
    // Only the strip goes back; its marker is moved again before it is next tested.
    patoTool->stopAllActions();
    resetTool(5, false);
}

// --- step 1: thorns -----------------------------------------------------------------------------

void Level_Screen_1::pullThorns() {
    struct Thorn {
        eng::Sprite* thorn;
        eng::Sprite* dot;
        int* done;
    };
    for (const Thorn& t :
         {Thorn{thorn[0], redDot[0], &thorn1Done}, Thorn{thorn[1], redDot[1], &thorn2Done}}) {
        if (!tweezersTip->boundingBox().intersectsRect(t.thorn->boundingBox()))
            continue;
        playEffectIfMusic("Twizzer.mp3");
        expressionSprite->setTexture("ch_1_exp_05.png");
        *t.done = 1;
        t.thorn->setVisible(false);
        t.dot->setVisible(false);
        placeAt(t.thorn, {5500, 5500});
        method_1_pause();
        break;  // one thorn a pull, even where both lie under the tip
    }
}

void Level_Screen_1::method_1_pause() {
    timedHit(
        1.5f,
        [this] {
            tweezersTool->setTexture("L4_twezer_close.png");
            tweezersTool->runAction(eng::act::moveTo(1.5f, dp(800, 190)));
        },
        [this] { method_1_resume(0); });
}

// After the first thorn this does nothing, and step 1 stays open for the second.
void Level_Screen_1::method_1_resume(float) {
    if (thorn1Done == 1 && thorn2Done == 1)
        stepCompleted(1);
}

// --- step 2: scratches and the bandage chooser --------------------------------------------------

void Level_Screen_1::bandageScratches() {
    struct Scratch {
        eng::Sprite* scratch;
        eng::Sprite* bandage;
        int* bandaged;
        int number;
    };
    for (const Scratch& s : {Scratch{scratch[0], bandage[0], &scratch1Bandaged, 1},
                             Scratch{scratch[1], bandage[1], &scratch2Bandaged, 2}}) {
        if (!bandageTip->boundingBox().intersectsRect(s.scratch->boundingBox()))
            continue;
        playEffectIfMusic("Mask.mp3");
        lastBandagedScratch = s.number;
        *s.bandaged = 1;
        s.bandage->setVisible(true);
        // Parks the marker too, so the other scratch cannot be hit in the same pass.
        resetTool(2);
        scheduleOnce([this](float dt) { Bandage_Screen_Show(dt); }, 0.0f);
    }
}

void Level_Screen_1::moveChooser(float dy) {
    // `dy` above where its row put each node, below the screen.
    auto slide = [this, dy](eng::Node* n) {
        const eng::Vec2 hidden = rowPoint(n);
        n->runAction(eng::act::easeBackInOut(eng::act::moveTo(1.0f, dp(hidden.x, hidden.y + dy))));
    };
    slide(chooserPanel);
    for (eng::Sprite* t : bandageThumb) slide(t);
    slide(chooserCloseButton);
}

void Level_Screen_1::Bandage_Screen_Show(float) {
    // Cleared when the chooser opens, not when it closes: after both scratches are done the tool
    // list is up (inPlay 0) while this button still slides away, and a tap on it then must not
    // close the chooser a second time.
    chooserClosePending_ = false;
    // From here until Bandage_Screen_Out the HUD is disabled and inPlay is off; that method
    // reverses both.
    chooserUp_ = true;
    resumeInput();
    setHudEnabled(false);
    inPlay = false;
    moveChooser(kChooserRise);
}

void Level_Screen_1::panelTouchBegan() {
    if (chooserClosePending_ ||
        !touchBox(chooserCloseButton, {bandageThumb[0], bandageThumb[1], bandageThumb[2], bandageThumb[3],
                                       bandageThumb[4], bandageThumb[5], bandageThumb[6], bandageThumb[7]})
             .containsPoint(touchPoint))
        return;
    // One close per opening: a second tap while it is pending would check the step twice.
    chooserClosePending_ = true;
    pulse(chooserCloseButton, 0.9f);
    scheduleOnce([this](float dt) { Bandage_Screen_Out(dt); }, 0.3f);
    tool_sound();
}

void Level_Screen_1::panelTouchEnded() {
    // Only while the chooser is up: once it has closed on both scratches the tool list comes down
    // over thumbnails still sliding away, and those must not restyle the bandage any more.
    if (currentStep != 2 || !chooserUp_)
        return;
    const float s = uniformScale();
    for (int k = 1; k <= static_cast<int>(bandageThumb.size()); ++k) {
        eng::Sprite* t = bandageThumb[k - 1];
        if (!t->boundingBox().containsPoint(touchPoint))
            continue;
        pulse(t, 0.9f, s);
        const std::string image = numbered("L1_bandage_%02d.png", k);
        if (lastBandagedScratch == 1 || lastBandagedScratch == 2)
            bandage[lastBandagedScratch - 1]->setTexture(image);
    }
}

void Level_Screen_1::Bandage_Screen_Out(float) {
    chooserUp_ = false;
    resumeInput();
    setHudEnabled(true);
    // Must come before stepCompleted: the tool list that follows a finished step needs inPlay off,
    // and setting it afterwards would turn play back on beneath the list.
    inPlay = true;
    moveChooser(0.0f);
    if (scratch1Bandaged == 1 && scratch2Bandaged == 1)
        stepCompleted(2);
    else
        showHandAt({200, 250});
}

// --- step 3: germs ------------------------------------------------------------------------------

void Level_Screen_1::scrubGerms() {
    int* const done[] = {&germ1Done, &germ2Done, &germ3Done, &germ4Done, &germ5Done, &germ6Done};
    for (size_t g = 0; g < germ.size(); ++g) {
        if (!germRemoverTip->boundingBox().intersectsRect(germ[g]->boundingBox()))
            continue;
        if (rubSpot(germ[g], -3)) {
            ParticalCleanStars();
            *done[g] = 1;
            JUMS_COMPLETE();
        }
    }
}

void Level_Screen_1::JUMS_COMPLETE() {
    if (germ1Done == 1 && germ2Done == 1 && germ3Done == 1 && germ4Done == 1 && germ5Done == 1 &&
        germ6Done == 1) {
        resetTool(3);
        stepCompleted(3);
    }
}

// --- step 4: cuts worked with the soi tool ------------------------------------------------------

void Level_Screen_1::workCuts() {
    struct Cut {
        eng::Sprite* cut;
        int* stage;
        int number;
    };
    for (const Cut& c : {Cut{cut[0], &cut1Stage, 1}, Cut{cut[1], &cut2Stage, 2}}) {
        if (!soiTip->boundingBox().intersectsRect(c.cut->boundingBox()))
            continue;
        if (*c.stage != 0 && *c.stage != 1)
            continue;
        expressionSprite->setTexture("ch_1_exp_05.png");
        soiTarget = c.number;
        method_4_pause();
        break;
    }
}

void Level_Screen_1::method_4_pause() {
    timedHit(
        1.0f,
        [this] {
            playEffectIfMusic("towel touch.mp3");
            const eng::Vec2 from = soiTarget == 1 ? eng::Vec2{340, 483} : eng::Vec2{270, 320};
            const eng::Vec2 to = soiTarget == 1 ? eng::Vec2{300, 483} : eng::Vec2{230, 320};
            // Sweeps across the cut from right to left, turning from -45 to +45 degrees.
            placeAt(soiTool, from);
            // rotateBy adds to the current angle, so the start has to be set each time. From the
            // pick-up angle of 0 the sweep would end at 90 instead of 45.
            soiTool->setRotation(-45);
            soiTool->runAction(eng::act::spawn(eng::act::rotateBy(1.0f, 90), eng::act::moveTo(1.0f, dp(to))));
        },
        [this] { method_4_resume(0); });
}

void Level_Screen_1::method_4_resume(float) {
    eng::Sprite* worked = cut[soiTarget == 1 ? 0 : 1];
    int& stage = soiTarget == 1 ? cut1Stage : cut2Stage;
    if (stage == 0) {
        stage = 1;
        worked->setTexture("L1_cut_02.png");
    } else if (stage == 1) {
        stage = 2;
        worked->setTexture("L1_cut_03.png");
    }
    if (cut1Stage == 2 && cut2Stage == 2)
        stepCompleted(4);
}

// --- step 5: strips over the cuts ---------------------------------------------------------------

void Level_Screen_1::coverCuts() {
    struct Cut {
        eng::Sprite* cut;
        int* covered;
        int number;
    };
    for (const Cut& c : {Cut{cut[0], &cut1Covered, 1}, Cut{cut[1], &cut2Covered, 2}}) {
        if (!patoTip->boundingBox().intersectsRect(c.cut->boundingBox()))
            continue;
        patoTarget = c.number;
        *c.covered = 1;
        method_5_pause();
        break;
    }
}

void Level_Screen_1::method_5_pause() {
    timedHit(
        1.0f,
        [this] {
            playEffectIfMusic("Mask.mp3");
            eng::Sprite* strip = pato[patoTarget == 1 ? 0 : 1];
            const eng::Vec2 from = patoTarget == 1 ? eng::Vec2{324, 507} : eng::Vec2{260, 360};
            const eng::Vec2 to = patoTarget == 1 ? eng::Vec2{324, 400} : eng::Vec2{260, 230};
            placeAt(patoTool, from);
            strip->runAction(eng::act::scaleTo(1.0f, 1.0f, 1.0f));
            patoTool->runAction(eng::act::moveTo(1.0f, dp(to)));
        },
        [this] { method_5_resume(0); });
}

// With one cut still bare the hand points at the desk again, at the same spot as handPoint in the
// step 5 row.
void Level_Screen_1::method_5_resume(float) {
    if (cut1Covered == 1 && cut2Covered == 1)
        stepCompleted(5);
    else
        showHandAt({670, 250});
}
