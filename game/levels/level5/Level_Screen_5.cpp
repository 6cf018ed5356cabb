#include "levels/level5/Level_Screen_5.h"

#include <array>

#include "engine/action.h"

namespace {

const LevelTable kLevelFive{
    .toolListImage = "L5_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .blinks = true,
    .footNodes = {"footSprite"},
};

// Finished cream spots and flames go here, caught insects to (5500, 5500).
const eng::Vec2 kGone{8000, 8000};
const eng::Vec2 kInsectGone{5500, 5500};

// Where the tube is laid on each spot to squeeze the cream out.
const std::array<eng::Vec2, 3> kTubeAtSpot = {{{360, 595}, {321, 420}, {418, 295}}};

}  // namespace

Level_Screen_5::Level_Screen_5() : LevelScreen(kLevelFive) {
    exposeFlags({LEVEL5_FLAGS(LEVEL_FLAG_ENTRY)});
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_5::buildContent() {
    bgSprite = addSprite("bgSprite", "L1_bg.png", {384, 512}, 0);
    buildPatient();
    deskPanel = addSprite("deskPanel", "desk_pnl.png", {384, 105.67f}, 0);
    footSprite = addSprite("footSprite", "foot_character.png", {384, 512}, 0);

    creamSpot1 = addSprite("creamSpot1", "L5_cream_dust.png", {268, 580}, 0);
    creamSpot2 = addSprite("creamSpot2", "L5_cream_dust.png", {230, 407}, 0);
    creamSpot3 = addSprite("creamSpot3", "L5_cream_dust.png", {327, 278}, 0);
    creamBlob1 = addSprite("creamBlob1", "L5_cream.png", {268, 580}, 0);
    creamBlob2 = addSprite("creamBlob2", "L5_cream.png", {230, 407}, 0);
    creamBlob3 = addSprite("creamBlob3", "L5_cream.png", {327, 278}, 0);
    // There from the start, unseen until step 1 grows them.
    for (auto* blob : {creamBlob1, creamBlob2, creamBlob3}) blob->setScale(0.0f, 0.0f);
    cottonDust1 = addSprite("cottonDust1", "L5_cotton_dust_01.png", {295, 358}, 0);
    cottonDust2 = addSprite("cottonDust2", "L5_cotton_dust_02.png", {263, 257}, 0);
    cottonDust3 = addSprite("cottonDust3", "L5_cotton_dust_03.png", {350, 220}, 0);
    waterSpot1 = addSprite("waterSpot1", "L5_water_01.png", {178, 488}, 0);
    waterSpot2 = addSprite("waterSpot2", "L5_water_02.png", {311, 536}, 0);
    waterSpot3 = addSprite("waterSpot3", "L5_water_03.png", {305, 450}, 0);
    insect1 = addSprite("insect1", "kida_01.png", {212, 555}, 0);
    insect2 = addSprite("insect2", "L5_kida_01_01.png", {253, 461}, 0);
    insect3 = addSprite("insect3", "kida_01.png", {228, 337}, 0);
    insect4 = addSprite("insect4", "L5_kida_01_01.png", {160, 441}, 0);
    greenFire1 = addParticles("greenFire1", "Green_Fire_Part.plist", {153, 535}, 0);
    greenFire2 = addParticles("greenFire2", "Green_Fire_Part.plist", {208, 590}, 0);
    greenFire3 = addParticles("greenFire3", "Green_Fire_Part.plist", {308, 605}, 0);

    deskCream = addSprite("deskCream", "L2_cream_desk_01.png", {80, 100}, 3);
    creamTool = addSprite("creamTool", "L2_cream_desk_01.png", {2000, 2000}, 0);
    creamTip = addSprite("creamTip", "L1_red_dot.png", {2000, 2000}, -1);
    deskCotton = addSprite("deskCotton", "L5_twezzer_cotton.png", {211, 97}, 3);
    cottonTip = addSprite("cottonTip", "dott_sprite.png", {5000, 5000}, -1);
    cottonTip->setScale(2 * designScaleX, 2 * designScaleY);
    cottonTool = addSprite("cottonTool", "L5_twezzer_cotton.png", {5000, 5000}, 3);
    deskTissueBox = addSprite("deskTissueBox", "L5_tissue_box_desk.png", {395, 100}, 3);
    tissueTip = addSprite("tissueTip", "dott_sprite.png", {5000, 5000}, -1);
    tissueTip->setScale(3 * designScaleX, 3 * designScaleY);
    tissueTool = addSprite("tissueTool", "L5_tissue.png", {2000, 2000}, 0);
    deskTweezers = addSprite("deskTweezers", "L5_twezer_desk.png", {550, 95}, 3);
    tweezersTool = addSprite("tweezersTool", "L5_twezer_desk.png", {5000, 5000}, 3);
    tweezersTip = addSprite("tweezersTip", "dott_sprite.png", {5000, 5000}, -1);
    deskSpray = addSprite("deskSpray", "L5_spray_desk.png", {686, 100}, 3);
    sprayTool = addSprite("sprayTool", "L5_spray_01.png", {2000, 2000}, 3);
    // Hisses for the life of the level, parked or in hand.
    sprayTool->runAction(
        eng::act::repeatForever(eng::act::animate(frameNames("L5_spray_0%d.png", 1, 2), 0.2f)));
    sprayTip = addSprite("sprayTip", "dott_sprite.png", {5000, 5000}, -1);
    sprayTip->setScale(3 * designScaleX, 3 * designScaleY);
    sprayParticles = addParticles("sprayParticles", "Sprey_Small_Part.plist", {5000, 5000}, 0);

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
         .moved = [this] { rubDirt(); },
         .released = [this] { tool_2_touch_end(); }},
        {.step = 3,
         .deskIcon = deskTissueBox,
         .heldTool = tissueTool,
         .hitMarker = tissueTip,
         .markerOffset = {-30, 80},
         .handPoint = {335, 250},
         .hintImage = "L5_hint_03.png",
         // The tissue is pulled from the box, which stays on the desk.
         .hideDeskIconOnDrag = false,
         .moved = [this] { wipeWater(); },
         .released = [this] { tool_3_touch_end(); }},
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

    buildToolList();
    buildCompletePanel();
    buildHintAndHand();
}

