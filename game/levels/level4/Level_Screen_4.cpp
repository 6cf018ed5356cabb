#include "levels/level4/Level_Screen_4.h"

#include <initializer_list>

#include "engine/action.h"

namespace {

// Where the marks, dust and nail layers wait until the close-up.
const eng::Vec2 kParked{5000, 5000};
// All three dust layers and all three cream marks are placed on this one point, so their positions
// relative to each other come from the images, not from coordinates.
const eng::Vec2 kMarksPoint{375, 452};
const eng::Vec2 kNailPoint{332, 766};

// One row a node, in creation order (later on top among equal z-orders).
// clang-format off
const SceneRow kScene[] = {
    {.name = "bgSprite", .image = "L4_bg.png", .at = {384, 512}},
    {.shared = SharedRows::Patient},
    {.name = "deskPanel", .image = "desk_pnl.png", .at = {384, 105.67f}},
    {.name = "footSprite", .image = "foot_character.png", .at = {384, 512}, .foot = true},
    {.name = "footCloseup", .image = "foot_character_02.png", .at = {384, 512}, .hidden = true, .foot = true},
    {.name = "iceSprite", .image = "L4_ice_01.png", .at = {277, 686}},
    {.name = "legScratch1", .image = "L4_lag_scratch_01.png", .at = {260, 240}},
    {.name = "legScratch2", .image = "L4_lag_scratch_02.png", .at = {330, 285}},
    {.name = "legScratch3", .image = "L4_lag_scratch_03.png", .at = {350, 220}},
    // The close-up's layers, parked until it opens.
    {.name = "creamDust1", .image = "Le_cream_dust_03.png", .at = kParked},
    {.name = "creamDust2", .image = "Le_cream_dust_01.png", .at = kParked},
    {.name = "creamDust3", .image = "Le_cream_dust_02.png", .at = kParked},
    {.name = "dryerDust1", .image = "L4_dryer_dust_01.png", .at = kParked},
    {.name = "dryerDust2", .image = "L4_dryer_dust_02.png", .at = kParked},
    {.name = "dryerDust3", .image = "L4_dryer_dust_03.png", .at = kParked},
    {.name = "creamPatch1", .image = "L4_cream_01_01.png", .at = kParked, .opacity = 0},
    {.name = "creamPatch2", .image = "L4_cream_01_03.png", .at = kParked, .opacity = 0},
    {.name = "creamPatch3", .image = "L4_cream_01_02.png", .at = kParked, .opacity = 0},
    {.name = "nailScratch1", .image = "L4_nail_scratch_01.png", .at = kParked},
    {.name = "nailScratch2", .image = "L4_nail_scratch_02.png", .at = kParked},
    {.name = "nailScratch3", .image = "L4_nail_scratch_03.png", .at = kParked},
    {.name = "nailPato", .image = "L4_nail_pato.png", .at = {323, 742}, .opacity = 0},

    // Each tool: its desk icon, the tool in hand, and its hit marker beneath the background.
    {.name = "deskHammer", .image = "L4_hammer_desk.png", .at = {65, 100}, .z = 3},
    {.name = "hammerTool", .image = "L4_hammer.png", .at = {2000, 2000}},
    {.name = "hammerTip", .image = "dott_sprite.png", .at = {2000, 2000}, .z = -1},
    {.name = "deskRemover", .image = "L4_lag_scratch_remove_desk.png", .at = {190, 97}, .z = 3},
    {.name = "removerTip", .image = "dott_sprite.png", .at = kParked, .z = -1, .scale = {5, 5}},
    {.name = "removerTool", .image = "L4_lag_scratch_remove.png", .at = kParked, .z = 3},
    {.name = "deskDryer", .image = "L4_dryer_desk.png", .at = {348, 100}, .z = 3},
    // The hot air is the dryer's working end: a single point.
    {.name = "dryerParticles", .image = "drayer_part.plist", .at = kParked, .z = 3},
    {.name = "dryerTool", .image = "L4_dryer.png", .at = {2000, 2000}},
    // The cream on the desk, beneath the stick; it never changes.
    {.name = "deskCreamBase", .image = "L4_cream_01_desk.png", .at = {517, 93}, .z = 3},
    {.name = "deskCreamStick", .image = "L4_cream_stick_01.png", .at = {525, 95}, .z = 3},
    {.name = "creamStickTool", .image = "L4_cream_stick_03.png", .at = kParked, .z = 3},
    {.name = "creamTip", .image = "dott_sprite.png", .at = kParked, .z = -1},
    {.name = "deskPato", .image = kTape.deskImage, .at = kTape.deskPoint, .z = 3},
    {.name = "patoTool", .image = "L1_pato_desk.png", .at = {2000, 2000}, .z = 3},
    {.name = "patoTip", .image = "dott_sprite.png", .at = kParked, .z = -1},
};
// clang-format on

const LevelTable kLevelFour{
    .toolListImage = "L4_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .blinks = true,
    .scene = kScene,
};

}  // namespace

