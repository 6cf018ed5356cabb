/*
 * Runs nine treatment steps on a leg, from the x-ray to the last strip over the cut. A held tool's
 * moved callback tests its marker against a target; a hit goes to method_N_pause, whose timed hit
 * shows the effect and then calls method_N_resume, which reports the step done. Step 2 differs, as
 * rubbing alone finishes it. Steps 6 and 7 play on a close-up of the leg, which stepAdvanced opens
 * after step 5 and closes after step 7 while the desk icons slide by a page. Steps 8 and 9 take
 * four hits, counted by soiPassCount and patoCount.
 */
#include "levels/level2/Level_Screen_2.h"

#include <array>

#include "engine/action.h"

namespace {

// One row a node, in creation order (later on top among equal z-orders).
// clang-format off
const SceneRow kScene[] = {
    {.name = "bgSprite", .image = "L2_bg.png", .at = {384, 512}},
    // Grows to the plain scale 1 when the view changes.
    {.name = "legCloseup", .image = "L2_lag_bg.png", .at = {384, 512}, .scale = {0, 0}, .foot = true},
    {.name = "deskPanel", .image = "desk_pnl.png", .at = {384, 105.67f}},
    {.name = "footSprite1", .image = "foot_character_01.png", .at = {384, 512}, .foot = true},
    {.name = "footSprite2", .image = "foot_character_02.png", .at = {384, 512}, .foot = true},
    {.name = "teachOverlay", .image = "L2_teach.png", .at = {375, 530}, .opacity = 0},
    {.name = "legCut", .image = "L2_lag_cut_01.png", .at = {375, 530}, .scale = {0, 1}},
    {.name = "cutLine", .image = "L1_line.png", .at = {375, 530}, .hidden = true},
    {.name = "creamBlob", .image = "L2_cream_02.png", .at = {345, 523}, .scale = {0, 0}},
    {.name = "legPlaster", .image = "L2_lag_plat.png", .at = {384, 512}, .hidden = true},
    // The first strip hangs from its top edge, rolled up, and unrolls down the cut.
    {.name = "pato1", .image = "L2_pato_01.png", .at = {380, 650}, .scale = {1, 0}, .anchor = {{0.5f, 1}}},
    {.name = "pato2", .image = "L2_pato_02.png", .at = {380, 483}, .hidden = true},
    {.name = "pato3", .image = "L2_pato_03.png", .at = {380, 483}, .hidden = true},
    {.name = "pato4", .image = "L2_pato_04.png", .at = {380, 483}, .hidden = true},

    // Desk page 1.
    {.name = "deskXray", .image = "L2_x-ray_desk.png", .at = {100, 100}, .z = 3},
    {.name = "xrayPlate", .image = "L2_x-ray_01.png", .at = {2000, 2000}},
    {.name = "xrayTip", .image = "dott_sprite.png", .at = {2000, 2000}, .z = -1, .scale = {2, 2}},
    {.name = "xrayTarget", .image = "dott_sprite.png", .at = {390, 545}, .z = -1, .scale = {2, 2}},
    {.name = "deskGermRemover", .image = "L1_jams_remove.png", .at = {255, 100}, .z = 3},
    {.name = "germRemoverTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1, .scale = {3, 3}},
    {.name = "germRemoverTool", .image = "L1_jams_remove.png", .at = {5000, 5000}, .z = 3},
    {.name = "deskCutter", .image = "L2_cutter_desk.png", .at = {400, 105}, .z = 3},
    {.name = "cutterTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "cutterTarget", .image = "dott_sprite.png", .at = {377, 618}, .z = -1},
    {.name = "cutterTool", .image = "L2_cutter_desk.png", .at = {2000, 2000}},
    {.name = "deskScissors1", .image = "L2_scissors_01_desk.png", .at = {550, 100}, .z = 3},
    {.name = "scissors1Tool", .image = "L2_scissors_01_desk.png", .at = {5000, 5000}, .z = 3},
    {.name = "scissorsTarget", .image = "dott_sprite.png", .at = {375, 530}, .z = -1},
    {.name = "scissors1Tip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "deskScissors2", .image = "L2_scissors_02_desk.png", .at = {685, 100}, .z = 3},
    {.name = "scissors2Tool", .image = "L2_scissors_02_desk.png", .at = {2000, 2000}, .z = 3},
    {.name = "scissors2Tip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    // Desk page 2, waiting off screen to the right.
    {.name = "deskCream", .image = "L2_cream_desk_01.png", .at = {952, 100}, .z = 3},
    {.name = "creamTool", .image = "L2_cream_desk_01.png", .at = {2000, 2000}, .z = 3},
    {.name = "creamTarget", .image = "dott_sprite.png", .at = {323, 535}, .z = -1},
    {.name = "creamTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "deskPlaster", .image = "L2_plat_desk.png", .at = {1352, 100}, .z = 3},
    {.name = "plasterTool", .image = "L2_plat_desk.png", .at = {2000, 2000}, .z = 3},
    {.name = "plasterTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    // Desk page 3, further right.
    {.name = "deskSoi", .image = "L1_soi_desk.png", .at = {918, 100}, .z = 3},
    {.name = "soiTool", .image = "L1_soi.png", .at = {2000, 2000}, .z = 3},
    // Where the first pass is hit; each pass moves it for the next.
    {.name = "soiPassTarget", .image = "dott_sprite.png", .at = {375, 575}, .z = -1, .scale = {2, 2}},
    {.name = "soiTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "deskPato", .image = "L2_pato_desk.png", .at = {1368, 100}, .z = 3},
    {.name = "patoTool", .image = "L1_pato_01_01.png", .at = {2000, 2000}, .z = 3},
    {.name = "patoTarget1", .image = "dott_sprite.png", .at = {375, 630}, .z = -1, .scale = {2, 2}},
    // Strips 2 to 4 cross the cut anywhere along a tall, thin mark.
    {.name = "patoTarget2", .image = "dott_sprite.png", .at = {235, 560}, .z = -1, .scale = {1, 4}},
    {.name = "patoTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},

    {.shared = SharedRows::ToolList},
    {.shared = SharedRows::CompletePanel},
    // Points at where a strip goes; placed by the step.
    {.name = "dragHintHand", .image = "Hint_Hand.png", .at = {5000, 5000}, .z = 9},
};
// clang-format on

const LevelTable kLevelTwo{
    .heldZOrder = 9,
    .toolListImage = "L2_tools_list.png",
    // Two columns of ticks, waiting above the screen with the list.
    .tickPoints = {{350, 1779},
                   {565, 1779},
                   {350, 1639},
                   {565, 1639},
                   {350, 1499},
                   {565, 1499},
                   {350, 1359},
                   {565, 1359},
                   {350, 1224}},
    .scene = kScene,
};

// Scissors taken off the leg when the view changes to the close-up.
const eng::Vec2 kScissorsAway{5500, 5500};

// One swab pass: where its target goes at the hit (used by the next pass), the sweep of the tool,
// and the cut's look once the pass is over.
struct SoiPass {
    // Because the target moves during a pass, an entry serves the pass after it. The row and the
    // first entry both say {375, 575}, so passes one and two are hit there, pass three at y 540
    // and pass four at y 500; the last entry's 480 has no pass left to serve.
    eng::Vec2 target;
    // A sweep starts 20 right of and 20 above its own entry's target and runs 50 to the left at
    // one height.
    eng::Vec2 from;
    eng::Vec2 to;
    // Set by method_8_resume, so the cut keeps its old look until the sweep is over.
    const char* cutImage;
};
// Indexed by soiPassCount. The 4 here is repeated in the asserts and in the completion test of
// method_8_resume, so a change in the number of passes has to reach those too.
const std::array<SoiPass, 4> kSoiPasses = {{
    {{375, 575}, {395, 595}, {345, 595}, "L2_lag_cut_02.png"},
    {{375, 540}, {395, 560}, {345, 560}, "L2_lag_cut_03.png"},
    {{375, 500}, {395, 520}, {345, 520}, "L2_lag_cut_04.png"},
    {{375, 480}, {395, 500}, {345, 500}, "L2_lag_cut_05.png"},
}};

// Compares bounding boxes, not drawn shapes, so the scale in a marker's row sets how easy it is to
// hit: {2, 2} on xrayTarget doubles its box both ways.
bool touching(const eng::Node* a, const eng::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

}  // namespace

// No node exists yet at this point, so the tools, which hold node pointers, wait for sceneBuilt.
Level_Screen_2::Level_Screen_2() : LevelScreen(kLevelTwo) {
    exposeFlags({LEVEL2_FLAGS(LEVEL_FLAG_ENTRY)});
}

// Runs once the handles are filled, which the tool rows below rely on. Rows without a released
// callback fall back to resetTool with their step number; steps 4, 5 and 8 bring their own because
// the scissors may stay on the leg and the soi tool has to be turned back.
void Level_Screen_2::sceneBuilt() {
    // The pulse is started here once and not again, so it must survive the hand being parked
    // between strips.
    dragHintHand->runAction(eng::act::repeatForever(swell(1.0f, 0.9f)));
    drawOverBleed(dragHintHand);
    // The hand points of steps 6 to 9 match where the icons stand after their page has slid in,
    // not their rows: deskPato waits at x 1368 but is pointed at around x 600.
    setTools({
        {.step = 1,
         .deskIcon = deskXray,
         .heldTool = xrayPlate,
         .hitMarker = xrayTip,
         .handPoint = {100, 250},
         .hintImage = "L2_hint_01.png",
         .moved = [this] { scanLeg(); }},
        {.step = 2,
         .deskIcon = deskGermRemover,
         .heldTool = germRemoverTool,
         .hitMarker = germRemoverTip,
         .markerOffset = {-30, 80},
         .handPoint = {255, 250},
         .hintImage = "L2_hint_02.png",
         .moved = [this] { paintOverlay(); }},
        {.step = 3,
         .deskIcon = deskCutter,
         .heldTool = cutterTool,
         .hitMarker = cutterTip,
         .markerOffset = {-40, 80},
         .handPoint = {400, 250},
         .hintImage = "L2_hint_03.png",
         .moved = [this] { openCut(); }},
        {.step = 4,
         .deskIcon = deskScissors1,
         .heldTool = scissors1Tool,
         .hitMarker = scissors1Tip,
         .markerOffset = {-5, 90},
         .handPoint = {550, 250},
         .hintImage = "L2_hint_04.png",
         .pickedUp = [this] { scissors1Tool->setRotation(0); },
         .moved = [this] { setScissors1(); },
         .released = [this] { tool_4_touch_end(); }},
        {.step = 5,
         .deskIcon = deskScissors2,
         .heldTool = scissors2Tool,
         .hitMarker = scissors2Tip,
         .markerOffset = {-5, 90},
         .handPoint = {685, 250},
         .hintImage = "L2_hint_05.png",
         .moved = [this] { setScissors2(); },
         .released = [this] { tool_5_touch_end(); }},
        {.step = 6,
         .deskIcon = deskCream,
         .heldTool = creamTool,
         .hitMarker = creamTip,
         .markerOffset = {-25, 90},
         .handPoint = {163, 250},
         .hintImage = "L2_hint_06.png",
         .moved = [this] { squeezeCream(); }},
        {.step = 7,
         .deskIcon = deskPlaster,
         .heldTool = plasterTool,
         .hitMarker = plasterTip,
         .handPoint = {572, 250},
         .hintImage = "L2_hint_07.png",
         .moved = [this] { coverCream(); }},
        {.step = 8,
         .deskIcon = deskSoi,
         .heldTool = soiTool,
         .hitMarker = soiTip,
         .handPoint = {150, 250},
         .hintImage = "L2_hint_08.png",
         .moved = [this] { swabCut(); },
         .released = [this] { tool_8_touch_end(); }},
        {.step = 9,
         .deskIcon = deskPato,
         .heldTool = patoTool,
         .hitMarker = patoTip,
         .handPoint = {600, 250},
         .hintImage = "L2_hint_09.png",
         .moved = [this] { layStrip(); }},
    });
}

// --- views and desk pages -----------------------------------------------------------------------

void Level_Screen_2::stepAdvanced(int stepBefore) {
    // stepBefore is the step just left. The line shown after step 1 stays through the painting and
    // is hidden when the cut is opened; steps not named here change no view.
    if (stepBefore == 1)
        cutLine->setVisible(true);
    else if (stepBefore == 5)
        toCloseup();
    else if (stepBefore == 7)
        backToFoot();
}

// Opens the view for steps 6 and 7: the close-up grows from scale 0 in one second while the foot
// and what lies on it are hidden.
void Level_Screen_2::toCloseup() {
    // The close-up keeps its own proportions: plain scale, not the design factors.
    legCloseup->runAction(eng::act::scaleTo(1.0f, 1.0f));
    // legCloseup has an earlier row than these nodes and the same z-order, so they would draw over
    // it if they stayed visible. cutLine needs no entry, being hidden since step 3.
    applyView({{.node = footSprite1, .visible = false},
               {.node = footSprite2, .visible = false},
               {.node = teachOverlay, .visible = false},
               {.node = legCut, .visible = false}});
    // The spreading may still be running when the list is closed at once; parked, they stay away.
    park(scissors1Tool, kScissorsAway);
    // The touch ends leave a placed pair on the leg, so this is where both leave the view;
    // backToFoot does not bring them back.
    park(scissors2Tool, kScissorsAway);
    // Icons move left by 768, the width of a page: deskXray goes from 100 to -668 and deskCream
    // from 952 to 184. The step 8 and 9 icons stay off screen, since they are a page away from
    // their own places and slide in later.
    deskSlide({{deskXray, {-668, 100}},
               {deskGermRemover, {-513, 100}},
               {deskCutter, {-368, 105}},
               {deskScissors1, {-218, 100}},
               {deskScissors2, {-83, 100}},
               {deskCream, {184, 100}},
               {deskPlaster, {584, 100}}});
}

// Undoes toCloseup for steps 8 and 9, except for the scissors. The foot's nodes were only hidden,
// so the overlay returns as painted and the cut as wide as it was spread.
void Level_Screen_2::backToFoot() {
    legCloseup->runAction(eng::act::scaleTo(1.0f, 0.0f));
    // The cream and the plaster are children of the layer, not of legCloseup, so they do not
    // shrink with it and have to be hidden separately.
    applyView({{.node = creamBlob, .visible = false},
               {.node = legPlaster, .visible = false},
               {.node = footSprite1, .visible = true},
               {.node = footSprite2, .visible = true},
               {.node = teachOverlay, .visible = true},
               {.node = legCut, .visible = true}});
    // Another 768 to the left: deskCream leaves from 184 to -584, and deskSoi arrives from 918 at
    // 150.
    deskSlide({{deskCream, {-584, 100}},
               {deskPlaster, {-184, 100}},
               {deskSoi, {150, 100}},
               {deskPato, {600, 100}}});
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_2::tool_4_touch_end() {
    // Set into the cut, the scissors stay on the leg.
    resetTool(4, true, scissors1Placed == 0);
}

// The last argument is true only for a pair not yet set, which goes back to its parking place like
// other tools.
void Level_Screen_2::tool_5_touch_end() {
    // Left on the leg, their spreading keeps running.
    resetTool(5, true, scissors2Placed == 0);
}

// A sweep ends at +45 degrees, and this step has no pickedUp callback to straighten the tool as
// step 4 has, so the turn is undone here.
void Level_Screen_2::tool_8_touch_end() {
    soiTool->setRotation(0);
    resetTool(8);
}

// --- step 1: x-ray ------------------------------------------------------------------------------

void Level_Screen_2::scanLeg() {
    if (touching(xrayTip, xrayTarget))
        method_1_pause();
}

// The pattern the later pauses share: timedHit gets the length of the input pause, what to show at
// the hit, and what to do when the time is up.
void Level_Screen_2::method_1_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("camera_sound_effect.mp3");
            xrayPlate->setTexture("L2_x-ray_02.png");
            // Takes the plate from the finger to a fixed place over the leg, so the picture looks
            // the same wherever the target was touched.
            placeAt(xrayPlate, {382, 612});
        },
        [this] { method_1_resume(0); });
}

void Level_Screen_2::method_1_resume(float) {
    stepCompleted(1);
}

// --- step 2: painting the overlay ---------------------------------------------------------------

void Level_Screen_2::paintOverlay() {
    // One stroke a move; the stroke that reaches full opacity finishes the step.
    rubStep(2, germRemoverTip, teachOverlay, 1);
}

// --- step 3: opening the cut --------------------------------------------------------------------

void Level_Screen_2::openCut() {
    // The marker sits at {-40, 80} from the finger, so a hit on the centre of the target at {377,
    // 618} has the finger at {417, 538}. method_3_pause puts the tool at {422, 546}, so it hardly
    // jumps.
    if (touching(cutterTip, cutterTarget))
        method_3_pause();
}

// The blade's move and the opening both last the 2 seconds of the hit and so end together. A row's
// scale is multiplied by the design factors but an action's is not, which is why the cut's target
// scale names them: x goes from 0 to half, y keeps its value.
void Level_Screen_2::method_3_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Mask.mp3");
            placeAt(cutterTool, {422, 546});
            // placeAt takes design units directly; an action's point has to be converted with dp
            // first.
            cutterTool->runAction(eng::act::moveTo(2.0f, dp(422, 370)));
            // Half open behind the blade.
            legCut->runAction(eng::act::scaleTo(2.0f, 0.5f * designScaleX, designScaleY));
        },
        [this] { method_3_resume(0); });
}

void Level_Screen_2::method_3_resume(float) {
    stepCompleted(3);
    // Ends the span begun in stepAdvanced after step 1; nothing later shows the line again.
    cutLine->setVisible(false);
}

// --- steps 4 and 5: the scissors ----------------------------------------------------------------

void Level_Screen_2::setScissors1() {
    if (!touching(scissors1Tip, scissorsTarget))
        return;
    // Raised before the timed hit starts, so a touch that ends from here on leaves the pair on the
    // leg instead of parking it.
    scissors1Placed = 1;
    method_4_pause();
}

void Level_Screen_2::method_4_pause() {
    timedHit(
        1.0f,
        [this] {
            playEffectIfMusic("Mask.mp3");
            scissors1Tool->setRotation(95);
            // 100 left of the cut's centre at x 375; the second pair goes to 473, nearly as far on
            // the other side.
            placeAt(scissors1Tool, {275, 540});
        },
        [this] { method_4_resume(0); });
}

void Level_Screen_2::method_4_resume(float) {
    stepCompleted(4);
}

void Level_Screen_2::setScissors2() {
    // Both pairs aim at this one marker in the middle of the cut; which side a pair ends up on is
    // decided by its pause method, not by where it was touched.
    if (!touching(scissors2Tip, scissorsTarget))
        return;
    // As with the first pair, this must come before the timed hit.
    scissors2Placed = 1;
    method_5_pause();
}

// Counted from the hit: the pair is set at 0 s, the spreading starts at 1 s and ends at 3 s, while
// method_5_resume already completes the step at 2 s. Code that runs after the step must therefore
// expect actions still at work on the cut and on both pairs.
void Level_Screen_2::method_5_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Mask.mp3");
            scissors2Tool->setRotation(-90);
            placeAt(scissors2Tool, {473, 545});
            scheduleOnce([this](float dt) { method_5_Action(dt); }, 1.0f);
        },
        [this] { method_5_resume(0); });
}

// Takes the cut from the half width left by step 3 to its full width.
void Level_Screen_2::method_5_Action(float) {
    // The two pairs spread the cut fully open; this outlasts the input pause by a second.
    legCut->runAction(eng::act::scaleTo(2.0f, designScaleX, designScaleY));
    // The pairs move 7 outward, this one from 275 to 268 and the other from 473 to 480.
    scissors1Tool->runAction(eng::act::moveTo(2.0f, dp(268, 540)));
    scissors2Tool->runAction(eng::act::moveTo(2.0f, dp(480, 545)));
}

void Level_Screen_2::method_5_resume(float) {
    // Leads on to the close-up, through stepAdvanced with 5.
    stepCompleted(5);
}

// --- step 6: cream (close-up) -------------------------------------------------------------------

void Level_Screen_2::squeezeCream() {
    // Needs a marker of its own, because creamBlob still has scale 0 and so no area to touch.
    if (touching(creamTip, creamTarget))
        method_6_pause();
}

// The cream grows while the tube moves right and down over it; both take the full 2 seconds, so
// neither is running when the step completes.
void Level_Screen_2::method_6_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Pimple Burst.mp3");
            // With the marker at {-25, 90} from the finger, a hit on the target's centre has the
            // finger at {348, 445}, so the tube barely shifts.
            placeAt(creamTool, {350, 445});
            creamTool->setTexture("L2_cream_desk_02.png");
            // Plain scale, like the close-up it sits on.
            creamBlob->runAction(eng::act::scaleTo(2.0f, 1.0f));
            creamTool->runAction(eng::act::moveTo(2.0f, dp(397, 413)));
        },
        [this] { method_6_resume(0); });
}

