#include "levels/level4/Level_Screen_4.h"

#include <initializer_list>

#include "engine/action.h"

namespace {

const LevelTable kLevelFour{
    .toolListImage = "L4_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .blinks = true,
    .footNodes = {"footSprite", "footCloseup"},
};

// Where the marks, dust and nail layers wait until the close-up.
const eng::Vec2 kParked{5000, 5000};
const eng::Vec2 kMarksPoint{375, 452};
const eng::Vec2 kNailPoint{332, 766};

}  // namespace

Level_Screen_4::Level_Screen_4() : LevelScreen(kLevelFour) {
    exposeFlags({LEVEL4_FLAGS(LEVEL_FLAG_ENTRY)});
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_4::buildContent() {
    bgSprite = addSprite("bgSprite", "L4_bg.png", {384, 512}, 0);
    buildPatient();
    deskPanel = addSprite("deskPanel", "desk_pnl.png", {384, 105.67f}, 0);
    footSprite = addSprite("footSprite", "foot_character.png", {384, 512}, 0);
    footCloseup = addSprite("footCloseup", "foot_character_02.png", {384, 512}, 0);
    footCloseup->setVisible(false);
    iceSprite = addSprite("iceSprite", "L4_ice_01.png", {277, 686}, 0);
    legScratch1 = addSprite("legScratch1", "L4_lag_scratch_01.png", {260, 240}, 0);
    legScratch2 = addSprite("legScratch2", "L4_lag_scratch_02.png", {330, 285}, 0);
    legScratch3 = addSprite("legScratch3", "L4_lag_scratch_03.png", {350, 220}, 0);
    creamDust1 = addSprite("creamDust1", "Le_cream_dust_03.png", kParked, 0);
    creamDust2 = addSprite("creamDust2", "Le_cream_dust_01.png", kParked, 0);
    creamDust3 = addSprite("creamDust3", "Le_cream_dust_02.png", kParked, 0);
    dryerDust1 = addSprite("dryerDust1", "L4_dryer_dust_01.png", kParked, 0);
    dryerDust2 = addSprite("dryerDust2", "L4_dryer_dust_02.png", kParked, 0);
    dryerDust3 = addSprite("dryerDust3", "L4_dryer_dust_03.png", kParked, 0);
    creamPatch1 = addSprite("creamPatch1", "L4_cream_01_01.png", kParked, 0);
    creamPatch2 = addSprite("creamPatch2", "L4_cream_01_03.png", kParked, 0);
    creamPatch3 = addSprite("creamPatch3", "L4_cream_01_02.png", kParked, 0);
    for (eng::Sprite* p : {creamPatch1, creamPatch2, creamPatch3}) p->setOpacity(0);
    nailScratch1 = addSprite("nailScratch1", "L4_nail_scratch_01.png", kParked, 0);
    nailScratch2 = addSprite("nailScratch2", "L4_nail_scratch_02.png", kParked, 0);
    nailScratch3 = addSprite("nailScratch3", "L4_nail_scratch_03.png", kParked, 0);
    nailPato = addSprite("nailPato", "L4_nail_pato.png", {323, 742}, 0);
    nailPato->setOpacity(0);

    deskHammer = addSprite("deskHammer", "L4_hammer_desk.png", {65, 100}, 3);
    hammerTool = addSprite("hammerTool", "L4_hammer.png", {2000, 2000}, 0);
    hammerTip = addSprite("hammerTip", "dott_sprite.png", {2000, 2000}, -1);
    deskRemover = addSprite("deskRemover", "L4_lag_scratch_remove_desk.png", {190, 97}, 3);
    removerTip = addSprite("removerTip", "dott_sprite.png", kParked, -1);
    removerTip->setScale(5 * designScaleX, 5 * designScaleY);
    removerTool = addSprite("removerTool", "L4_lag_scratch_remove.png", kParked, 3);
    deskDryer = addSprite("deskDryer", "L4_dryer_desk.png", {348, 100}, 3);
    dryerParticles = addParticles("dryerParticles", "drayer_part.plist", kParked, 3);
    dryerTool = addSprite("dryerTool", "L4_dryer.png", {2000, 2000}, 0);
    deskCreamBase = addSprite("deskCreamBase", "L4_cream_01_desk.png", {517, 93}, 3);
    deskCreamStick = addSprite("deskCreamStick", "L4_cream_stick_01.png", {525, 95}, 3);
    creamStickTool = addSprite("creamStickTool", "L4_cream_stick_03.png", kParked, 3);
    creamTip = addSprite("creamTip", "dott_sprite.png", kParked, -1);
    deskPato = addSprite("deskPato", "L1_pato_desk.png", {686, 95}, 3);
    patoTool = addSprite("patoTool", "L1_pato_desk.png", {2000, 2000}, 3);
    patoTip = addSprite("patoTip", "dott_sprite.png", kParked, -1);

    setTools({
        {.step = 1,
         .deskIcon = deskHammer,
         .heldTool = hammerTool,
         .hitMarker = hammerTip,
         .markerOffset = {-50, 80},
         .handPoint = {60, 250},
         .hintImage = "L4_hint_01.png",
         .moved = [this] { breakIce(); },
         .released = [this] { tool_1_touch_end(); }},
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
         .moved = [this] { dryDust(); },
         .released = [this] { tool_3_touch_end(); }},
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
         .handPoint = {670, 250},
         .hintImage = "L4_hint_05.png",
         .moved = [this] { bandageNail(); },
         .released = [this] { tool_5_touch_end(); }},
    });

    buildToolList();
    buildCompletePanel();
    buildHintAndHand();
}

