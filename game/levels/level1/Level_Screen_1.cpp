#include "levels/level1/Level_Screen_1.h"

#include <array>
#include <string>

#include "engine/action.h"

namespace {

const LevelTable kLevelOne{
    .toolListImage = "L1_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .blinks = true,
    .footNodes = {"footSprite"},
};

// Tweezers and germ remover work with their tip, 30 left of and 80 above the finger.
const eng::Vec2 kTipOffset{-30, 80};

// Chooser nodes wait below the screen and rise by this much.
constexpr float kChooserRise = 400.0f;
const eng::Vec2 kChooserPanelHidden{384, -250};
const std::array<eng::Vec2, 8> kThumbHidden = {
    {{210, -195}, {325, -195}, {440, -195}, {555, -195}, {210, -310}, {325, -310}, {440, -310}, {555, -310}}};
const eng::Vec2 kChooserCloseHidden{640, -135};

std::string numbered(const char* format, int k) {
    return LevelLayer::frameNames(format, k, k).front();
}

}  // namespace

Level_Screen_1::Level_Screen_1() : LevelScreen(kLevelOne) {
    exposeFlags({LEVEL1_FLAGS(LEVEL_FLAG_ENTRY)});
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_1::buildContent() {
    bgSprite = addSprite("bgSprite", "L1_bg.png", {384, 512}, 0);
    buildPatient();
    deskPanel = addSprite("deskPanel", "desk_pnl.png", {384, 105.67f}, 0);
    footSprite = addSprite("footSprite", "foot_character.png", {384, 512}, 0);
    redDot1 = addSprite("redDot1", "L1_red_dot.png", {290, 363}, 0);
    redDot2 = addSprite("redDot2", "L1_red_dot.png", {225, 491}, 0);
    thorn1 = addSprite("thorn1", "L1_kata_01.png", {300, 375}, 0);
    thorn2 = addSprite("thorn2", "L1_kata_02.png", {215, 505}, 0);
    scratch1 = addSprite("scratch1", "L1_scratch_marks_01.png", {315, 562}, 0);
    scratch2 = addSprite("scratch2", "L1_scratch_marks_02.png", {175, 472}, 0);
    germ1 = addSprite("germ1", "L1_jams_01.png", {212, 571}, 0);
    germ2 = addSprite("germ2", "L1_jams_02.png", {278, 420}, 0);
    germ3 = addSprite("germ3", "L1_jams_03.png", {333, 330}, 0);
    germ4 = addSprite("germ4", "L1_jams_01.png", {348, 233}, 0);
    germ5 = addSprite("germ5", "L1_jams_02.png", {260, 215}, 0);
    germ6 = addSprite("germ6", "L1_jams_03.png", {211, 371}, 0);
    cut1 = addSprite("cut1", "L1_cut_01.png", {326, 461}, 0);
    cut2 = addSprite("cut2", "L1_cut_01_01.png", {257, 300}, 0);
    bandage1 = addSprite("bandage1", "L1_bandage_01.png", {315, 562}, 0);
    bandage1->setVisible(false);
    bandage2 = addSprite("bandage2", "L1_bandage_01.png", {175, 472}, 0);
    bandage2->setVisible(false);
    // Strips hang from their top edge, rolled up, and unroll downward over the cut.
    pato1 = addSprite("pato1", "L1_pato_01.png", {323, 508}, 0);
    pato1->setAnchorPoint({0.5f, 1.0f});
    pato1->setScaleY(0.0f);
    pato2 = addSprite("pato2", "L1_pato_01.png", {255, 358}, 0);
    pato2->setAnchorPoint({0.5f, 1.0f});
    pato2->setScaleY(0.0f);

    deskTweezers = addSprite("deskTweezers", "L1_twezer_desk.png", {65, 100}, 3);
    tweezersTool = addSprite("tweezersTool", "L4_twezer_open.png", {2000, 2000}, 0);
    tweezersTip = addSprite("tweezersTip", "L1_red_dot.png", {2000, 2000}, -1);
    deskBandage = addSprite("deskBandage", "L1_bandag_desk.png", {211, 97}, 3);
    bandageTip = addSprite("bandageTip", "dott_sprite.png", {5000, 5000}, -1);
    bandageTool = addSprite("bandageTool", "L1_bandag_desk.png", {5000, 5000}, 3);
    deskGermRemover = addSprite("deskGermRemover", "L1_jams_remove.png", {348, 100}, 3);
    germRemoverTip = addSprite("germRemoverTip", "dott_sprite.png", {5000, 5000}, -1);
    germRemoverTip->setScale(3 * designScaleX, 3 * designScaleY);
    germRemoverTool = addSprite("germRemoverTool", "L1_jams_remove.png", {2000, 2000}, 0);
    deskSoi = addSprite("deskSoi", "L1_soi_desk.png", {517, 93}, 3);
    soiTool = addSprite("soiTool", "L1_soi.png", {5000, 5000}, 3);
    soiTip = addSprite("soiTip", "dott_sprite.png", {5000, 5000}, -1);
    deskPato = addSprite("deskPato", "L1_pato_desk.png", {686, 95}, 3);
    patoTool = addSprite("patoTool", "L1_pato_01_01.png", {2000, 2000}, 3);
    patoTip = addSprite("patoTip", "dott_sprite.png", {5000, 5000}, -1);

    chooserPanel = addSprite("chooserPanel", "L1_bandage_bg.png", kChooserPanelHidden, 10);
    eng::Sprite** thumbs[8] = {&bandageThumb1, &bandageThumb2, &bandageThumb3, &bandageThumb4,
                               &bandageThumb5, &bandageThumb6, &bandageThumb7, &bandageThumb8};
    for (int k = 1; k <= 8; ++k)
        *thumbs[k - 1] = addSprite(numbered("bandageThumb%d", k), numbered("L1_bandage_thumb_%02d.png", k),
                                   kThumbHidden[k - 1], 10);
    chooserCloseButton = addSprite("chooserCloseButton", "popup_close.png", kChooserCloseHidden, 10);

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
         .moved = [this] { bandageScratches(); },
         .released = [this] { tool_2_touch_end(); }},
        {.step = 3,
         .deskIcon = deskGermRemover,
         .heldTool = germRemoverTool,
         .hitMarker = germRemoverTip,
         .markerOffset = kTipOffset,
         .handPoint = {335, 250},
         .hintImage = "L1_hint_03.png",
         .moved = [this] { scrubGerms(); },
         .released = [this] { tool_3_touch_end(); }},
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
         .handPoint = {670, 250},
         .hintImage = "L1_hint_05.png",
         .moved = [this] { coverCuts(); },
         .released = [this] { tool_5_touch_end(); }},
    });

    buildToolList();
    buildCompletePanel();
    buildHintAndHand();
}

