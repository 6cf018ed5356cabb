/*
 * Plays a nail treatment as steps 0 to 5, each driven by one tool. The scene table creates the
 * nodes, and sceneBuilt then gives every tool a callback for its moves. In most steps that
 * callback tests the tool's hit marker against a target, and a hit starts a timed sequence of a
 * start stage, sometimes a middle stage one second later, and an end stage. Where a step has
 * several targets, the hit stores a 1-based index that the later stages read, and a flag that
 * decides when the step is complete. Step 0 also rebuilds the view, so the later steps depend on
 * it having run.
 */
#include "levels/level6/Level_Screen_6.h"

#include <array>

#include "engine/action.h"

namespace act = eng::act;

namespace {

// One row a node, in creation order (later on top among equal z-orders).
// clang-format off
const SceneRow kScene[] = {
    {.name = "bgSprite", .image = "L6_bg.png", .at = {384, 512}},
    {.name = "deskPanel", .image = "desk_pnl.png", .at = {384, 105.67f}},
    {.name = "footSprite", .image = "foot_character_01.png", .at = {384, 512}, .foot = true},
    {.name = "footCloseup", .image = "foot_character_02.png", .at = {384, 512}, .foot = true},
    // The loose fragments lie on the nail: drawn above the close-up, which is opaque where they are.
    {.name = "nailFragment1", .image = "L6_nail_cut_01_01.png", .at = {307, 680}, .z = 1, .hidden = true},
    {.name = "nailFragment2", .image = "L6_nail_cut_01_02.png", .at = {508, 645}, .z = 1, .hidden = true},
    // What the zoom shows, hidden until then.
    {.name = "longNail", .image = "L6_nail_01.png", .at = {409, 650}, .hidden = true},
    {.name = "magnifierFrame", .image = "L6_magnifly_big.png", .at = {384, 512}, .hidden = true},
    {.name = "sprayDust1", .image = "L6_spray_dust_01.png", .at = {430, 490}, .hidden = true},
    {.name = "sprayDust2", .image = "L6_spray_dust_02.png", .at = {300, 490}, .hidden = true},
    {.name = "sprayDust3", .image = "L6_spray_dust_03.png", .at = {345, 375}, .hidden = true},
    // The magnifier's target; after the zoom, the nail's three layers.
    {.name = "nailScratch1", .image = "L4_nail_scratch_01.png", .at = {332, 766}},
    {.name = "nailScratch2", .image = "L4_nail_scratch_02.png", .at = {332, 766}},
    {.name = "nailScratch3", .image = "L4_nail_scratch_03.png", .at = {332, 766}},
    {.name = "cutterTarget", .image = "L6_nail_cut_back.png", .at = {433, 728}, .z = -1},
    {.name = "nailDirt1", .image = "L6_nail_dust_clean_01.png", .at = {403, 648}, .hidden = true},
    {.name = "nailDirt2", .image = "L6_nail_dust_clean_02.png", .at = {403, 648}, .hidden = true},
    {.name = "nailDirt3", .image = "L6_nail_dust_clean_03.png", .at = {403, 648}, .hidden = true},
    {.name = "creamBlob1", .image = "L6_cream.png", .at = {477, 666}, .scale = {0, 0}},
    {.name = "creamBlob2", .image = "L6_cream.png", .at = {430, 680}, .scale = {0, 0}},
    {.name = "creamBlob3", .image = "L6_cream.png", .at = {370, 680}, .scale = {0, 0}},

    // Each tool: its desk icon, the tool in hand, and its hit marker beneath the background.
    {.name = "deskMagnifier", .image = "L6_magnifly_glass.png", .at = {384, 120}, .z = 3},
    {.name = "magnifierTool", .image = "L6_magnifly_glass.png", .at = {2000, 2000}},
    {.name = "magnifierTip", .image = "dott_sprite.png", .at = {2000, 2000}, .z = -1},
    // Tools 1 to 5 wait right of the screen until the zoom slides them in.
    {.name = "deskSpray", .image = "L6_spray_01.png", .at = {833, 100}, .z = 3},
    {.name = "sprayTool", .image = "L6_spray_01.png", .at = {2000, 2000}},
    {.name = "sprayTip", .image = "dott_sprite.png", .at = {2000, 2000}, .z = -1},
    {.name = "deskNailCleaner", .image = "L6_nail_clean.png", .at = {958, 97}, .z = 3},
    {.name = "nailCleanerTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1, .scale = {2.5f, 2.5f}},
    {.name = "nailCleanerTool", .image = "L6_nail_clean.png", .at = {5000, 5000}, .z = 3},
    {.name = "deskCream", .image = "L2_cream_desk_01.png", .at = {1116, 100}, .z = 3},
    {.name = "creamTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "creamSpot1", .image = "dott_sprite.png", .at = {477, 666}, .z = -1},
    {.name = "creamSpot2", .image = "dott_sprite.png", .at = {430, 680}, .z = -1},
    {.name = "creamSpot3", .image = "dott_sprite.png", .at = {370, 680}, .z = -1},
    {.name = "creamTool", .image = "L2_cream_desk_01.png", .at = {2000, 2000}},
    {.name = "deskDuster", .image = "L6_nail_dust_0.png", .at = {1293, 110}, .z = 3},
    {.name = "dusterTool", .image = "L6_nail_dust_0.png", .at = {5000, 5000}, .z = 3},
    {.name = "dusterTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
    {.name = "deskCutter", .image = "L6_nail_cutter_desk.png", .at = {1454, 110}, .z = 3},
    {.name = "cutterTool", .image = "L6_nail_cutter_desk.png", .at = {2000, 2000}, .z = 3},
    {.name = "cutterTip", .image = "dott_sprite.png", .at = {5000, 5000}, .z = -1},
};
// clang-format on

const LevelTable kLevelSix{
    .firstStep = 0,
    .toolListImage = "L6_tools_list.png",
    .tickPoints = {{484, 1796}, {484, 1657}, {484, 1517}, {484, 1378}, {484, 1237}},
    .scene = kScene,
};

// Where the spray stands and its tip points while it mists dust spot N.
struct SprayPose {
    // Both are design-space points. In every pose the tip is the tool point plus the spray's
    // markerOffset {-50, 85}: {514, 411} gives {464, 496}. Changing one without the other would
    // separate the mist from the nozzle.
    eng::Vec2 tool, tip;
};
// Indexed by sprayDustIndex - 1, so the order must follow sprayDust1 to sprayDust3.
const std::array<SprayPose, 3> kSprayPoses = {
    {{{514, 411}, {464, 496}}, {{375, 400}, {325, 485}}, {{420, 290}, {370, 375}}}};
// Chosen so that the tool point plus the cream's markerOffset {-30, 90} lands on the spot: {510,
// 568} gives {480, 658}, close to creamSpot1 at {477, 666}. Indexed by creamSpotIndex - 1.
const std::array<eng::Vec2, 3> kCreamToolPoints = {{{510, 568}, {457, 580}, {398, 590}}};
// Each x equals the fragment's x in the scene table, so the fall is straight down; the negative y
// takes its centre below the bottom edge.
const std::array<eng::Vec2, 2> kFragmentFalls = {{{307, -20}, {508, -55}}};

}  // namespace

// The LEVEL6_FLAGS list that declares the flag members also builds the entries here, so a flag
// added to that list reaches both places.
Level_Screen_6::Level_Screen_6() : LevelScreen(kLevelSix) {
    exposeFlags({LEVEL6_FLAGS(LEVEL_FLAG_ENTRY)});
}

// --- scene --------------------------------------------------------------------------------------

void Level_Screen_6::sceneBuilt() {
    // The rows use the node members, so they can only be filled once the scene is built. The step
    // numbers are the ones later given to stepCompleted and resetTool, and must stay in agreement
    // with them. From step 1 on, each handPoint has the x at which the zoom parks that tool's desk
    // icon.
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
         .moved = [this] { lookThroughMagnifier(); }},
        {.step = 1,
         .deskIcon = deskSpray,
         .heldTool = sprayTool,
         .hitMarker = sprayTip,
         .markerOffset = {-50, 85},
         .handPoint = {80, 250},
         .hintImage = "L6_hit_02.png",
         .moved = [this] { sprayDustSpots(); }},
        {.step = 2,
         .deskIcon = deskNailCleaner,
         .heldTool = nailCleanerTool,
         .hitMarker = nailCleanerTip,
         .heldOffset = {0, 50},
         .markerOffset = {-10, 120},
         .handPoint = {230, 250},
         .hintImage = "L6_hit_03.png",
         .moved = [this] { cleanNail(); }},
        {.step = 3,
         .deskIcon = deskCream,
         .heldTool = creamTool,
         .hitMarker = creamTip,
         .markerOffset = {-30, 90},
         .handPoint = {384, 250},
         .hintImage = "L6_hit_04.png",
         .moved = [this] { creamSpots(); }},
        {.step = 4,
         .deskIcon = deskDuster,
         .heldTool = dusterTool,
         .hitMarker = dusterTip,
         .heldOffset = {-20, 50},
         .markerOffset = {-35, 130},
         .handPoint = {525, 250},
         .hintImage = "L6_hit_05.png",
         .moved = [this] { brushFragments(); }},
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
}

// --- putting the tools back ---------------------------------------------------------------------

void Level_Screen_6::tool_5_touch_end() {
    // The cutter's marker stays where it is; it is moved again before it is next tested.
    resetTool(5, false);
}

// --- step 0: the magnifier zooms into the nail --------------------------------------------------

void Level_Screen_6::lookThroughMagnifier() {
    // The three scratch layers stand at the same point before the zoom, so testing the first is
    // enough.
    if (magnifierTip->boundingBox().intersectsRect(nailScratch[0]->boundingBox()))
        method_0_pause();
}

// The zoom's actions last one second, the same time that timedHit is given, so method_0_resume
// swaps the pictures when the movement has ended.
void Level_Screen_6::method_0_pause() {
    timedHit(
        1.0f,
        [this] {
            // The magnifier starts from a fixed point near the nail, so the zoom looks the same
            // wherever the player's finger made the hit.
            placeAt(magnifierTool, {325, 713});
            // Plain scales: the zoom multiplies the scene, not the design space.
            auto zoom = [this](eng::Node* n, float scale, eng::Vec2 to) {
                // spawn runs the scaling and the move together; one after the other they would
                // take two seconds and outlast the hit.
                n->runAction(act::spawn(act::scaleTo(1.0f, scale), act::moveTo(1.0f, dp(to))));
            };
            zoom(magnifierTool, 3, {384, 412});
            zoom(footSprite, 2, {500, 50});
            zoom(footCloseup, 2, {500, 50});
            // The target keeps the layers on the zoomed foot. They lie {-52, 254} from the foot's
            // centre {384, 512}; doubled, that is {-104, 508}, and from the new centre {500, 50}
            // it gives {396, 558}, close to {395, 555}. If the foot's target changes, this one
            // must follow.
            for (eng::Sprite* layer : nailScratch) zoom(layer, 2, {395, 555});
            zoom(bgSprite, 2, {435, 440});
            // The magnifier's icon leaves to the left while the five waiting tools come in from
            // the right, for example the spray from x 833 to x 80.
            deskSlide({{deskMagnifier, {-384, 120}},
                       {deskSpray, {80, 100}},
                       {deskNailCleaner, {230, 100}},
                       {deskCream, {384, 100}},
                       {deskDuster, {525, 110}},
                       {deskCutter, {685, 110}}});
        },
        [this] { method_0_resume(0); });
}

// Must run after the zoom, because it sets the same scales and places that the zoom's actions
// animate. The scratch layers get new pictures here and are reused as the layers that the cream
// step changes and fades, one for each spot.
void Level_Screen_6::method_0_resume(float) {
    // Plain scale 1 again, then the close-up pictures in place of the zoomed ones.
    applyView({
        {.node = footSprite, .park = true, .scale = eng::Vec2{1, 1}},
        {.node = bgSprite, .place = eng::Vec2{384, 512}, .image = "L6_bg_02.png", .scale = eng::Vec2{1, 1}},
        {.node = footCloseup, .place = eng::Vec2{409, 650}, .image = "L6_nail.png", .scale = eng::Vec2{1, 1}},
        {.node = nailScratch[0],
         .place = eng::Vec2{409, 650},
         .image = "L6_nail_cut_01.png",
         .scale = eng::Vec2{1, 1}},
        {.node = nailScratch[1],
         .place = eng::Vec2{409, 650},
         .image = "L6_nail_cut_02.png",
         .scale = eng::Vec2{1, 1}},
        {.node = nailScratch[2],
         .place = eng::Vec2{409, 650},
         .image = "L6_nail_cut_03.png",
         .scale = eng::Vec2{1, 1}},
        {.node = magnifierTool, .scale = eng::Vec2{1, 1}},
        {.node = magnifierFrame, .visible = true},
        {.node = longNail, .visible = true},
        {.node = sprayDust[0], .visible = true},
        {.node = sprayDust[1], .visible = true},
        {.node = sprayDust[2], .visible = true},
        {.node = nailFragment[0], .visible = true},
        {.node = nailFragment[1], .visible = true},
        {.node = nailDirt[0], .visible = true},
        {.node = nailDirt[1], .visible = true},
        {.node = nailDirt[2], .visible = true},
    });
    // These two settings repeat hintImage and handPoint of the spray's row in setTools, since no
    // stepCompleted call ends step 0. Change them together with that row.
    hintSprite->setTexture("L6_hit_02.png");
    ParticalCleanStars();
    showHandAt({80, 250});
    // No tick and no tool list for the zoom: the spray's step starts at once.
    currentStep = 1;
}

// --- step 1: spray on the three dust spots ------------------------------------------------------

void Level_Screen_6::sprayDustSpots() {
    // The flags are separate named members, so an array of pointers lets the loop set the one that
    // belongs to spot n.
    int* done[3] = {&dustDone1, &dustDone2, &dustDone3};
    for (int n = 1; n <= 3; ++n) {
        if (!sprayTip->boundingBox().intersectsRect(sprayDust[n - 1]->boundingBox()))
            continue;
        // Set before the timed sequence starts, because all of its stages find their spot through
        // this index. It counts from 1, hence the - 1 at each use.
        sprayDustIndex = n;
        *done[n - 1] = 1;
        method_1_pause();
        break;  // one spot a mist, even where two lie under the tip
    }
}

// The mist runs for the first second, then method_1_action fades the spot for another, which fills
// the two seconds given to timedHit before method_1_resume.
void Level_Screen_6::method_1_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Mask.mp3");
            sprayTool->setTexture("L6_spray_02.png");
            const SprayPose& pose = kSprayPoses[sprayDustIndex - 1];
            placeAt(sprayTool, pose.tool);
            // The marker is placed by hand along with the tool, at the same point where the mist
            // is created.
            placeAt(sprayTip, pose.tip);
            sprayParticles = addParticles("sprayParticles", "blue1_sprey_part.plist", pose.tip, 0);
            scheduleOnce([this](float dt) { method_1_action(dt); }, 1.0f);
        },
        [this] { method_1_resume(0); });
}

