#include "levels/level6/Level_Screen_6.h"

#include <array>

#include "engine/action.h"

namespace act = eng::act;

namespace {

const LevelTable kLevelSix{
    .firstStep = 0,
    .toolListImage = "L6_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .footNodes = {"footSprite", "footCloseup"},
};

// Where the spray stands and its tip points while it mists dust spot N.
struct SprayPose {
    eng::Vec2 tool, tip;
};
const std::array<SprayPose, 3> kSprayPoses = {
    {{{514, 411}, {464, 496}}, {{375, 400}, {325, 485}}, {{420, 290}, {370, 375}}}};
const std::array<eng::Vec2, 3> kCreamToolPoints = {{{510, 568}, {457, 580}, {398, 590}}};
const std::array<eng::Vec2, 2> kFragmentFalls = {{{307, -20}, {508, -55}}};

}  // namespace

Level_Screen_6::Level_Screen_6() : LevelScreen(kLevelSix) {
    exposeFlags({LEVEL6_FLAGS(LEVEL_FLAG_ENTRY)});
}

eng::Sprite* Level_Screen_6::sprayDust(int n) const {
    return std::array{sprayDust1, sprayDust2, sprayDust3}[n - 1];
}
eng::Sprite* Level_Screen_6::creamSpot(int n) const {
    return std::array{creamSpot1, creamSpot2, creamSpot3}[n - 1];
}
eng::Sprite* Level_Screen_6::creamBlob(int n) const {
    return std::array{creamBlob1, creamBlob2, creamBlob3}[n - 1];
}
eng::Sprite* Level_Screen_6::nailScratch(int n) const {
    return std::array{nailScratch1, nailScratch2, nailScratch3}[n - 1];
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_6::buildContent() {
    bgSprite = addSprite("bgSprite", "L6_bg.png", {384, 512}, 0);
    deskPanel = addSprite("deskPanel", "desk_pnl.png", {384, 105.67f}, 0);
    footSprite = addSprite("footSprite", "foot_character_01.png", {384, 512}, 0);
    footCloseup = addSprite("footCloseup", "foot_character_02.png", {384, 512}, 0);
    // The loose fragments lie on the nail: drawn above the close-up, which is opaque where they are.
    nailFragment1 = addSprite("nailFragment1", "L6_nail_cut_01_01.png", {307, 680}, 1);
    nailFragment1->setVisible(false);
    nailFragment2 = addSprite("nailFragment2", "L6_nail_cut_01_02.png", {508, 645}, 1);
    nailFragment2->setVisible(false);
    longNail = addSprite("longNail", "L6_nail_01.png", {409, 650}, 0);
    longNail->setVisible(false);
    magnifierFrame = addSprite("magnifierFrame", "L6_magnifly_big.png", {384, 512}, 0);
    magnifierFrame->setVisible(false);
    sprayDust1 = addSprite("sprayDust1", "L6_spray_dust_01.png", {430, 490}, 0);
    sprayDust2 = addSprite("sprayDust2", "L6_spray_dust_02.png", {300, 490}, 0);
    sprayDust3 = addSprite("sprayDust3", "L6_spray_dust_03.png", {345, 375}, 0);
    for (int n = 1; n <= 3; ++n) sprayDust(n)->setVisible(false);
    nailScratch1 = addSprite("nailScratch1", "L4_nail_scratch_01.png", {332, 766}, 0);
    nailScratch2 = addSprite("nailScratch2", "L4_nail_scratch_02.png", {332, 766}, 0);
    nailScratch3 = addSprite("nailScratch3", "L4_nail_scratch_03.png", {332, 766}, 0);
    cutterTarget = addSprite("cutterTarget", "L6_nail_cut_back.png", {433, 728}, -1);
    nailDirt1 = addSprite("nailDirt1", "L6_nail_dust_clean_01.png", {403, 648}, 0);
    nailDirt2 = addSprite("nailDirt2", "L6_nail_dust_clean_02.png", {403, 648}, 0);
    nailDirt3 = addSprite("nailDirt3", "L6_nail_dust_clean_03.png", {403, 648}, 0);
    for (eng::Sprite* d : {nailDirt1, nailDirt2, nailDirt3}) d->setVisible(false);
    creamBlob1 = addSprite("creamBlob1", "L6_cream.png", {477, 666}, 0);
    creamBlob2 = addSprite("creamBlob2", "L6_cream.png", {430, 680}, 0);
    creamBlob3 = addSprite("creamBlob3", "L6_cream.png", {370, 680}, 0);
    for (int n = 1; n <= 3; ++n) creamBlob(n)->setScale(0.0f);

    deskMagnifier = addSprite("deskMagnifier", "L6_magnifly_glass.png", {384, 120}, 3);
    magnifierTool = addSprite("magnifierTool", "L6_magnifly_glass.png", {2000, 2000}, 0);
    magnifierTip = addSprite("magnifierTip", "dott_sprite.png", {2000, 2000}, -1);
    // Tools 1 to 5 wait right of the screen until the zoom slides them in.
    deskSpray = addSprite("deskSpray", "L6_spray_01.png", {833, 100}, 3);
    sprayTool = addSprite("sprayTool", "L6_spray_01.png", {2000, 2000}, 0);
    sprayTip = addSprite("sprayTip", "dott_sprite.png", {2000, 2000}, -1);
    deskNailCleaner = addSprite("deskNailCleaner", "L6_nail_clean.png", {958, 97}, 3);
    nailCleanerTip = addSprite("nailCleanerTip", "dott_sprite.png", {5000, 5000}, -1);
    nailCleanerTip->setScale(2.5f * designScaleX, 2.5f * designScaleY);
    nailCleanerTool = addSprite("nailCleanerTool", "L6_nail_clean.png", {5000, 5000}, 3);
    deskCream = addSprite("deskCream", "L2_cream_desk_01.png", {1116, 100}, 3);
    creamTip = addSprite("creamTip", "dott_sprite.png", {5000, 5000}, -1);
    creamSpot1 = addSprite("creamSpot1", "dott_sprite.png", {477, 666}, -1);
    creamSpot2 = addSprite("creamSpot2", "dott_sprite.png", {430, 680}, -1);
    creamSpot3 = addSprite("creamSpot3", "dott_sprite.png", {370, 680}, -1);
    creamTool = addSprite("creamTool", "L2_cream_desk_01.png", {2000, 2000}, 0);
    deskDuster = addSprite("deskDuster", "L6_nail_dust_0.png", {1293, 110}, 3);
    dusterTool = addSprite("dusterTool", "L6_nail_dust_0.png", {5000, 5000}, 3);
    dusterTip = addSprite("dusterTip", "dott_sprite.png", {5000, 5000}, -1);
    deskCutter = addSprite("deskCutter", "L6_nail_cutter_desk.png", {1454, 110}, 3);
    cutterTool = addSprite("cutterTool", "L6_nail_cutter_desk.png", {2000, 2000}, 3);
    cutterTip = addSprite("cutterTip", "dott_sprite.png", {5000, 5000}, -1);

    setTools({
        {.step = 0,
         .holdValue = 10,  // 0 means no tool
         .deskIcon = deskMagnifier,
         .heldTool = magnifierTool,
         .hitMarker = magnifierTip,
         .heldOffset = {0, 100},
         .markerOffset = {0, 140},
         .handPoint = {384, 250},
         .hintImage = "L6_hit_01.png",
         .moved = [this] { lookThroughMagnifier(); },
         .released = [this] { tool_0_touch_end(); }},
        {.step = 1,
         .deskIcon = deskSpray,
         .heldTool = sprayTool,
         .hitMarker = sprayTip,
         .markerOffset = {-50, 85},
         .handPoint = {80, 250},
         .hintImage = "L6_hit_02.png",
         .moved = [this] { sprayDustSpots(); },
         .released = [this] { tool_1_touch_end(); }},
        {.step = 2,
         .deskIcon = deskNailCleaner,
         .heldTool = nailCleanerTool,
         .hitMarker = nailCleanerTip,
         .heldOffset = {0, 50},
         .markerOffset = {-10, 120},
         .handPoint = {230, 250},
         .hintImage = "L6_hit_03.png",
         .moved = [this] { cleanNail(); },
         .released = [this] { tool_2_touch_end(); }},
        {.step = 3,
         .deskIcon = deskCream,
         .heldTool = creamTool,
         .hitMarker = creamTip,
         .markerOffset = {-30, 90},
         .handPoint = {384, 250},
         .hintImage = "L6_hit_04.png",
         .moved = [this] { creamSpots(); },
         .released = [this] { tool_3_touch_end(); }},
        {.step = 4,
         .deskIcon = deskDuster,
         .heldTool = dusterTool,
         .hitMarker = dusterTip,
         .heldOffset = {-20, 50},
         .markerOffset = {-35, 130},
         .handPoint = {525, 250},
         .hintImage = "L6_hit_05.png",
         .moved = [this] { brushFragments(); },
         .released = [this] { tool_4_touch_end(); }},
        {.step = 5,
         .deskIcon = deskCutter,
         .heldTool = cutterTool,
         .hitMarker = cutterTip,
         .heldOffset = {-20, 50},
         .markerOffset = {-60, 150},
         .handPoint = {685, 250},
         .hintImage = "L6_hit_06.png",
         .moved = [this] { cutNail(); },
         .released = [this] { tool_5_touch_end(); }},
    });

    buildToolList();
    buildCompletePanel();
    buildHintAndHand();
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_6::tool_0_touch_end() {
    resetTool(0);
}
void Level_Screen_6::tool_1_touch_end() {
    resetTool(1);
}
void Level_Screen_6::tool_2_touch_end() {
    resetTool(2);
}
void Level_Screen_6::tool_3_touch_end() {
    resetTool(3);
}
void Level_Screen_6::tool_4_touch_end() {
    resetTool(4);
}
void Level_Screen_6::tool_5_touch_end() {
    // The cutter's marker stays where it is; it is moved again before it is next tested.
    resetTool(5, false);
}

// --- step 0: the magnifier zooms into the nail --------------------------------------------------

void Level_Screen_6::lookThroughMagnifier() {
    if (magnifierTip->boundingBox().intersectsRect(nailScratch1->boundingBox()))
        method_0_pause();
}

void Level_Screen_6::method_0_pause() {
    timedHit(
        1.0f,
        [this] {
            placeAt(magnifierTool, {325, 713});
            // Plain scales: the zoom multiplies the scene, not the design space.
            auto zoom = [this](eng::Node* n, float scale, eng::Vec2 to) {
                n->runAction(act::spawn(act::scaleTo(1.0f, scale), act::moveTo(1.0f, dp(to))));
            };
            zoom(magnifierTool, 3, {384, 412});
            zoom(footSprite, 2, {500, 50});
            zoom(footCloseup, 2, {500, 50});
            for (int n = 1; n <= 3; ++n) zoom(nailScratch(n), 2, {395, 555});
            zoom(bgSprite, 2, {435, 440});
            deskSlide({{deskMagnifier, {-384, 120}},
                       {deskSpray, {80, 100}},
                       {deskNailCleaner, {230, 100}},
                       {deskCream, {384, 100}},
                       {deskDuster, {525, 110}},
                       {deskCutter, {685, 110}}});
        },
        [this] { method_0_resume(0); });
}

void Level_Screen_6::method_0_resume(float) {
    // Plain scale 1 again, then the close-up pictures in place of the zoomed ones.
    applyView({
        {.node = footSprite, .park = true, .scale = eng::Vec2{1, 1}},
        {.node = bgSprite, .place = eng::Vec2{384, 512}, .image = "L6_bg_02.png", .scale = eng::Vec2{1, 1}},
        {.node = footCloseup, .place = eng::Vec2{409, 650}, .image = "L6_nail.png", .scale = eng::Vec2{1, 1}},
        {.node = nailScratch1,
         .place = eng::Vec2{409, 650},
         .image = "L6_nail_cut_01.png",
         .scale = eng::Vec2{1, 1}},
        {.node = nailScratch2,
         .place = eng::Vec2{409, 650},
         .image = "L6_nail_cut_02.png",
         .scale = eng::Vec2{1, 1}},
        {.node = nailScratch3,
         .place = eng::Vec2{409, 650},
         .image = "L6_nail_cut_03.png",
         .scale = eng::Vec2{1, 1}},
        {.node = magnifierTool, .scale = eng::Vec2{1, 1}},
        {.node = magnifierFrame, .visible = true},
        {.node = longNail, .visible = true},
        {.node = sprayDust1, .visible = true},
        {.node = sprayDust2, .visible = true},
        {.node = sprayDust3, .visible = true},
        {.node = nailFragment1, .visible = true},
        {.node = nailFragment2, .visible = true},
        {.node = nailDirt1, .visible = true},
        {.node = nailDirt2, .visible = true},
        {.node = nailDirt3, .visible = true},
    });
    hintSprite->setTexture("L6_hit_02.png");
    ParticalCleanStars();
    showHandAt({80, 250});
    // No tick and no tool list for the zoom: the spray's step starts at once.
    currentStep = 1;
}

// --- step 1: spray on the three dust spots ------------------------------------------------------

void Level_Screen_6::sprayDustSpots() {
    int* done[3] = {&dustDone1, &dustDone2, &dustDone3};
    for (int n = 1; n <= 3; ++n) {
        if (!sprayTip->boundingBox().intersectsRect(sprayDust(n)->boundingBox()))
            continue;
        sprayDustIndex = n;
        *done[n - 1] = 1;
        method_1_pause();
        break;  // one spot a mist, even where two lie under the tip
    }
}

void Level_Screen_6::method_1_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Mask.mp3");
            sprayTool->setTexture("L6_spray_02.png");
            const SprayPose& pose = kSprayPoses[sprayDustIndex - 1];
            placeAt(sprayTool, pose.tool);
            placeAt(sprayTip, pose.tip);
            sprayParticles = addParticles("sprayParticles", "blue1_sprey_part.plist", pose.tip, 0);
            scheduleOnce([this](float dt) { method_1_action(dt); }, 1.0f);
        },
        [this] { method_1_resume(0); });
}