void Level_Screen_2::method_6_resume(float) {
    // This step has no released callback, so the squeezed image set at the hit is changed back
    // here.
    creamTool->setTexture("L2_cream_desk_01.png");
    stepCompleted(6);
}

// --- step 7: plaster on the cream (close-up) ----------------------------------------------------

void Level_Screen_2::coverCream() {
    // The cream itself is the target now, at full size since step 6.
    if (touching(plasterTip, creamBlob))
        method_7_pause();
}

// Swaps the tool in hand for the plaster on the leg at the moment of the hit, so two plasters are
// not seen at once.
void Level_Screen_2::method_7_pause() {
    timedHit(
        1.0f,
        [this] {
            playEffectIfMusic("Slide.mp3");
            // Drawn over the cream, since its row comes later at the same z-order.
            legPlaster->setVisible(true);
            // Stays hidden once parked when the tool goes back.
            plasterTool->setVisible(false);
        },
        [this] { method_7_resume(0); });
}

void Level_Screen_2::method_7_resume(float) {
    // Leads on to backToFoot, through stepAdvanced with 7.
    stepCompleted(7);
}

// --- step 8: four swab passes -------------------------------------------------------------------

void Level_Screen_2::swabCut() {
    // One test serves the four passes, because the target is moved rather than chosen.
    if (touching(soiTip, soiPassTarget))
        method_8_pause();
}

