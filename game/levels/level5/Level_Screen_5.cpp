/*
 * Runs a treatment scene in five steps: cream on spots, dirt rubbed off, water wiped away, insects
 * picked off and flames sprayed out. sceneBuilt ties each tool's drag to a handler that tests the
 * tool's hit marker against that step's targets. In steps 1, 4 and 5 the handler marks one target
 * done, a _pause method starts a timed hit, and a _resume method checks whether the step is
 * finished. Steps 2 and 3 share rubSpots, which works as the tool moves and needs no timed hit.
 * The done flags and one-based index members link handlers to later callbacks, so no target is
 * taken while a hit is pending.
 */
#include "levels/level5/Level_Screen_5.h"

#include <array>

#include "engine/action.h"

namespace {

// One row a node, in creation order (later on top among equal z-orders).
// clang-format off
const SceneRow kScene[] = {
    {.name = "bgSprite", .image = "L1_bg.png", .at = {384, 512}},
    {.shared = SharedRows::Patient},
    {.name = "deskPanel", .image = "desk_pnl.png", .at = {384, 105.67f}},
    {.name = "footSprite", .image = "foot_character.png", .at = {384, 512}, .foot = true},
    {.name = "creamSpot1", .image = "L5_cream_dust.png", .at = {268, 580}},
    {.name = "creamSpot2", .image = "L5_cream_dust.png", .at = {230, 407}},
    {.name = "creamSpot3", .image = "L5_cream_dust.png", .at = {327, 278}},
    // There from the start, unseen until step 1 grows them.
    {.name = "creamBlob1", .image = "L5_cream.png", .at = {268, 580}, .scale = {0, 0}},
    {.name = "creamBlob2", .image = "L5_cream.png", .at = {230, 407}, .scale = {0, 0}},
    {.name = "creamBlob3", .image = "L5_cream.png", .at = {327, 278}, .scale = {0, 0}},
    {.name = "cottonDust1", .image = "L5_cotton_dust_01.png", .at = {295, 358}},
    {.name = "cottonDust2", .image = "L5_cotton_dust_02.png", .at = {263, 257}},
    {.name = "cottonDust3", .image = "L5_cotton_dust_03.png", .at = {350, 220}},
    {.name = "waterSpot1", .image = "L5_water_01.png", .at = {178, 488}},
    {.name = "waterSpot2", .image = "L5_water_02.png", .at = {311, 536}},
    {.name = "waterSpot3", .image = "L5_water_03.png", .at = {305, 450}},
    {.name = "insect1", .image = "kida_01.png", .at = {212, 555}},
    {.name = "insect2", .image = "L5_kida_01_01.png", .at = {253, 461}},
    {.name = "insect3", .image = "kida_01.png", .at = {228, 337}},
    {.name = "insect4", .image = "L5_kida_01_01.png", .at = {160, 441}},
    // A flame has no size: it is hit when its point lies in the spray tip's box.
    {.name = "greenFire1", .image = "Green_Fire_Part.plist", .at = {153, 535}},
    {.name = "greenFire2", .image = "Green_Fire_Part.plist", .at = {208, 590}},
    {.name = "greenFire3", .image = "Green_Fire_Part.plist", .at = {308, 605}},

    // Each tool: its desk icon, the tool in hand, and its hit marker beneath the background.
    {.name = "deskCream", .image = "L2_cream_desk_01.png", .at = {80, 100}, .z = 3},
    {.name = "creamTool", .image = "L2_cream_desk_01.png", .at = {2000, 2000}},
    {.name = "creamTip", .image = "L1_red_dot.png", .at = {2000, 2000}, .z = -1},
    {.name = "deskCotton", .image = "L5_twezzer_cotton.png", .at = {211, 97}, .z = 3},
    {.name = "cottonTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1, .scale = {2, 2}},
    {.name = "cottonTool", .image = "L5_twezzer_cotton.png", .at = {5000, 5000}, .z = 3},
    {.name = "deskTissueBox", .image = "L5_tissue_box_desk.png", .at = {395, 100}, .z = 3},
    {.name = "tissueTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1, .scale = {3, 3}},
    {.name = "tissueTool", .image = "L5_tissue.png", .at = {2000, 2000}},
    {.name = "deskTweezers", .image = "L5_twezer_desk.png", .at = {550, 95}, .z = 3},
    {.name = "tweezersTool", .image = "L5_twezer_desk.png", .at = {5000, 5000}, .z = 3},
    {.name = "tweezersTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "deskSpray", .image = "L5_spray_desk.png", .at = {686, 100}, .z = 3},
    {.name = "sprayTool", .image = "L5_spray_01.png", .at = {2000, 2000}, .z = 3},
    {.name = "sprayTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1, .scale = {3, 3}},
    {.name = "sprayParticles", .image = "Sprey_Small_Part.plist", .at = {5000, 5000}},
};
// clang-format on

const LevelTable kLevelFive{
    .toolListImage = "L5_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .blinks = true,
    .scene = kScene,
};

// Finished cream spots and flames go here, caught insects to (5500, 5500).
const eng::Vec2 kGone{8000, 8000};
const eng::Vec2 kInsectGone{5500, 5500};

// Where the tube is laid on each spot to squeeze the cream out.
const std::array<eng::Vec2, 3> kTubeAtSpot = {{{360, 595}, {321, 420}, {418, 295}}};

}  // namespace

// The entries come from the LEVEL5_FLAGS list, so a flag added there is exposed without a second
// edit here.
Level_Screen_5::Level_Screen_5() : LevelScreen(kLevelFive) {
    exposeFlags({LEVEL5_FLAGS(LEVEL_FLAG_ENTRY)});
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_5::sceneBuilt() {
    // Hisses for the life of the level, parked or in hand.
    sprayTool->runAction(
        eng::act::repeatForever(eng::act::animate(frameNames("L5_spray_0%d.png", 1, 2), 0.2f)));
    // Steps 1, 4 and 5 have a released callback because their work changes something that must be
    // undone: the tube's angle and visibility, the tweezers' texture, the spray sound. Steps 2 and
    // 3 change nothing of the kind, and their completion checks call resetTool themselves.
    setTools({
        {.step = 1,
         .deskIcon = deskCream,
         .heldTool = creamTool,
         .hitMarker = creamTip,
         .markerOffset = {-30, 90},
         .handPoint = {60, 250},
         .hintImage = "L5_hint_01.png",
         .moved = [this] { creamSpots(); },
         .released = [this] { tool_1_touch_end(); }},
        {.step = 2,
         .deskIcon = deskCotton,
         .heldTool = cottonTool,
         .hitMarker = cottonTip,
         .markerOffset = {-30, 70},
         .handPoint = {200, 250},
         .hintImage = "L5_hint_02.png",
         .moved = [this] { rubDirt(); }},
        {.step = 3,
         .deskIcon = deskTissueBox,
         .heldTool = tissueTool,
         .hitMarker = tissueTip,
         .markerOffset = {-30, 80},
         .handPoint = {335, 250},
         .hintImage = "L5_hint_03.png",
         // The tissue is pulled from the box, which stays on the desk.
         .hideDeskIconOnDrag = false,
         .moved = [this] { wipeWater(); }},
        {.step = 4,
         .deskIcon = deskTweezers,
         .heldTool = tweezersTool,
         .hitMarker = tweezersTip,
         .markerOffset = {-30, 70},
         .handPoint = {520, 250},
         .hintImage = "L5_hint_04.png",
         .pickedUp = [this] { tweezersTool->setRotation(0); },
         .moved = [this] { pickInsects(); },
         .released = [this] { tool_4_touch_end(); }},
        // The can rides as a follower so that parking it keeps its animation running.
        {.step = 5,
         .deskIcon = deskSpray,
         .hitMarker = sprayTip,
         .markerOffset = {-50, 173},
         .handPoint = {670, 250},
         .hintImage = "L5_hint_05.png",
         .followers = {{.node = sprayTool, .offset = {0, 100}, .zOrder = 50, .keepActions = true},
                       {.node = sprayParticles, .offset = {-40, 173}, .zOrder = 0}},
         .moved = [this] { sprayFlames(); },
         .released = [this] { tool_5_touch_end(); }},
    });
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_5::tool_1_touch_end() {
    // Stopped before the angle is cleared: a rotateBy still running would go on turning the tube
    // away from 0.
    creamTool->stopAllActions();
    // method_1_action hides the tube halfway through a squeeze, so it has to be shown again here.
    creamTool->setVisible(true);
    creamTool->setRotation(0);
    resetTool(1);
}

void Level_Screen_5::tool_4_touch_end() {
    // pickInsects swaps in a picture of the tweezers holding an insect; this brings back the empty
    // pair for the next catch.
    tweezersTool->setTexture("L5_twezer_desk.png");
    resetTool(4);
}

void Level_Screen_5::tool_5_touch_end() {
    // sprayFlames starts this loop on a drag move whether or not a flame is hit, so letting go of
    // the can is what ends it.
    loopStop(showerSound);
    resetTool(5);
}

// --- step 1: cream ------------------------------------------------------------------------------

void Level_Screen_5::creamSpots() {
    const std::array<int*, 3> done = {&creamDone1, &creamDone2, &creamDone3};
    for (int k = 1; k <= 3; ++k) {
        // A spot stays in place while its squeeze plays, so the flag, not the position, tells that
        // it has already been taken.
        if (*done[k - 1] == 1 || !creamTip->boundingBox().intersectsRect(creamSpot[k - 1]->boundingBox()))
            continue;
        // One spot a squeeze: the tube can only be laid on one, even where the tip touches two.
        if (hitPending())
            break;
        expressionSprite->setTexture("ch_1_exp_04.png");
        // Kept in a member because the squeeze's later callbacks read it, and it must not change
        // until method_1_resume has run. It counts from 1: for k = 2 they use creamBlob[1],
        // creamSpot[1] and the tube position {321, 420}.
        creamSpotIndex = k;
        *done[k - 1] = 1;
        method_1_pause();
        break;
    }
}

void Level_Screen_5::method_1_pause() {
    // The times inside add up to the 2.0 s given here. For the first second the blob grows while
    // the tube turns from -50 to -60 and back, 0.5 s each way; then method_1_action starts fades
    // that last 1.0 s. Lengthen one part and the total has to follow, or method_1_resume cuts the
    // fade short.
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Pimple Burst.mp3");
            // rotateBy is relative, so a turn left running would add itself to the angle set
            // below.
            creamTool->stopAllActions();
            placeAt(creamTool, kTubeAtSpot[creamSpotIndex - 1]);
            creamTool->setRotation(-50);
            creamTool->runAction(
                eng::act::sequence(eng::act::rotateBy(0.5f, -10), eng::act::rotateBy(0.5f, 10)));
            creamBlob[creamSpotIndex - 1]->runAction(eng::act::scaleTo(1.0f, 1.0f));
            scheduleOnce([this](float dt) { method_1_action(dt); }, 1.0f);
        },
        [this] { method_1_resume(0); });
}

// Second half of the squeeze: the tube disappears, and the blob and the spot beneath it fade
// together.
void Level_Screen_5::method_1_action(float) {
    creamTool->setVisible(false);
    creamBlob[creamSpotIndex - 1]->runAction(eng::act::fadeOut(1.0f));
    creamSpot[creamSpotIndex - 1]->runAction(eng::act::fadeOut(1.0f));
}

void Level_Screen_5::method_1_resume(float) {
    // Moved only now, since moving it earlier would take it out of sight in mid-fade. The blob can
    // stay where it is, as its own fade has left it transparent.
    placeAt(creamSpot[creamSpotIndex - 1], kGone);
    // The last flag is already set when its squeeze begins; testing here instead of in creamSpots
    // holds the step open until the animation has played.
    if (creamDone1 == 1 && creamDone2 == 1 && creamDone3 == 1)
        stepCompleted(1);
}

// --- step 2: dirt -------------------------------------------------------------------------------

void Level_Screen_5::rubSpots(const eng::Node* tip, const Spots& spots, void (Level_Screen_5::*check)()) {
    // There is no break after a hit, so a tip lying over two spots rubs both in the same move. The
    // check is passed as a member pointer, which lets dirt and water share this loop and still
    // finish different steps.
    for (const auto& [spot, done] : spots) {
        if (!tip->boundingBox().intersectsRect(spot->boundingBox()))
            continue;
        // The flag has to be set before the check, which reads it: with two spots already done,
        // finishing the third completes the step within this same move.
        if (rubSpot(spot, -3)) {
            ParticalCleanStars();
            *done = 1;
            (this->*check)();
        }
    }
}

void Level_Screen_5::rubDirt() {
    rubSpots(cottonTip,
             {{{cottonDust[0], &cottonDone1}, {cottonDust[1], &cottonDone2}, {cottonDust[2], &cottonDone3}}},
             &Level_Screen_5::RUSH_COMPLETE);
}

// Runs after each finished spot and does nothing until all three flags are 1. That happens in the
// middle of a drag, so the cotton is put back here before the step is reported.
void Level_Screen_5::RUSH_COMPLETE() {
    if (cottonDone1 == 1 && cottonDone2 == 1 && cottonDone3 == 1) {
        resetTool(2);
        stepCompleted(2);
    }
}

// --- step 3: water ------------------------------------------------------------------------------

void Level_Screen_5::wipeWater() {
    rubSpots(tissueTip,
             {{{waterSpot[0], &waterDone1}, {waterSpot[1], &waterDone2}, {waterSpot[2], &waterDone3}}},
             &Level_Screen_5::WATER_COMPLETE);
}

// The water counterpart of RUSH_COMPLETE, putting back the tissue, tool 3.
void Level_Screen_5::WATER_COMPLETE() {
    if (waterDone1 == 1 && waterDone2 == 1 && waterDone3 == 1) {
        resetTool(3);
        stepCompleted(3);
    }
}

// --- step 4: insects ----------------------------------------------------------------------------

void Level_Screen_5::pickInsects() {
    struct Insect {
        eng::Sprite* insect;
        int* done;
        const char* caught;  // the tweezers holding it
    };
    // The caught picture has to match the insect's own: 1 and 3 share one image in kScene and so
    // share L5_twezzer_02.png, while 2 and 4 share the other and use L5_twezzer_01.png.
    const std::array<Insect, 4> insects = {{{insect[0], &insectDone1, "L5_twezzer_02.png"},
                                            {insect[1], &insectDone2, "L5_twezzer_01.png"},
                                            {insect[2], &insectDone3, "L5_twezzer_02.png"},
                                            {insect[3], &insectDone4, "L5_twezzer_01.png"}}};
    for (const Insect& i : insects) {
        if (*i.done == 1 || !tweezersTip->boundingBox().intersectsRect(i.insect->boundingBox()))
            continue;
        // Tested before anything changes, so an insect touched during another catch keeps its
        // flag, place and visibility and can be caught by a later move.
        if (hitPending())
            break;
        *i.done = 1;
        i.insect->setVisible(false);
        placeAt(i.insect, kInsectGone);
        tweezersTool->setTexture(i.caught);
        method_4_pause();
        break;  // one insect a catch
    }
}

void Level_Screen_5::method_4_pause() {
    // The 1.5 s move fits inside the 1.6 s hit, leaving 0.1 s before method_4_resume.
    timedHit(
        1.6f,
        [this] {
            playEffectIfMusic("Twizzer.mp3");
            tweezersTool->runAction(eng::act::moveTo(1.5f, dp(900, 190)));
        },
        [this] { method_4_resume(0); });
}

// Nothing is left to park, because pickInsects hid and moved the insect at the moment of the
// catch. Only the four flags are checked.
void Level_Screen_5::method_4_resume(float) {
    if (insectDone1 == 1 && insectDone2 == 1 && insectDone3 == 1 && insectDone4 == 1)
        stepCompleted(4);
}

// --- step 5: flames -----------------------------------------------------------------------------

void Level_Screen_5::sprayFlames() {
    // Started whatever MUSIC is (the effects volume is 0 with music off); it stops with the tool.
    loopStart(showerSound);
    const std::array<int*, 3> done = {&fireDone1, &fireDone2, &fireDone3};
    for (int k = 1; k <= 3; ++k) {
        // A flame has no size: it is hit when its point lies in the tip's box. The mist only shows.
        if (*done[k - 1] == 1 || !sprayTip->boundingBox().intersectsRect(greenFire[k - 1]->boundingBox()))
            continue;
        // Leaving before fireIndex is written matters: method_5_resume still needs the index of
        // the flame that is shrinking.
        if (hitPending())
            break;
        fireIndex = k;
        *done[k - 1] = 1;
        method_5_pause();
        break;  // one flame a spray
    }
}

void Level_Screen_5::method_5_pause() {
    // The shrink takes the whole 1.0 s of the hit, so the flame has reached scale 0 when
    // method_5_resume parks it.
    timedHit(
        1.0f, [this] { greenFire[fireIndex - 1]->runAction(eng::act::scaleTo(1.0f, 0.0f)); },
        [this] { method_5_resume(0); });
}

void Level_Screen_5::method_5_resume(float) {
    // Uses the index stored by sprayFlames, so fireIndex 3 parks greenFire[2]. The step ends here
    // and not at the hit, which lets the last flame shrink fully first.
    park(greenFire[fireIndex - 1], kGone);
    if (fireDone1 == 1 && fireDone2 == 1 && fireDone3 == 1)
        stepCompleted(5);
}