// Second stage, one second in: the spray gets its resting picture back and the dust starts to
// fade.
void Level_Screen_6::method_1_action(float) {
    sprayTool->setTexture("L6_spray_01.png");
    sprayDust[sprayDustIndex - 1]->runAction(act::fadeOut(1.0f));
}

void Level_Screen_6::method_1_resume(float) {
    // Fading changes only the opacity and leaves the bounding box in place. Without this move the
    // invisible spot could be hit again.
    placeAt(sprayDust[sprayDustIndex - 1], {8000, 8000});
    // The flags were set at the hits, so the spots can be treated in any order and the last one
    // completes the step.
    if (dustDone1 == 1 && dustDone2 == 1 && dustDone3 == 1)
        stepCompleted(1);
}

// --- step 2: the nail cleaner rubs the dirt away ------------------------------------------------

void Level_Screen_6::cleanNail() {
    // The three dirt layers share one position, so the first one's box can stand for the whole
    // stack. This step has no entry in LEVEL6_FLAGS; the shared rubStep receives the step number
    // instead.
    rubStep(2, nailCleanerTip, nailDirt[0], -1, {nailDirt[1], nailDirt[2]});
}

// --- step 3: cream on the three spots -----------------------------------------------------------

void Level_Screen_6::creamSpots() {
    // The targets are the creamSpot dots and not the blobs at the same points, because the blobs
    // start at scale 0 and so have no area to hit.
    int* done[3] = {&creamDone1, &creamDone2, &creamDone3};
    for (int n = 1; n <= 3; ++n) {
        if (!creamTip->boundingBox().intersectsRect(creamSpot[n - 1]->boundingBox()))
            continue;
        // Picks the tool point, the blob, the nail layer and the dot to park in the stages that
        // follow, so it has to be set first.
        creamSpotIndex = n;
        *done[n - 1] = 1;
        method_3_pause();
        break;
    }
}

