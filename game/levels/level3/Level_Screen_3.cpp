#include "levels/level3/Level_Screen_3.h"

#include <string>

#include "engine/action.h"

namespace {

const LevelTable kLevelThree{
    .toolListImage = "L3_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .footNodes = {"footSprite1", "footSprite2"},
};

// Pimple k, its mark and its cream share a point.
const std::array<eng::Vec2, 6> kPimplePoints = {
    {{460, 500}, {380, 360}, {320, 540}, {402, 548}, {373, 449}, {295, 385}}};
// Where the injection waits for its tap: the needle in the pimple, the barrel below it.
const std::array<eng::Vec2, 6> kInjectionWaits = {
    {{460, 385}, {380, 237}, {320, 415}, {400, 430}, {373, 334}, {297, 267}}};
// Where the tube lies, tilted, while it squeezes cream onto mark k.
const std::array<eng::Vec2, 6> kTubePoints = {
    {{550, 515}, {473, 374}, {408, 555}, {497, 552}, {465, 455}, {383, 388}}};

std::string numbered(const char* format, int k) {
    return LevelLayer::frameNames(format, k, k).front();
}

}  // namespace

Level_Screen_3::Level_Screen_3() : LevelScreen(kLevelThree) {
    exposeFlags({LEVEL3_FLAGS(LEVEL_FLAG_ENTRY)});
}