// soiPassCount is read here but raised only in method_8_resume, so the sweep and the new look of
// the cut come from the same entry. With the count at 1, the tool sweeps from {395, 560} to {345,
// 560} and the cut then gets L2_lag_cut_03.png.
void Level_Screen_2::method_8_pause() {
    // Checked before the count is used as an index; 4 would be past the end of the table.
    LEVEL_ASSERT(soiPassCount >= 0 && soiPassCount < 4, "a swab pass after the fourth");
    // Refers to an element of a constant table that lives as long as the program, so the callback
    // may hold it by reference after this method has returned.
    const SoiPass& pass = kSoiPasses[static_cast<size_t>(soiPassCount)];
    timedHit(
        1.0f,
        [this, &pass] {
            playEffectIfMusic("Mask.mp3");
            // Moved for the next pass: each pass is hit where the one before left the target.
            placeAt(soiPassTarget, pass.target);
            placeAt(soiTool, pass.from);
            // An absolute angle, because the turn that follows is relative: -45 plus 90 ends at
            // +45 in every pass, whatever angle the tool had before.
            soiTool->setRotation(-45);
            soiTool->runAction(
                eng::act::spawn(eng::act::rotateBy(1.0f, 90), eng::act::moveTo(1.0f, dp(pass.to))));
        },
        [this] { method_8_resume(0); });
}

