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
    Handle<eng::Sprite> bgSprite{this};
    Handle<eng::Sprite> footSprite{this};
    Handles<eng::Sprite, 2> nailFragment{this};  // nailFragment1, nailFragment2
    Handle<eng::Sprite> footCloseup{this};
    Handle<eng::Sprite> longNail{this};
    Handle<eng::Sprite> magnifierFrame{this};
    Handles<eng::Sprite, 3> sprayDust{this};    // sprayDust1 .. sprayDust3
    Handles<eng::Sprite, 3> nailScratch{this};  // the nail's three layers
    Handle<eng::Sprite> cutterTarget{this};
    Handles<eng::Sprite, 3> nailDirt{this};  // three layers; the first one's box is tested
    Handles<eng::Sprite, 3> creamBlob{this};

    Handle<eng::Sprite> deskMagnifier{this};
    Handle<eng::Sprite> magnifierTool{this};
    Handle<eng::Sprite> magnifierTip{this};
    Handle<eng::Sprite> deskSpray{this};
    Handle<eng::Sprite> sprayTool{this};
    Handle<eng::Sprite> sprayTip{this};
    Handle<eng::Sprite> deskNailCleaner{this};
    Handle<eng::Sprite> nailCleanerTip{this};
    Handle<eng::Sprite> nailCleanerTool{this};
    Handle<eng::Sprite> deskCream{this};
    Handle<eng::Sprite> creamTip{this};
    Handles<eng::Sprite, 3> creamSpot{this};  // the cream's targets, under the blobs
    Handle<eng::Sprite> creamTool{this};
    Handle<eng::Sprite> deskDuster{this};
    Handle<eng::Sprite> dusterTool{this};
    Handle<eng::Sprite> dusterTip{this};
    Handle<eng::Sprite> deskCutter{this};
    Handle<eng::Sprite> cutterTool{this};
    Handle<eng::Sprite> cutterTip{this};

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

    void lookThroughMagnifier();
    void sprayDustSpots();
    void cleanNail();
    void creamSpots();
    void brushFragments();
    void cutNail();
};