eng::Sprite* Level_Screen_5::creamSpot(int k) const {
    const std::array<eng::Sprite*, 3> s = {creamSpot1, creamSpot2, creamSpot3};
    LEVEL_ASSERT(k >= 1 && k <= 3, "no such cream spot");
    return s[k - 1];
}

eng::Sprite* Level_Screen_5::creamBlob(int k) const {
    const std::array<eng::Sprite*, 3> b = {creamBlob1, creamBlob2, creamBlob3};
    LEVEL_ASSERT(k >= 1 && k <= 3, "no such cream blob");
    return b[k - 1];
}

eng::ParticleSystem* Level_Screen_5::greenFire(int k) const {
    const std::array<eng::ParticleSystem*, 3> f = {greenFire1, greenFire2, greenFire3};
    LEVEL_ASSERT(k >= 1 && k <= 3, "no such flame");
    return f[k - 1];
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_5::tool_1_touch_end() {
    creamTool->stopAllActions();
    creamTool->setVisible(true);
    creamTool->setRotation(0);
    resetTool(1);
}

void Level_Screen_5::tool_2_touch_end() {
    resetTool(2);
}

void Level_Screen_5::tool_3_touch_end() {
    resetTool(3);
}

void Level_Screen_5::tool_4_touch_end() {
    tweezersTool->setTexture("L5_twezer_desk.png");
    resetTool(4);
}

void Level_Screen_5::tool_5_touch_end() {
    loopStop(showerSound);
    resetTool(5);
}

// --- step 1: cream ------------------------------------------------------------------------------

void Level_Screen_5::creamSpots() {
    const std::array<int*, 3> done = {&creamDone1, &creamDone2, &creamDone3};
    for (int k = 1; k <= 3; ++k) {
        if (*done[k - 1] == 1 || !creamTip->boundingBox().intersectsRect(creamSpot(k)->boundingBox()))
            continue;
        // One spot a squeeze: the tube can only be laid on one, even where the tip touches two.
        if (hitPending())
            break;
        expressionSprite->setTexture("ch_1_exp_04.png");
        creamSpotIndex = k;
        *done[k - 1] = 1;
        method_1_pause();
        break;
    }
}

void Level_Screen_5::method_1_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Pimple Burst.mp3");
            creamTool->stopAllActions();
            placeAt(creamTool, kTubeAtSpot[creamSpotIndex - 1]);
            creamTool->setRotation(-50);
            creamTool->runAction(
                eng::act::sequence(eng::act::rotateBy(0.5f, -10), eng::act::rotateBy(0.5f, 10)));
            creamBlob(creamSpotIndex)->runAction(eng::act::scaleTo(1.0f, 1.0f));
            scheduleOnce([this](float dt) { method_1_action(dt); }, 1.0f);
        },
        [this] { method_1_resume(0); });
}