eng::Sprite* Level_Screen_1::thumb(int k) const {
    const std::array<eng::Sprite*, 8> t = {bandageThumb1, bandageThumb2, bandageThumb3, bandageThumb4,
                                           bandageThumb5, bandageThumb6, bandageThumb7, bandageThumb8};
    return k >= 1 && k <= 8 ? t[k - 1] : nullptr;
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_1::tool_1_touch_end() {
    tweezersTool->stopAllActions();
    tweezersTool->setTexture("L4_twezer_open.png");
    resetTool(1);
}

void Level_Screen_1::tool_2_touch_end() {
    resetTool(2);
}

void Level_Screen_1::tool_3_touch_end() {
    resetTool(3);
}

void Level_Screen_1::tool_4_touch_end() {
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
    for (const Thorn& t : {Thorn{thorn1, redDot1, &thorn1Done}, Thorn{thorn2, redDot2, &thorn2Done}}) {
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
    for (const Scratch& s : {Scratch{scratch1, bandage1, &scratch1Bandaged, 1},
                             Scratch{scratch2, bandage2, &scratch2Bandaged, 2}}) {
        if (!bandageTip->boundingBox().intersectsRect(s.scratch->boundingBox()))
            continue;
        playEffectIfMusic("Mask.mp3");
        lastBandagedScratch = s.number;
        *s.bandaged = 1;
        s.bandage->setVisible(true);
        // Parks the marker too, so the other scratch cannot be hit in the same pass.
        tool_2_touch_end();
        scheduleOnce([this](float dt) { Bandage_Screen_Show(dt); }, 0.0f);
    }
}

void Level_Screen_1::moveChooser(float dy) {
    auto slide = [this, dy](eng::Node* n, eng::Vec2 hidden) {
        n->runAction(eng::act::easeBackInOut(eng::act::moveTo(1.0f, dp(hidden.x, hidden.y + dy))));
    };
    slide(chooserPanel, kChooserPanelHidden);
    for (int k = 1; k <= 8; ++k) slide(thumb(k), kThumbHidden[k - 1]);
    slide(chooserCloseButton, kChooserCloseHidden);
}

void Level_Screen_1::Bandage_Screen_Show(float) {
    // Cleared when the chooser opens, not when it closes: after both scratches are done the tool
    // list is up (inPlay 0) while this button still slides away, and a tap on it then must not
    // close the chooser a second time.
    chooserClosePending_ = false;
    chooserUp_ = true;
    resumeInput();
    setHudEnabled(false);
    inPlay = false;
    moveChooser(kChooserRise);
}

void Level_Screen_1::panelTouchBegan() {
    if (chooserClosePending_ || !chooserCloseButton->boundingBox().containsPoint(touchPoint))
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
    for (int k = 1; k <= 8; ++k) {
        eng::Sprite* t = thumb(k);
        if (!t->boundingBox().containsPoint(touchPoint))
            continue;
        pulse(t, 0.9f, s);
        const std::string image = numbered("L1_bandage_%02d.png", k);
        if (lastBandagedScratch == 1)
            bandage1->setTexture(image);
        else if (lastBandagedScratch == 2)
            bandage2->setTexture(image);
    }
}

void Level_Screen_1::Bandage_Screen_Out(float) {
    chooserUp_ = false;
    resumeInput();
    setHudEnabled(true);
    inPlay = true;
    moveChooser(0.0f);
    if (scratch1Bandaged == 1 && scratch2Bandaged == 1)
        stepCompleted(2);
    else
        showHandAt({200, 250});
}

// --- step 3: germs ------------------------------------------------------------------------------

void Level_Screen_1::scrubGerms() {
    const std::array<std::pair<eng::Sprite*, int*>, 6> germs = {{{germ1, &germ1Done},
                                                                 {germ2, &germ2Done},
                                                                 {germ3, &germ3Done},
                                                                 {germ4, &germ4Done},
                                                                 {germ5, &germ5Done},
                                                                 {germ6, &germ6Done}}};
    for (const auto& [germ, done] : germs) {
        if (!germRemoverTip->boundingBox().intersectsRect(germ->boundingBox()))
            continue;
        if (rub(germ, -3)) {
            ParticalCleanStars();
            *done = 1;
            JUMS_COMPLETE();
        }
    }
}

void Level_Screen_1::JUMS_COMPLETE() {
    if (germ1Done == 1 && germ2Done == 1 && germ3Done == 1 && germ4Done == 1 && germ5Done == 1 &&
        germ6Done == 1) {
        tool_3_touch_end();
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
    for (const Cut& c : {Cut{cut1, &cut1Stage, 1}, Cut{cut2, &cut2Stage, 2}}) {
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
            soiTool->setRotation(-45);
            soiTool->runAction(eng::act::spawn(eng::act::rotateBy(1.0f, 90), eng::act::moveTo(1.0f, dp(to))));
        },
        [this] { method_4_resume(0); });
}

void Level_Screen_1::method_4_resume(float) {
    eng::Sprite* cut = soiTarget == 1 ? cut1 : cut2;
    int& stage = soiTarget == 1 ? cut1Stage : cut2Stage;
    if (stage == 0) {
        stage = 1;
        cut->setTexture("L1_cut_02.png");
    } else if (stage == 1) {
        stage = 2;
        cut->setTexture("L1_cut_03.png");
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
    for (const Cut& c : {Cut{cut1, &cut1Covered, 1}, Cut{cut2, &cut2Covered, 2}}) {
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
            eng::Sprite* strip = patoTarget == 1 ? pato1 : pato2;
            const eng::Vec2 from = patoTarget == 1 ? eng::Vec2{324, 507} : eng::Vec2{260, 360};
            const eng::Vec2 to = patoTarget == 1 ? eng::Vec2{324, 400} : eng::Vec2{260, 230};
            placeAt(patoTool, from);
            strip->runAction(eng::act::scaleTo(1.0f, 1.0f, 1.0f));
            patoTool->runAction(eng::act::moveTo(1.0f, dp(to)));
        },
        [this] { method_5_resume(0); });
}

void Level_Screen_1::method_5_resume(float) {
    if (cut1Covered == 1 && cut2Covered == 1)
        stepCompleted(5);
    else
        showHandAt({670, 250});
}