void Level_Screen_6::method_1_action(float) {
    sprayTool->setTexture("L6_spray_01.png");
    sprayDust(sprayDustIndex)->runAction(act::fadeOut(1.0f));
}

void Level_Screen_6::method_1_resume(float) {
    placeAt(sprayDust(sprayDustIndex), {8000, 8000});
    if (dustDone1 == 1 && dustDone2 == 1 && dustDone3 == 1)
        stepCompleted(1);
}

// --- step 2: the nail cleaner rubs the dirt away ------------------------------------------------

void Level_Screen_6::cleanNail() {
    if (!nailCleanerTip->boundingBox().intersectsRect(nailDirt1->boundingBox()))
        return;
    if (rub(nailDirt1, -1, {nailDirt2, nailDirt3})) {
        tool_2_touch_end();
        stepCompleted(2);
    }
}

// --- step 3: cream on the three spots -----------------------------------------------------------

void Level_Screen_6::creamSpots() {
    int* done[3] = {&creamDone1, &creamDone2, &creamDone3};
    for (int n = 1; n <= 3; ++n) {
        if (!creamTip->boundingBox().intersectsRect(creamSpot(n)->boundingBox()))
            continue;
        creamSpotIndex = n;
        *done[n - 1] = 1;
        method_3_pause();
        break;
    }
}

