#include "levels/level3/Level_Screen_3.h"

#include "engine/action.h"

namespace {

// One row a node, in creation order (later on top among equal z-orders). Pimple k, its mark and its
// cream share a point: the mark beneath the pimple, the cream above both. The first three pimples
// are the yellow-headed kind, the last three the creamy kind.
// clang-format off
const SceneRow kScene[] = {
    {.name = "bgSprite", .image = "L3_bg1.png", .at = {384, 512}},
    {.name = "deskPanel", .image = "desk_pnl.png", .at = {384, 105.67f}},
    {.name = "footSprite1", .image = "foot_character_01.png", .at = {384, 512}, .foot = true},
    {.name = "injuredArea", .image = "L3_injurd.png", .at = {322, 721}},
    {.name = "footSprite2", .image = "foot_character_02.png", .at = {384, 512}, .foot = true},
    {.name = "sprayDust1", .image = "L3_spray_dust_01.png", .at = {380, 450}},
    {.name = "sprayDust2", .image = "L3_spray_dust_02.png", .at = {380, 450}},
    {.name = "sprayDust3", .image = "L3_spray_dust_03.png", .at = {380, 450}},
    {.name = "pimpleDust1", .image = "L3_pimple_dust_01.png", .at = {460, 500}, .opacity = 0},
    {.name = "pimpleDust2", .image = "L3_pimple_dust_01.png", .at = {380, 360}, .opacity = 0},
    {.name = "pimpleDust3", .image = "L3_pimple_dust_01.png", .at = {320, 540}, .opacity = 0},
    {.name = "pimpleDust4", .image = "L3_pimple_dust_02.png", .at = {402, 548}, .opacity = 0},
    {.name = "pimpleDust5", .image = "L3_pimple_dust_02.png", .at = {373, 449}, .opacity = 0},
    {.name = "pimpleDust6", .image = "L3_pimple_dust_02.png", .at = {295, 385}, .opacity = 0},
    {.name = "pimple1", .image = "L3_pimple_01.png", .at = {460, 500}},
    {.name = "pimple2", .image = "L3_pimple_01.png", .at = {380, 360}},
    {.name = "pimple3", .image = "L3_pimple_01.png", .at = {320, 540}},
    {.name = "pimple4", .image = "L3_pimple_02.png", .at = {402, 548}},
    {.name = "pimple5", .image = "L3_pimple_02.png", .at = {373, 449}},
    {.name = "pimple6", .image = "L3_pimple_02.png", .at = {295, 385}},
    {.name = "pimpleCream1", .image = "L3_pimple_dust_cream.png", .at = {460, 500}, .scale = {0, 0}},
    {.name = "pimpleCream2", .image = "L3_pimple_dust_cream.png", .at = {380, 360}, .scale = {0, 0}},
    {.name = "pimpleCream3", .image = "L3_pimple_dust_cream.png", .at = {320, 540}, .scale = {0, 0}},
    {.name = "pimpleCream4", .image = "L3_pimple_dust_cream.png", .at = {402, 548}, .scale = {0, 0}},
    {.name = "pimpleCream5", .image = "L3_pimple_dust_cream.png", .at = {373, 449}, .scale = {0, 0}},
    {.name = "pimpleCream6", .image = "L3_pimple_dust_cream.png", .at = {295, 385}, .scale = {0, 0}},

    // Each tool: its desk icon, the tool in hand, and its hit marker beneath the background.
    {.name = "deskSpray", .image = "L3_spray_desk.png", .at = {65, 100}, .z = 3},
    {.name = "sprayTool", .image = "L3_spray.png", .at = {2000, 2000}},
    // The mist is the shower's working end: a single point.
    {.name = "sprayParticles", .image = "sprey_part.plist", .at = {5000, 5000}, .z = 50},
    {.name = "deskFan", .image = "L3_fan_desk.png", .at = {211, 105}, .z = 3},
    {.name = "fanPuff1", .image = "tool2_part.plist", .at = {340, 515}, .z = 3},
    {.name = "fanPuff2", .image = "tool2_part.plist", .at = {365, 363}, .z = 3},
    {.name = "fanPuff3", .image = "tool2_part.plist", .at = {430, 462}, .z = 3},
    {.name = "fanBlades", .image = "L3_fane_01.png", .at = {5000, 5000}, .z = 3},
    {.name = "fanTip", .image = "dott_sprite.png", .at = {2000, 2000}, .z = -1, .scale = {2, 2}},
    {.name = "fanStand", .image = "L3_fan_stand.png", .at = {5000, 5000}, .z = 3},
    {.name = "deskIceBag", .image = "L3_ice_bag_desk.png", .at = {384, 100}, .z = 3},
    // Its own box is its hit box.
    {.name = "iceBagTool", .image = "L3_ice_bag.png", .at = {2000, 2000}},
    {.name = "deskInjection", .image = "L3_injection_01.png", .at = {550, 90}, .z = 3},
    {.name = "injectionTool", .image = "L3_injection_01.png", .at = {5000, 5000}, .z = 3},
    {.name = "injectionTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    // Taps the placed syringe's barrel while it waits, drawn over it.
    {.name = "tapHintHand", .image = "Hint_Hand.png", .at = {5000, 5000}, .z = 51},
    {.name = "deskCream", .image = "L2_cream_desk_01.png", .at = {686, 100}, .z = 3},
    {.name = "creamTool", .image = "L2_cream_desk_01.png", .at = {2000, 2000}, .z = 3},
    {.name = "creamTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
};
// clang-format on

const LevelTable kLevelThree{
    .toolListImage = "L3_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .scene = kScene,
};

// Where the injection waits for its tap: the needle in the pimple, the barrel below it.
const std::array<eng::Vec2, 6> kInjectionWaits = {
    {{460, 385}, {380, 237}, {320, 415}, {400, 430}, {373, 334}, {297, 267}}};
// The tapping hand's fingertip (centre + (54, 0)) on the left of the waiting syringe's barrel.
const eng::Vec2 kTapHandFromSyringe{-74, -8};
constexpr float kTapStroke = 8.0f;

// Where the tube lies, tilted, while it squeezes cream onto mark k.
const std::array<eng::Vec2, 6> kTubePoints = {
    {{550, 515}, {473, 374}, {408, 555}, {497, 552}, {465, 455}, {383, 388}}};

}  // namespace

Level_Screen_3::Level_Screen_3() : LevelScreen(kLevelThree) {
    exposeFlags({LEVEL3_FLAGS(LEVEL_FLAG_ENTRY)});
}

std::array<int*, 6> Level_Screen_3::injectedFlags() {
    return {&injected1, &injected2, &injected3, &injected4, &injected5, &injected6};
}
std::array<int*, 6> Level_Screen_3::creamedFlags() {
    return {&creamed1, &creamed2, &creamed3, &creamed4, &creamed5, &creamed6};
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_3::sceneBuilt() {
    drawOverBleed(tapHintHand);
    // The parked blades turn from the start and never stop.
    fanBlades->runAction(
        eng::act::repeatForever(eng::act::animate(frameNames("L3_fane_0%d.png", 1, 8), 0.02f, 1)));
    setTools({
        // The shower's mist is its working end: a point 115 left of and 130 above the finger.
        {.step = 1,
         .deskIcon = deskSpray,
         .heldTool = sprayTool,
         .heldOffset = {0, -380},
         .handPoint = {60, 250},
         .hintImage = "L3_hint_01.png",
         .followers = {{.node = sprayParticles, .offset = {-115, 130}}},
         .moved = [this] { washDust(); },
         .released = [this] { tool_1_touch_end(); }},
        // Stand first, then the blades over it; the blades never stop turning.
        {.step = 2,
         .deskIcon = deskFan,
         .heldTool = fanStand,
         .hitMarker = fanTip,
         .heldOffset = {0, 100},
         .markerOffset = {-10, 150},
         .handPoint = {210, 250},
         .hintImage = "L3_hint_02.png",
         .followers = {{.node = fanBlades, .offset = {0, 100}, .keepActions = true}},
         .moved = [this] { blowPuffs(); },
         .released = [this] { tool_2_touch_end(); }},
        {.step = 3,
         .deskIcon = deskIceBag,
         .heldTool = iceBagTool,
         .handPoint = {384, 250},
         .hintImage = "L3_hint_03.png",
         .moved = [this] { coolSoreArea(); },
         .released = [this] { tool_3_touch_end(); }},
        {.step = 4,
         .deskIcon = deskInjection,
         .heldTool = injectionTool,
         .hitMarker = injectionTip,
         .markerOffset = {0, 110},
         .handPoint = {550, 250},
         .hintImage = "L3_hint_04.png",
         .pickedUp = [this] { injectionTool->setRotation(0); },
         .moved = [this] { placeInjection(); },
         .released = [this] { tool_4_touch_end(); }},
        {.step = 5,
         .deskIcon = deskCream,
         .heldTool = creamTool,
         .hitMarker = creamTip,
         .markerOffset = {-30, 100},
         .handPoint = {685, 250},
         .hintImage = "L3_hint_05.png",
         .moved = [this] { creamMarks(); },
         .released = [this] { tool_5_touch_end(); }},
    });
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_3::tool_1_touch_end() {
    // sprayDust starts this loop on a move, so both ways out, a release and a finished step, have
    // to pass through here or the sound would go on.
    loopStop(showerSound);
    resetTool(1);
}

void Level_Screen_3::tool_2_touch_end() {
    resetTool(2, false);
    park(fanTip, rowPoint(fanTip));  // the marker waits where its row put it
}

void Level_Screen_3::tool_3_touch_end() {
    loopStop(towelSound);
    resetTool(3);
}

void Level_Screen_3::tool_4_touch_end() {
    // The injection animation keeps setting frames, so it is stopped first; otherwise it could
    // overwrite the picture set on the next line.
    injectionTool->stopAllActions();
    injectionTool->setTexture("L3_injection_01.png");
    resetTool(4);
}

void Level_Screen_3::tool_5_touch_end() {
    // A squeeze leaves the tube hidden and tilted by -50; both are undone before it goes back.
    creamTool->setVisible(true);
    creamTool->setRotation(0);
    resetTool(5);
}

// --- step 1: the shower washes the dust off -----------------------------------------------------

void Level_Screen_3::washDust() {
    // The water runs from the first move, wherever the shower is.
    loopStart(showerSound);
    if (!sprayDust[0]->boundingBox().containsPoint(sprayParticles->position()))
        return;
    if (rub(sprayDust[0], -1, {sprayDust[1], sprayDust[2]})) {
        tool_1_touch_end();
        stepCompleted(1);
    }
}

// --- step 2: the fan blows the puffs away -------------------------------------------------------

void Level_Screen_3::blowPuffs() {
    const std::array<std::pair<eng::ParticleSystem*, int*>, 3> puffs = {
        {{fanPuff[0], &puffDone1}, {fanPuff[1], &puffDone2}, {fanPuff[2], &puffDone3}}};
    for (const auto& [puff, done] : puffs) {
        if (*done || !fanTip->boundingBox().containsPoint(puff->position()))
            continue;
        playEffectIfMusic("towel touch.mp3");
        *done = 1;
        park(puff);
        if (puffDone1 == 1 && puffDone2 == 1 && puffDone3 == 1) {
            tool_2_touch_end();
            stepCompleted(2);
            return;
        }
    }
}

// --- step 3: the ice bag cools the sore area ----------------------------------------------------

void Level_Screen_3::coolSoreArea() {
    // Sound follows contact: leaving the area silences it in the same drag, and coming back starts
    // it again.
    if (!iceBagTool->boundingBox().intersectsRect(injuredArea->boundingBox())) {
        loopStop(towelSound);
        return;
    }
    // With nothing left to fade, neither the sound nor the fading starts again, so the step cannot
    // complete a second time from here.
    if (injuredArea->opacity() == 0) {
        loopStop(towelSound);
        return;
    }
    loopStart(towelSound);
    if (rub(injuredArea, -1)) {
        tool_3_touch_end();
        stepCompleted(3);
    }
}

// --- step 4: an injection into each pimple, placed by a drag and given by a tap ---------------

void Level_Screen_3::placeInjection() {
    // The last pimple under the tip in this pass takes the needle; one pimple a needle, even where
    // two lie under the tip.
    const auto flags = injectedFlags();
    int hit = 0;
    for (int k = 1; k <= 6; ++k) {
        if (!*flags[k - 1] && injectionTip->boundingBox().intersectsRect(pimple[k - 1]->boundingBox()))
            hit = k;
    }
    if (hit == 0)
        return;
    pimpleIndex = hit;
    *flags[hit - 1] = 1;
    method_4();
}

void Level_Screen_3::method_4() {
    // The drag is over: the syringe waits beside its pimple for the tap, with the menu still live.
    inPlay = false;
    injectionWaiting_ = true;
    const eng::Vec2 wait = kInjectionWaits[pimpleIndex - 1];
    placeAt(injectionTool, wait);
    // The syringe itself is what to tap, not the pimple: a finger taps its barrel until it is.
    const eng::Vec2 hand{wait.x + kTapHandFromSyringe.x, wait.y + kTapHandFromSyringe.y};
    placeAt(tapHintHand, hand);
    tapHintHand->runAction(eng::act::repeatForever(eng::act::sequence(
        eng::act::moveTo(0.3f, dp(hand.x + kTapStroke, hand.y)), eng::act::moveTo(0.3f, dp(hand)))));
}

void Level_Screen_3::panelTouchBegan() {
    // Taps count only while a syringe waits, and only on its box; anywhere else they leave it
    // waiting.
    if (injectionWaiting_ && injectionTool->boundingBox().containsPoint(touchPoint))
        method_4_pause();
}

void Level_Screen_3::method_4_pause() {
    const int k = pimpleIndex;
    timedHit(
        1.5f,
        [this, k] {
            injectionWaiting_ = false;
            park(tapHintHand);
            playEffectIfMusic("Pimple Burst.mp3");
            injectionTool->runAction(eng::act::animate(frameNames("L3_injection_0%d.png", 1, 4), 0.3f, 1));
            pimple[k - 1]->runAction(eng::act::fadeOut(1.5f));
            pimpleDust[k - 1]->runAction(eng::act::fadeIn(1.5f));
        },
        [this] { method_4_resume(0); });
}

void Level_Screen_3::method_4_resume(float) {
    inPlay = true;
    park(pimple[pimpleIndex - 1]);
    if (injected1 == 1 && injected2 == 1 && injected3 == 1 && injected4 == 1 && injected5 == 1 &&
        injected6 == 1)
        stepCompleted(4);
}

// --- step 5: cream on each mark -----------------------------------------------------------------

void Level_Screen_3::creamMarks() {
    // The last mark under the nozzle in this pass takes the cream; one mark a squeeze.
    const auto flags = creamedFlags();
    int hit = 0;
    for (int k = 1; k <= 6; ++k) {
        if (!*flags[k - 1] && creamTip->boundingBox().intersectsRect(pimpleDust[k - 1]->boundingBox()))
            hit = k;
    }
    if (hit == 0)
        return;
    creamIndex = hit;
    *flags[hit - 1] = 1;
    method_5_pause();
}

void Level_Screen_3::method_5_pause() {
    const int k = creamIndex;
    timedHit(
        2.0f,
        [this, k] {
            creamTool->setRotation(-50);
            placeAt(creamTool, kTubePoints[k - 1]);
            creamTool->runAction(
                eng::act::sequence(eng::act::rotateBy(0.5f, -10), eng::act::rotateBy(0.5f, 10)));
            // The dab grows to its own size, not the design scale.
            pimpleCream[k - 1]->runAction(eng::act::scaleTo(1.0f, 1.0f));
            scheduleOnce([this](float dt) { method_5_action(dt); }, 1.0f);
        },
        [this] { method_5_resume(0); });
}

void Level_Screen_3::method_5_action(float) {
    playEffectIfMusic("Pimple Burst.mp3");
    creamTool->setVisible(false);
    pimpleCream[creamIndex - 1]->runAction(eng::act::fadeOut(1.0f));
    pimpleDust[creamIndex - 1]->runAction(eng::act::fadeOut(1.0f));
}

void Level_Screen_3::method_5_resume(float) {
    park(pimpleDust[creamIndex - 1], {8000, 8000});
    if (creamed1 == 1 && creamed2 == 1 && creamed3 == 1 && creamed4 == 1 && creamed5 == 1 && creamed6 == 1)
        stepCompleted(5);
}