// The blob grows for one second, then method_3_action fades it for one second, and method_3_resume
// follows at the end of the two.
void Level_Screen_6::method_3_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Pimple Burst.mp3");
            creamTool->setTexture("L2_cream_desk_02.png");
            placeAt(creamTool, kCreamToolPoints[creamSpotIndex - 1]);
            // Grows from the scale 0 of the scene table, which is what kept the blob unseen until
            // now.
            creamBlob[creamSpotIndex - 1]->runAction(act::scaleTo(1.0f, 1.0f));
            scheduleOnce([this](float dt) { method_3_action(dt); }, 1.0f);
        },
        [this] { method_3_resume(0); });
}

void Level_Screen_6::method_3_action(float) {
    static const char* const kCreamed[3] = {"L6_nail_cream_01.png", "L6_nail_cream_02.png",
                                            "L6_nail_cream_03.png"};
    creamTool->setTexture("L2_cream_desk_01.png");
    creamBlob[creamSpotIndex - 1]->runAction(act::fadeOut(1.0f));
    // The creamed picture goes onto layer n while blob n is still fading above it, so the change
    // is partly covered.
    nailScratch[creamSpotIndex - 1]->setTexture(kCreamed[creamSpotIndex - 1]);
}

void Level_Screen_6::method_3_resume(float) {
    // Takes the dot out of reach, so a treated spot does not start the sequence again.
    park(creamSpot[creamSpotIndex - 1]);
    // Each spot removes one of the three nail layers, so after the third spot all of them have
    // faded. The 1.0f passed to stepCompleted equals the length of this fade.
    nailScratch[creamSpotIndex - 1]->runAction(act::fadeOut(1.0f));
    if (creamDone1 == 1 && creamDone2 == 1 && creamDone3 == 1)
        stepCompleted(3, 1.0f);
}