void Level_Screen_6::method_3_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Pimple Burst.mp3");
            creamTool->setTexture("L2_cream_desk_02.png");
            placeAt(creamTool, kCreamToolPoints[creamSpotIndex - 1]);
            creamBlob(creamSpotIndex)->runAction(act::scaleTo(1.0f, 1.0f));
            scheduleOnce([this](float dt) { method_3_action(dt); }, 1.0f);
        },
        [this] { method_3_resume(0); });
}

void Level_Screen_6::method_3_action(float) {
    static const char* const kCreamed[3] = {"L6_nail_cream_01.png", "L6_nail_cream_02.png",
                                            "L6_nail_cream_03.png"};
    creamTool->setTexture("L2_cream_desk_01.png");
    creamBlob(creamSpotIndex)->runAction(act::fadeOut(1.0f));
    nailScratch(creamSpotIndex)->setTexture(kCreamed[creamSpotIndex - 1]);
}

void Level_Screen_6::method_3_resume(float) {
    park(creamSpot(creamSpotIndex));
    nailScratch(creamSpotIndex)->runAction(act::fadeOut(1.0f));
    if (creamDone1 == 1 && creamDone2 == 1 && creamDone3 == 1)
        stepCompleted(3, 1.0f);
}

// --- step 4: the duster brushes the loose fragments off -----------------------------------------