// Here the pass is counted. The image is taken before the count goes up: the first pass uses entry
// 0, and after entry 3 the count becomes 4 and the step is done.
void Level_Screen_2::method_8_resume(float) {
    LEVEL_ASSERT(soiPassCount >= 0 && soiPassCount < 4, "a swab pass after the fourth");
    legCut->setTexture(kSoiPasses[static_cast<size_t>(soiPassCount)].cutImage);
    ++soiPassCount;
    if (soiPassCount == 4)
        stepCompleted(8);
}

// --- step 9: four strips ------------------------------------------------------------------------

void Level_Screen_2::layStrip() {
    // patoCount is the number of strips already laid. At 0 the strip runs down the cut; from 1 to
    // 3 the strips cross it and share one hint place and one target. The hand is placed again on
    // each move, so it shows while a strip is being carried.
    const bool first = patoCount == 0;
    placeAt(dragHintHand, first ? eng::Vec2{260, 638} : eng::Vec2{150, 550});
    if (!touching(patoTip, first ? patoTarget1 : patoTarget2))
        return;
    // Still pulsing when it is placed for the next strip.
    park(dragHintHand, {5000, 5000}, true);
    method_9_pause();
}

// Plays the laying of one strip. patoCount stays unchanged until method_9_resume, so the choice
// made here still holds when the strip is finished.
void Level_Screen_2::method_9_pause() {
    LEVEL_ASSERT(patoCount >= 0 && patoCount < 4, "a strip after the fourth");
    const bool first = patoCount == 0;
    timedHit(
        1.0f,
        [this, first] {
            playEffectIfMusic("Slide.mp3");
            // The first strip is drawn straight down from y 615 to 360; a later one crosses from
            // {240, 550} to {500, 420}, down to the right.
            placeAt(patoTool, first ? eng::Vec2{370, 615} : eng::Vec2{240, 550});
            // Unrolls the first strip down from its top edge; later strips find it unrolled.
            pato[0]->runAction(eng::act::scaleTo(0.9f, designScaleX, designScaleY));
            patoTool->runAction(
                eng::act::moveTo(1.0f, dp(first ? eng::Vec2{370, 360} : eng::Vec2{500, 420})));
        },
        [this] { method_9_resume(0); });
}

// Shows the result and counts the strip. Strips 2 to 4 become visible only now, after the tool has
// crossed the cut, whereas the first was unrolled during the move.
void Level_Screen_2::method_9_resume(float) {
    LEVEL_ASSERT(patoCount >= 0 && patoCount < 4, "a strip after the fourth");
    // pato[0] is already in place, so the first time only the tool changes, to the image it
    // carries for the crossing strips. After that the count is the index: at 2 it shows pato[2],
    // the row named pato3.
    if (patoCount == 0)
        patoTool->setTexture("L2_pato_01_02.png");
    else
        pato[static_cast<size_t>(patoCount)]->setVisible(true);
    // Raised after its use as an index; the fourth strip shows pato[3] and then brings the count
    // to 4, which ends the level's last step.
    ++patoCount;
    if (patoCount == 4)
        stepCompleted(9);
}