// --- step 4: the duster brushes the loose fragments off -----------------------------------------

void Level_Screen_6::brushFragments() {
    // Unlike the spray and the cream, this step has no timed hit and no break, so one movement can
    // brush off both fragments.
    int* done[2] = {&fragmentDone1, &fragmentDone2};
    for (int k = 0; k < 2; ++k) {
        // A falling fragment the duster catches up with is brushed again: a new fall from where it is.
        if (!dusterTip->boundingBox().intersectsRect(nailFragment[k]->boundingBox()))
            continue;
        playEffectIfMusic("Twizzer.mp3");
        *done[k] = 1;
        // Ends a fall still in progress; otherwise the old move and the new one would both act on
        // the fragment.
        nailFragment[k]->stopAllActions();
        nailFragment[k]->runAction(
            act::spawn(act::moveTo(1.0f, dp(kFragmentFalls[k])), act::rotateTo(1.0f, 500)));
        // Checked after each brushed fragment. If both are first touched in the same call, the
        // first pass finds fragmentDone2 still 0 and the second pass completes the step.
        if (fragmentDone1 == 1 && fragmentDone2 == 1) {
            resetTool(4);
            stepCompleted(4, 1.0f);
        }
    }
}

// --- step 5: the nail cutter --------------------------------------------------------------------