void Level_Screen_6::brushFragments() {
    eng::Sprite* fragments[2] = {nailFragment1, nailFragment2};
    int* done[2] = {&fragmentDone1, &fragmentDone2};
    for (int k = 0; k < 2; ++k) {
        // A fragment already falling is not brushed again.
        if (*done[k] == 1 || !dusterTip->boundingBox().intersectsRect(fragments[k]->boundingBox()))
            continue;
        playEffectIfMusic("Twizzer.mp3");
        *done[k] = 1;
        fragments[k]->runAction(
            act::spawn(act::moveTo(1.0f, dp(kFragmentFalls[k])), act::rotateTo(1.0f, 500)));
        if (fragmentDone1 == 1 && fragmentDone2 == 1) {
            tool_4_touch_end();
            stepCompleted(4, 1.0f);
        }
    }
}

// --- step 5: the nail cutter --------------------------------------------------------------------

void Level_Screen_6::cutNail() {
    if (cutterTip->boundingBox().intersectsRect(cutterTarget->boundingBox()))
        method_5_pause();
}

void Level_Screen_6::method_5_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Twizzer.mp3");
            cutterTool->setTexture("L6_nail_cutter_01.png");
            placeAt(cutterTool, {484, 845});
            cutterTool->runAction(act::animate(frameNames("L6_nail_cutter_0%d.png", 1, 3), 0.3f));
            scheduleOnce([this](float dt) { method_5_action(dt); }, 1.0f);
        },
        [this] { method_5_resume(0); });
}

void Level_Screen_6::method_5_action(float) {
    playEffectIfMusic("Twizzer.mp3");
    cutterTool->setTexture("L6_nail_cutter_01.png");
    placeAt(cutterTool, {427, 866});
    cutterTool->runAction(act::animate(frameNames("L6_nail_cutter_0%d.png", 1, 3), 0.3f));
}

void Level_Screen_6::method_5_resume(float) {
    longNail->runAction(act::spawn(act::moveTo(1.0f, dp(409, -50)), act::rotateTo(1.0f, 500)));
    stepCompleted(5, 1.0f);
}