void Level_Screen_5::method_1_action(float) {
    creamTool->setVisible(false);
    creamBlob(creamSpotIndex)->runAction(eng::act::fadeOut(1.0f));
    creamSpot(creamSpotIndex)->runAction(eng::act::fadeOut(1.0f));
}

void Level_Screen_5::method_1_resume(float) {
    placeAt(creamSpot(creamSpotIndex), kGone);
    if (creamDone1 == 1 && creamDone2 == 1 && creamDone3 == 1)
        stepCompleted(1);
}

// --- step 2: dirt -------------------------------------------------------------------------------

void Level_Screen_5::rubDirt() {
    const std::array<std::pair<eng::Sprite*, int*>, 3> spots = {
        {{cottonDust1, &cottonDone1}, {cottonDust2, &cottonDone2}, {cottonDust3, &cottonDone3}}};
    for (const auto& [spot, done] : spots) {
        if (!cottonTip->boundingBox().intersectsRect(spot->boundingBox()))
            continue;
        if (rub(spot, -3)) {
            ParticalCleanStars();
            *done = 1;
            RUSH_COMPLETE();
        }
    }
}

void Level_Screen_5::RUSH_COMPLETE() {
    if (cottonDone1 == 1 && cottonDone2 == 1 && cottonDone3 == 1) {
        tool_2_touch_end();
        stepCompleted(2);
    }
}

// --- step 3: water ------------------------------------------------------------------------------

void Level_Screen_5::wipeWater() {
    const std::array<std::pair<eng::Sprite*, int*>, 3> spots = {
        {{waterSpot1, &waterDone1}, {waterSpot2, &waterDone2}, {waterSpot3, &waterDone3}}};
    for (const auto& [spot, done] : spots) {
        if (!tissueTip->boundingBox().intersectsRect(spot->boundingBox()))
            continue;
        if (rub(spot, -3)) {
            ParticalCleanStars();
            *done = 1;
            WATER_COMPLETE();
        }
    }
}

void Level_Screen_5::WATER_COMPLETE() {
    if (waterDone1 == 1 && waterDone2 == 1 && waterDone3 == 1) {
        tool_3_touch_end();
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
    const std::array<Insect, 4> insects = {{{insect1, &insectDone1, "L5_twezzer_02.png"},
                                            {insect2, &insectDone2, "L5_twezzer_01.png"},
                                            {insect3, &insectDone3, "L5_twezzer_02.png"},
                                            {insect4, &insectDone4, "L5_twezzer_01.png"}}};
    for (const Insect& i : insects) {
        if (*i.done == 1 || !tweezersTip->boundingBox().intersectsRect(i.insect->boundingBox()))
            continue;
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
    timedHit(
        1.6f,
        [this] {
            playEffectIfMusic("Twizzer.mp3");
            tweezersTool->runAction(eng::act::moveTo(1.5f, dp(900, 190)));
        },
        [this] { method_4_resume(0); });
}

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
        if (*done[k - 1] == 1 || !sprayTip->boundingBox().intersectsRect(greenFire(k)->boundingBox()))
            continue;
        if (hitPending())
            break;
        fireIndex = k;
        *done[k - 1] = 1;
        method_5_pause();
        break;  // one flame a spray
    }
}

void Level_Screen_5::method_5_pause() {
    timedHit(
        1.0f, [this] { greenFire(fireIndex)->runAction(eng::act::scaleTo(1.0f, 0.0f)); },
        [this] { method_5_resume(0); });
}

void Level_Screen_5::method_5_resume(float) {
    park(greenFire(fireIndex), kGone);
    if (fireDone1 == 1 && fireDone2 == 1 && fireDone3 == 1)
        stepCompleted(5);
}