void Level_Screen_6::cutNail() {
    // A single hit is enough here, so the step needs neither an index nor a flag.
    if (cutterTip->boundingBox().intersectsRect(cutterTarget->boundingBox()))
        method_5_pause();
}

// Two cuts one second apart: the first here, the second in method_5_action. The cut nail falls in
// method_5_resume, after two seconds.
void Level_Screen_6::method_5_pause() {
    timedHit(
        2.0f,
        [this] {
            playEffectIfMusic("Twizzer.mp3");
            cutterTool->setTexture("L6_nail_cutter_01.png");
            placeAt(cutterTool, {484, 845});
            // Three frames, 01 to 03. Even if 0.3 is the time for each frame, they take 0.9
            // seconds and finish before the second cut begins.
            cutterTool->runAction(act::animate(frameNames("L6_nail_cutter_0%d.png", 1, 3), 0.3f));
            scheduleOnce([this](float dt) { method_5_action(dt); }, 1.0f);
        },
        [this] { method_5_resume(0); });
}

void Level_Screen_6::method_5_action(float) {
    playEffectIfMusic("Twizzer.mp3");
    // The tool goes back to the first frame before it moves, so the second cut starts with the
    // same picture as the first.
    cutterTool->setTexture("L6_nail_cutter_01.png");
    placeAt(cutterTool, {427, 866});
    cutterTool->runAction(act::animate(frameNames("L6_nail_cutter_0%d.png", 1, 3), 0.3f));
}

void Level_Screen_6::method_5_resume(float) {
    // The nail keeps its x of 409 and drops from y 650 to below the bottom edge, turning as it
    // falls.
    longNail->runAction(act::spawn(act::moveTo(1.0f, dp(409, -50)), act::rotateTo(1.0f, 500)));
    stepCompleted(5, 1.0f);
}
