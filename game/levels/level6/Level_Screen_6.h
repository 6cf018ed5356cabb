// Level 6, the last: an overgrown, dirty toenail. The magnifier zooms into the nail and brings the
// other tools onto the desk; then spray, nail cleaner, cream, duster and nail cutter.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

class Level_Screen_6 : public LevelScreen<Level_Screen_6, 6> {
public:
    Level_Screen_6();

    // --- what the steps reach (the scene's rows bind them) ----------------------------------------
    LEVEL_NODE(eng::Sprite, bgSprite);
    LEVEL_NODE(eng::Sprite, footSprite);
    LEVEL_NODES(eng::Sprite, 2, nailFragment);  // nailFragment1, nailFragment2
    LEVEL_NODE(eng::Sprite, footCloseup);
    LEVEL_NODE(eng::Sprite, longNail);
    LEVEL_NODE(eng::Sprite, magnifierFrame);
    LEVEL_NODES(eng::Sprite, 3, sprayDust);    // sprayDust1 .. sprayDust3
    LEVEL_NODES(eng::Sprite, 3, nailScratch);  // the nail's three layers
    LEVEL_NODE(eng::Sprite, cutterTarget);
    LEVEL_NODES(eng::Sprite, 3, nailDirt);  // three layers; the first one's box is tested
    LEVEL_NODES(eng::Sprite, 3, creamBlob);

    LEVEL_NODE(eng::Sprite, deskMagnifier);
    LEVEL_NODE(eng::Sprite, magnifierTool);
    LEVEL_NODE(eng::Sprite, magnifierTip);
    LEVEL_NODE(eng::Sprite, deskSpray);
    LEVEL_NODE(eng::Sprite, sprayTool);
    LEVEL_NODE(eng::Sprite, sprayTip);
    LEVEL_NODE(eng::Sprite, deskNailCleaner);
    LEVEL_NODE(eng::Sprite, nailCleanerTip);
    LEVEL_NODE(eng::Sprite, nailCleanerTool);
    LEVEL_NODE(eng::Sprite, deskCream);
    LEVEL_NODE(eng::Sprite, creamTip);
    LEVEL_NODES(eng::Sprite, 3, creamSpot);  // the cream's targets, under the blobs
    LEVEL_NODE(eng::Sprite, creamTool);
    LEVEL_NODE(eng::Sprite, deskDuster);
    LEVEL_NODE(eng::Sprite, dusterTool);
    LEVEL_NODE(eng::Sprite, dusterTip);
    LEVEL_NODE(eng::Sprite, deskCutter);
    LEVEL_NODE(eng::Sprite, cutterTool);
    LEVEL_NODE(eng::Sprite, cutterTip);

    eng::ParticleSystem* sprayParticles = nullptr;  // the latest spray mist, made at each hit

    // --- treatment flags ------------------------------------------------------------------------
    // clang-format off
#define LEVEL6_FLAGS(X)                                                                 \
    X(sprayDustIndex) X(dustDone1) X(dustDone2) X(dustDone3)                            \
    X(creamSpotIndex) X(creamDone1) X(creamDone2) X(creamDone3)                         \
    X(fragmentDone1) X(fragmentDone2)
    // clang-format on
    LEVEL6_FLAGS(LEVEL_FLAG_MEMBER)

protected:
    void sceneBuilt() override;

private:
    void method_0_pause();
    void method_0_resume(float);
    void method_1_pause();
    void method_1_action(float);
    void method_1_resume(float);
    void method_3_pause();
    void method_3_action(float);
    void method_3_resume(float);
    void method_5_pause();
    void method_5_action(float);
    void method_5_resume(float);
    void tool_5_touch_end();

    // These six run on each move of their tool through the lambdas given to setTools, so they must
    // cope with being called when nothing is under the tip.
    void lookThroughMagnifier();
    void sprayDustSpots();
    void cleanNail();
    void creamSpots();
    void brushFragments();
    void cutNail();
};