Level_Screen_4::Patch Level_Screen_4::patch(int k) {
    LEVEL_ASSERT(k >= 1 && k <= 3, "a cream patch that level 4 does not have");
    const Patch patches[] = {{creamPatch1, creamDust1, &creamDone1},
                             {creamPatch2, creamDust2, &creamDone2},
                             {creamPatch3, creamDust3, &creamDone3}};
    return patches[k - 1];
}

// --- the foot close-up, when the list closes after step 2 ---------------------------------------

void Level_Screen_4::beforeStepAdvance(int step) {
    if (step == 2)
        switchToCloseup();
}

void Level_Screen_4::switchToCloseup() {
    applyView({
        {.node = footSprite, .image = "foot_character_01.png"},
        {.node = footCloseup, .visible = true},
        {.node = expressionSprite, .park = true},
        {.node = patientSprite, .park = true},
        {.node = dryerDust1, .place = kMarksPoint},
        {.node = dryerDust2, .place = kMarksPoint},
        {.node = dryerDust3, .place = kMarksPoint},
        {.node = creamDust1, .place = kMarksPoint},
        {.node = creamDust2, .place = kMarksPoint},
        {.node = creamDust3, .place = kMarksPoint},
        {.node = creamPatch1, .place = eng::Vec2{350, 562}},
        {.node = creamPatch2, .place = eng::Vec2{370, 453}},
        {.node = creamPatch3, .place = eng::Vec2{323, 351}},
        {.node = nailScratch1, .place = kNailPoint},
        {.node = nailScratch2, .place = kNailPoint},
        {.node = nailScratch3, .place = kNailPoint},
    });
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_4::tool_1_touch_end() {
    resetTool(1);
}

void Level_Screen_4::tool_2_touch_end() {
    loopStop(towelSound);
    resetTool(2);
}

void Level_Screen_4::tool_3_touch_end() {
    resetTool(3);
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
    if (hammerTip->boundingBox().intersectsRect(iceSprite->boundingBox()))
        method_1_pause();
}

void Level_Screen_4::method_1_pause() {
    timedHit(
        1.7f,
        [this] {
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
    park(iceSprite, {8000, 8000});
    stepCompleted(1);
}

// --- step 2: the scratch pad rubs the leg scratches away ----------------------------------------

void Level_Screen_4::rubLegScratches() {
    struct Scratch {
        eng::Sprite* scratch;
        int* done;
    };
    // In this order, and every scratch the pad is not on stops the sound: at the end of a move it
    // plays only while the pad is on scratch 3 and that one is not gone yet.
    for (const Scratch& s : {Scratch{legScratch1, &scratchDone1}, Scratch{legScratch2, &scratchDone2},
                             Scratch{legScratch3, &scratchDone3}}) {
        if (!removerTip->boundingBox().intersectsRect(s.scratch->boundingBox()) ||
            s.scratch->opacity() == 0) {
            loopStop(towelSound);
            continue;
        }
        loopStart(towelSound);
        if (rub(s.scratch, -3)) {
            *s.done = 1;
            JUMS_COMPLETE();
        }
    }
}

void Level_Screen_4::JUMS_COMPLETE() {
    if (scratchDone1 == 1 && scratchDone2 == 1 && scratchDone3 == 1) {
        tool_2_touch_end();
        stepCompleted(2);
    }
}

// --- step 3: the dryer's hot air blows the dust away --------------------------------------------

void Level_Screen_4::dryDust() {
    // Only the first layer's box counts; the three fade together.
    if (!dryerParticles->boundingBox().intersectsRect(dryerDust1->boundingBox()))
        return;
    if (rub(dryerDust1, -1, {dryerDust2, dryerDust3})) {
        tool_3_touch_end();
        stepCompleted(3);
    }
}

// --- step 4: the cream stick fills the patches --------------------------------------------------

void Level_Screen_4::rubInCream() {
    std::vector<int> filled;
    for (int k = 1; k <= 3; ++k) {
        const Patch p = patch(k);
        // A full patch is on its way out; it takes no more cream.
        if (*p.done == 1 || !creamTip->boundingBox().intersectsRect(p.patch->boundingBox()))
            continue;
        if (rub(p.patch, 1)) {
            creamPatchIndex = k;
            *p.done = 1;
            filled.push_back(k);
        }
    }
    if (!filled.empty()) {
        finishedPatches_ = filled;
        method_4_pause();
    }
}

void Level_Screen_4::method_4_pause() {
    timedHit(
        1.0f,
        [this] {
            playEffectIfMusic("Pimple Burst.mp3");
            scheduleOnce([this](float dt) { method_4_action(dt); }, 0.0f);
        },
        [this] { method_4_resume(0); });
}

void Level_Screen_4::method_4_action(float) {
    creamStickTool->setVisible(false);
    for (int k : finishedPatches_) {
        const Patch p = patch(k);
        p.patch->runAction(eng::act::fadeOut(1.0f));
        p.mark->runAction(eng::act::fadeOut(1.0f));
    }
}

void Level_Screen_4::method_4_resume(float) {
    for (int k : finishedPatches_) park(patch(k).patch);
    finishedPatches_.clear();
    if (creamDone1 == 1 && creamDone2 == 1 && creamDone3 == 1)
        stepCompleted(4);
}

// --- step 5: the bandage over the nail ----------------------------------------------------------

void Level_Screen_4::bandageNail() {
    if (patoTip->boundingBox().intersectsRect(nailScratch1->boundingBox()))
        method_5_pause();
}

void Level_Screen_4::method_5_pause() {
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