std::array<eng::Sprite*, 6> Level_Screen_3::pimples() const {
    return {pimple1, pimple2, pimple3, pimple4, pimple5, pimple6};
}
std::array<eng::Sprite*, 6> Level_Screen_3::marks() const {
    return {pimpleDust1, pimpleDust2, pimpleDust3, pimpleDust4, pimpleDust5, pimpleDust6};
}
std::array<eng::Sprite*, 6> Level_Screen_3::creams() const {
    return {pimpleCream1, pimpleCream2, pimpleCream3, pimpleCream4, pimpleCream5, pimpleCream6};
}
std::array<int*, 6> Level_Screen_3::injectedFlags() {
    return {&injected1, &injected2, &injected3, &injected4, &injected5, &injected6};
}
std::array<int*, 6> Level_Screen_3::creamedFlags() {
    return {&creamed1, &creamed2, &creamed3, &creamed4, &creamed5, &creamed6};
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_3::buildContent() {
    bgSprite = addSprite("bgSprite", "L3_bg1.png", {384, 512}, 0);
    deskPanel = addSprite("deskPanel", "desk_pnl.png", {384, 105.67f}, 0);
    footSprite1 = addSprite("footSprite1", "foot_character_01.png", {384, 512}, 0);
    injuredArea = addSprite("injuredArea", "L3_injurd.png", {322, 721}, 0);
    footSprite2 = addSprite("footSprite2", "foot_character_02.png", {384, 512}, 0);
    sprayDust1 = addSprite("sprayDust1", "L3_spray_dust_01.png", {380, 450}, 0);
    sprayDust2 = addSprite("sprayDust2", "L3_spray_dust_02.png", {380, 450}, 0);
    sprayDust3 = addSprite("sprayDust3", "L3_spray_dust_03.png", {380, 450}, 0);

    eng::Sprite** markSlots[6] = {&pimpleDust1, &pimpleDust2, &pimpleDust3,
                                  &pimpleDust4, &pimpleDust5, &pimpleDust6};
    eng::Sprite** pimpleSlots[6] = {&pimple1, &pimple2, &pimple3, &pimple4, &pimple5, &pimple6};
    eng::Sprite** creamSlots[6] = {&pimpleCream1, &pimpleCream2, &pimpleCream3,
                                   &pimpleCream4, &pimpleCream5, &pimpleCream6};
    // The first three pimples are the yellow-headed kind, the last three the creamy kind.
    auto kind = [](int k) { return k <= 3 ? 1 : 2; };
    for (int k = 1; k <= 6; ++k) {
        *markSlots[k - 1] = addSprite(numbered("pimpleDust%d", k),
                                      numbered("L3_pimple_dust_%02d.png", kind(k)), kPimplePoints[k - 1], 0);
        (*markSlots[k - 1])->setOpacity(0);
    }
    for (int k = 1; k <= 6; ++k)
        *pimpleSlots[k - 1] = addSprite(numbered("pimple%d", k), numbered("L3_pimple_%02d.png", kind(k)),
                                        kPimplePoints[k - 1], 0);
    for (int k = 1; k <= 6; ++k) {
        *creamSlots[k - 1] =
            addSprite(numbered("pimpleCream%d", k), "L3_pimple_dust_cream.png", kPimplePoints[k - 1], 0);
        (*creamSlots[k - 1])->setScale(0.0f);
    }

    deskSpray = addSprite("deskSpray", "L3_spray_desk.png", {65, 100}, 3);
    sprayTool = addSprite("sprayTool", "L3_spray.png", {2000, 2000}, 0);
    sprayParticles = addParticles("sprayParticles", "sprey_part.plist", {5000, 5000}, 50);

    deskFan = addSprite("deskFan", "L3_fan_desk.png", {211, 105}, 3);
    fanPuff1 = addParticles("fanPuff1", "tool2_part.plist", {340, 515}, 3);
    fanPuff2 = addParticles("fanPuff2", "tool2_part.plist", {365, 363}, 3);
    fanPuff3 = addParticles("fanPuff3", "tool2_part.plist", {430, 462}, 3);
    fanBlades = addSprite("fanBlades", "L3_fane_01.png", {5000, 5000}, 3);
    fanBlades->runAction(
        eng::act::repeatForever(eng::act::animate(frameNames("L3_fane_0%d.png", 1, 8), 0.02f, 1)));
    fanTip = addSprite("fanTip", "dott_sprite.png", {2000, 2000}, -1);
    fanTip->setScale(2 * designScaleX, 2 * designScaleY);
    fanStand = addSprite("fanStand", "L3_fan_stand.png", {5000, 5000}, 3);

    deskIceBag = addSprite("deskIceBag", "L3_ice_bag_desk.png", {384, 100}, 3);
    iceBagTool = addSprite("iceBagTool", "L3_ice_bag.png", {2000, 2000}, 0);

    deskInjection = addSprite("deskInjection", "L3_injection_01.png", {550, 90}, 3);
    injectionTool = addSprite("injectionTool", "L3_injection_01.png", {5000, 5000}, 3);
    injectionTip = addSprite("injectionTip", "dott_sprite.png", {5000, 5000}, -1);

    deskCream = addSprite("deskCream", "L2_cream_desk_01.png", {686, 100}, 3);
    creamTool = addSprite("creamTool", "L2_cream_desk_01.png", {2000, 2000}, 3);
    creamTip = addSprite("creamTip", "dott_sprite.png", {5000, 5000}, -1);

    setTools({
        // The shower's mist is its working end: a point 115 left of and 130 above the finger.
        {.step = 1,
         .deskIcon = deskSpray,
         .heldTool = sprayTool,
         .heldOffset = {0, -380},
         .handPoint = {60, 250},
         .hintImage = "L3_hint_01.png",
         .followers = {{.node = sprayParticles, .offset = {-115, 130}}},
         .moved = [this] { sprayDust(); },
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

    buildToolList();
    buildCompletePanel();
    buildHintAndHand();
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_3::tool_1_touch_end() {
    loopStop(showerSound);
    resetTool(1);
}

void Level_Screen_3::tool_2_touch_end() {
    resetTool(2, false);
    park(fanTip, {2000, 2000});
}

void Level_Screen_3::tool_3_touch_end() {
    loopStop(towelSound);
    resetTool(3);
}

void Level_Screen_3::tool_4_touch_end() {
    injectionTool->stopAllActions();
    injectionTool->setTexture("L3_injection_01.png");
    resetTool(4);
}

void Level_Screen_3::tool_5_touch_end() {
    creamTool->setVisible(true);
    creamTool->setRotation(0);
    resetTool(5);
}

// --- step 1: the shower washes the dust off -----------------------------------------------------

void Level_Screen_3::sprayDust() {
    // The water runs from the first move, wherever the shower is.
    loopStart(showerSound);
    if (!sprayDust1->boundingBox().containsPoint(sprayParticles->position()))
        return;
    if (rub(sprayDust1, -1, {sprayDust2, sprayDust3})) {
        tool_1_touch_end();
        stepCompleted(1);
    }
}

// --- step 2: the fan blows the puffs away -------------------------------------------------------

void Level_Screen_3::blowPuffs() {
    const std::array<std::pair<eng::ParticleSystem*, int*>, 3> puffs = {
        {{fanPuff1, &puffDone1}, {fanPuff2, &puffDone2}, {fanPuff3, &puffDone3}}};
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
    if (!iceBagTool->boundingBox().intersectsRect(injuredArea->boundingBox())) {
        loopStop(towelSound);
        return;
    }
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
    const auto flags = injectedFlags();
    for (int k = 1; k <= 6; ++k) {
        if (*flags[k - 1] || !injectionTip->boundingBox().intersectsRect(pimple(k)->boundingBox()))
            continue;
        pimpleIndex = k;
        *flags[k - 1] = 1;
        method_4();
        return;  // one pimple a needle, even where two lie under the tip
    }
}

void Level_Screen_3::method_4() {
    // The drag is over: the syringe waits beside its pimple for the tap, with the menu still live.
    inPlay = false;
    injectionWaiting_ = true;
    placeAt(injectionTool, kInjectionWaits[pimpleIndex - 1]);
}

void Level_Screen_3::panelTouchBegan() {
    if (injectionWaiting_ && injectionTool->boundingBox().containsPoint(touchPoint))
        method_4_pause();
}

void Level_Screen_3::method_4_pause() {
    const int k = pimpleIndex;
    timedHit(
        1.5f,
        [this, k] {
            injectionWaiting_ = false;
            playEffectIfMusic("Pimple Burst.mp3");
            injectionTool->runAction(eng::act::animate(frameNames("L3_injection_0%d.png", 1, 4), 0.3f, 1));
            pimple(k)->runAction(eng::act::fadeOut(1.5f));
            mark(k)->runAction(eng::act::fadeIn(1.5f));
        },
        [this] { method_4_resume(0); });
}

void Level_Screen_3::method_4_resume(float) {
    inPlay = true;
    park(pimple(pimpleIndex));
    if (injected1 == 1 && injected2 == 1 && injected3 == 1 && injected4 == 1 && injected5 == 1 &&
        injected6 == 1)
        stepCompleted(4);
}

// --- step 5: cream on each mark -----------------------------------------------------------------

void Level_Screen_3::creamMarks() {
    const auto flags = creamedFlags();
    for (int k = 1; k <= 6; ++k) {
        if (*flags[k - 1] || !creamTip->boundingBox().intersectsRect(mark(k)->boundingBox()))
            continue;
        creamIndex = k;
        *flags[k - 1] = 1;
        method_5_pause();
        return;  // one mark a squeeze
    }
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
            cream(k)->runAction(eng::act::scaleTo(1.0f, 1.0f));
            scheduleOnce([this](float dt) { method_5_action(dt); }, 1.0f);
        },
        [this] { method_5_resume(0); });
}

void Level_Screen_3::method_5_action(float) {
    playEffectIfMusic("Pimple Burst.mp3");
    creamTool->setVisible(false);
    cream(creamIndex)->runAction(eng::act::fadeOut(1.0f));
    mark(creamIndex)->runAction(eng::act::fadeOut(1.0f));
}

void Level_Screen_3::method_5_resume(float) {
    park(mark(creamIndex), {8000, 8000});
    if (creamed1 == 1 && creamed2 == 1 && creamed3 == 1 && creamed4 == 1 && creamed5 == 1 && creamed6 == 1)
        stepCompleted(5);
}