Level_Screen_4::Level_Screen_4() : LevelScreen(kLevelFour) {
    // Expands the list that declares the flags in the header, so a flag added there is passed on
    // here without another edit.
    exposeFlags({LEVEL4_FLAGS(LEVEL_FLAG_ENTRY)});
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_4::sceneBuilt() {
    setTools({
        {.step = 1,
         .deskIcon = deskHammer,
         .heldTool = hammerTool,
         .hitMarker = hammerTip,
         .markerOffset = {-50, 80},
         .handPoint = {60, 250},
         .hintImage = "L4_hint_01.png",
         .moved = [this] { breakIce(); }},
        {.step = 2,
         .deskIcon = deskRemover,
         .heldTool = removerTool,
         .hitMarker = removerTip,
         .markerOffset = {0, 50},
         .handPoint = {200, 250},
         .hintImage = "L4_hint_02.png",
         .moved = [this] { rubLegScratches(); },
         .released = [this] { tool_2_touch_end(); }},
        // The dryer hangs below the finger; its hot air, above the finger, is what dries.
        {.step = 3,
         .deskIcon = deskDryer,
         .heldTool = dryerTool,
         .hitMarker = dryerParticles,
         .heldOffset = {0, -500},
         .markerOffset = {-120, 130},
         .handPoint = {335, 250},
         .hintImage = "L4_hint_03.png",
         .moved = [this] { dryDust(); }},
        {.step = 4,
         .deskIcon = deskCreamStick,
         .heldTool = creamStickTool,
         .hitMarker = creamTip,
         .heldOffset = {-20, 50},
         .markerOffset = {-40, 120},
         .handPoint = {520, 250},
         .hintImage = "L4_hint_04.png",
         .pickedUp = [this] { creamStickTool->setRotation(0); },
         .moved = [this] { rubInCream(); },
         .released = [this] { tool_4_touch_end(); }},
        {.step = 5,
         .deskIcon = deskPato,
         .heldTool = patoTool,
         .hitMarker = patoTip,
         .handPoint = kTape.handPoint,
         .hintImage = "L4_hint_05.png",
         .moved = [this] { bandageNail(); },
         .released = [this] { tool_5_touch_end(); }},
    });
}

Level_Screen_4::Patch Level_Screen_4::patch(int k) {
    LEVEL_ASSERT(k >= 1 && k <= 3, "a cream patch that level 4 does not have");
    int* const done[] = {&creamDone1, &creamDone2, &creamDone3};
    return {creamPatch[k - 1], creamDust[k - 1], done[k - 1]};
}

// --- the foot close-up, when the list closes after step 2 ---------------------------------------

void Level_Screen_4::beforeStepAdvance(int step) {
    // Steps 3 to 5 test layers that are parked until this swap. Without it the dryer, stick and
    // bandage would find nothing to touch on the foot.
    if (step == 2)
        switchToCloseup();
}

void Level_Screen_4::switchToCloseup() {
    applyView({
        {.node = footSprite, .image = "foot_character_01.png"},
        {.node = footCloseup, .visible = true},
        {.node = expressionSprite, .park = true},
        {.node = patientSprite, .park = true},
        {.node = dryerDust[0], .place = kMarksPoint},
        {.node = dryerDust[1], .place = kMarksPoint},
        {.node = dryerDust[2], .place = kMarksPoint},
        {.node = creamDust[0], .place = kMarksPoint},
        {.node = creamDust[1], .place = kMarksPoint},
        {.node = creamDust[2], .place = kMarksPoint},
        {.node = creamPatch[0], .place = eng::Vec2{350, 562}},
        {.node = creamPatch[1], .place = eng::Vec2{370, 453}},
        {.node = creamPatch[2], .place = eng::Vec2{323, 351}},
        {.node = nailScratch[0], .place = kNailPoint},
        {.node = nailScratch[1], .place = kNailPoint},
        {.node = nailScratch[2], .place = kNailPoint},
    });
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_4::tool_2_touch_end() {
    // A finger lifted while the pad is on a scratch brings no further move to stop the loop, so it
    // is stopped here.
    loopStop(towelSound);
    resetTool(2);
}

void Level_Screen_4::tool_4_touch_end() {
    // method_4_action hid it.
    creamStickTool->setVisible(true);
    resetTool(4);
}

void Level_Screen_4::tool_5_touch_end() {
    // Only the bandage goes back; its marker is moved again before it is next tested.
    resetTool(5, false);
}

// --- step 1: the hammer breaks the ice ----------------------------------------------------------

void Level_Screen_4::breakIce() {
    // One touch is enough. There is no count of blows: the first overlap of the boxes starts the
    // whole break.
    if (hammerTip->boundingBox().intersectsRect(iceSprite->boundingBox()))
        method_1_pause();
}

void Level_Screen_4::method_1_pause() {
    // The swings take 3 x (0.2 + 0.2) = 1.2 s. The ice starts to crack at 0.2 s and its ten frames
    // of 0.1 s also end at 1.2 s, which leaves half a second of the 1.7 s before the ice is taken
    // away. Lengthen the hit if either animation grows.
    timedHit(
        1.7f,
        [this] {
            // The hammer is moved to a fixed spot by the ice so that the swing looks the same
            // wherever the touch landed. Turning by -50 and then 50 brings it back to its starting
            // angle after each swing.
            placeAt(hammerTool, {400, 730});
            hammerTool->runAction(eng::act::repeat(
                eng::act::sequence(eng::act::rotateBy(0.2f, -50), eng::act::rotateBy(0.2f, 50)), 3));
            scheduleOnce([this](float dt) { method_1_action(dt); }, 0.2f);
        },
        [this] { method_1_resume(0); });
}

void Level_Screen_4::method_1_action(float) {
    playEffectIfMusic("towel touch.mp3");
    expressionSprite->setTexture("ch_1_exp_05.png");
    iceSprite->runAction(eng::act::animate(frameNames("L4_ice_0%d.png", 1, 10), 0.1f));
}

void Level_Screen_4::method_1_resume(float) {
    // Moving the ice away takes its box out of the hammer's reach. The point is also clear of
    // (5000, 5000), where other markers wait.
    park(iceSprite, {8000, 8000});
    stepCompleted(1);
}

// --- step 2: the scratch pad rubs the leg scratches away ----------------------------------------

void Level_Screen_4::rubLegScratches() {
    struct Scratch {
        eng::Sprite* scratch;
        int* done;
    };
    // The sound runs unbroken while the pad lies on any scratch not yet gone, and stops once it is
    // on none: judged over the whole move, so one scratch's miss does not cut another's rubbing.
    bool rubbing = false;
    for (const Scratch& s : {Scratch{legScratch[0], &scratchDone1}, Scratch{legScratch[1], &scratchDone2},
                             Scratch{legScratch[2], &scratchDone3}}) {
        if (s.scratch->opacity() == 0 || !removerTip->boundingBox().intersectsRect(s.scratch->boundingBox()))
            continue;
        if (rub(s.scratch, -3)) {
            *s.done = 1;
            JUMS_COMPLETE();
        } else {
            rubbing = true;
        }
    }
    if (rubbing)
        loopStart(towelSound);
    else
        loopStop(towelSound);
}

void Level_Screen_4::JUMS_COMPLETE() {
    // Checked after each scratch goes, so they may be rubbed out in any order. The last one can go
    // while the pad is still being dragged, so the pad is put back and its sound stopped before
    // the step is reported.
    if (scratchDone1 == 1 && scratchDone2 == 1 && scratchDone3 == 1) {
        tool_2_touch_end();
        stepCompleted(2);
    }
}

// --- step 3: the dryer's hot air blows the dust away --------------------------------------------

void Level_Screen_4::dryDust() {
    // Only the first layer's box counts; the three fade together.
    rubStep(3, dryerParticles, dryerDust[0], -1, {dryerDust[1], dryerDust[2]});
}

// --- step 4: the cream stick fills the patches --------------------------------------------------

void Level_Screen_4::rubInCream() {
    // The whole loop runs before anything is animated, so two patches that fill in one move share
    // a single timed fade.
    std::vector<int> filled;
    for (int k = 1; k <= 3; ++k) {
        const Patch p = patch(k);
        // A full patch is on its way out; it takes no more cream.
        if (*p.done == 1 || !creamTip->boundingBox().intersectsRect(p.patch->boundingBox()))
            continue;
        if (rub(p.patch, 1)) {
            // Holds just the last patch filled: if 1 and 2 fill in the same move it ends as 2. The
            // fade therefore works from finishedPatches_ and not from this index.
            creamPatchIndex = k;
            *p.done = 1;
            filled.push_back(k);
        }
    }
    if (!filled.empty()) {
        // Stored before method_4_pause is called, because the callbacks started there read it.
        finishedPatches_ = filled;
        method_4_pause();
    }
}

void Level_Screen_4::method_4_pause() {
    // The fades in method_4_action last 1.0 s, the same as this hit, so change the two together or
    // the patches will be parked before they have faded out.
    timedHit(
        1.0f,
        [this] {
            playEffectIfMusic("Pimple Burst.mp3");
            scheduleOnce([this](float dt) { method_4_action(dt); }, 0.0f);
        },
        [this] { method_4_resume(0); });
}

void Level_Screen_4::method_4_action(float) {
    // The stick is taken out of view so that it does not cover the patch as it fades.
    creamStickTool->setVisible(false);
    for (int k : finishedPatches_) {
        const Patch p = patch(k);
        p.patch->runAction(eng::act::fadeOut(1.0f));
        p.mark->runAction(eng::act::fadeOut(1.0f));
    }
}

void Level_Screen_4::method_4_resume(float) {
    // Only the patch is moved away. Its mark stays where it is, faded out, and can do so because
    // the stick is tested against the patch alone.
    for (int k : finishedPatches_) park(patch(k).patch);
    finishedPatches_.clear();
    // The flags were set when the patches filled, so this holds after the fade of the last one. If
    // patch 2 fills first and 1 and 3 fill together later, the first call goes no further and the
    // second completes the step.
    if (creamDone1 == 1 && creamDone2 == 1 && creamDone3 == 1)
        stepCompleted(4);
}

// --- step 5: the bandage over the nail ----------------------------------------------------------

void Level_Screen_4::bandageNail() {
    if (patoTip->boundingBox().intersectsRect(nailScratch[0]->boundingBox()))
        method_5_pause();
}

void Level_Screen_4::method_5_pause() {
    // The bandage slides from x 335 to 245 and back in two moves of 1.0 s, while nailPato fades in
    // over 2.0 s. Both end with the hit, so the layer is fully visible when the step completes.
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Mask.mp3");
            placeAt(patoTool, {335, 740});
            nailPato->runAction(eng::act::fadeIn(2.0f));
            patoTool->runAction(eng::act::sequence(eng::act::moveTo(1.0f, dp(245, 740)),
                                                   eng::act::moveTo(1.0f, dp(335, 740))));
        },
        [this] { method_5_resume(0); });
}

void Level_Screen_4::method_5_resume(float) {
    // The scratched nail stays under the bandage.
    stepCompleted(5);
}
