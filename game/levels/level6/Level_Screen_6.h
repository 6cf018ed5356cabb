// Level 6, the last: an overgrown, dirty toenail. The magnifier zooms into the nail and brings the
// other tools onto the desk; then spray, nail cleaner, cream, duster and nail cutter.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

// Holds the scene pointers, the progress flags and the handlers for six tools numbered 0 to 5. The
// digit in method_N and tool_N is the step. Steps 0, 1, 3 and 5 are timed hits, opened by pause
// and closed by resume, with an action halfway in all but step 0. Steps 2 and 4 have no such
// methods because their treatment happens while the tool moves.
class Level_Screen_6 : public LevelScreen<Level_Screen_6, 6> {
public:
    Level_Screen_6();

    // --- scene ----------------------------------------------------------------------------------
    eng::Sprite* bgSprite = nullptr;
    eng::Sprite* deskPanel = nullptr;
    eng::Sprite* footSprite = nullptr;
    eng::Sprite* nailFragment1 = nullptr;
    eng::Sprite* nailFragment2 = nullptr;
    // Lies over the foot at first; after the zoom it takes the nail picture while footSprite is
    // parked.
    eng::Sprite* footCloseup = nullptr;
    eng::Sprite* longNail = nullptr;
    eng::Sprite* magnifierFrame = nullptr;
    eng::Sprite* sprayDust1 = nullptr;
    eng::Sprite* sprayDust2 = nullptr;
    eng::Sprite* sprayDust3 = nullptr;
    eng::Sprite* nailScratch1 = nullptr;
    eng::Sprite* nailScratch2 = nullptr;
    eng::Sprite* nailScratch3 = nullptr;
    eng::Sprite* cutterTarget = nullptr;
    eng::Sprite* nailDirt1 = nullptr;
    eng::Sprite* nailDirt2 = nullptr;
    eng::Sprite* nailDirt3 = nullptr;
    eng::Sprite* creamBlob1 = nullptr;
    eng::Sprite* creamBlob2 = nullptr;
    eng::Sprite* creamBlob3 = nullptr;

    // A tool is a desk icon, a held sprite and a tip marker. Hits are judged by the marker's box,
    // not by the tool's picture, so moving the marker changes what the tool can reach.
    eng::Sprite* deskMagnifier = nullptr;
    eng::Sprite* magnifierTool = nullptr;
    eng::Sprite* magnifierTip = nullptr;
    eng::Sprite* deskSpray = nullptr;
    eng::Sprite* sprayTool = nullptr;
    eng::Sprite* sprayTip = nullptr;
    eng::Sprite* deskNailCleaner = nullptr;
    eng::Sprite* nailCleanerTip = nullptr;
    eng::Sprite* nailCleanerTool = nullptr;
    eng::Sprite* deskCream = nullptr;
    eng::Sprite* creamTip = nullptr;
    eng::Sprite* creamSpot1 = nullptr;
    eng::Sprite* creamSpot2 = nullptr;
    eng::Sprite* creamSpot3 = nullptr;
    eng::Sprite* creamTool = nullptr;
    eng::Sprite* deskDuster = nullptr;
    eng::Sprite* dusterTool = nullptr;
    eng::Sprite* dusterTip = nullptr;
    eng::Sprite* deskCutter = nullptr;
    eng::Sprite* cutterTool = nullptr;
    eng::Sprite* cutterTip = nullptr;

    eng::ParticleSystem* sprayParticles = nullptr;  // the latest spray mist

    // --- treatment flags ------------------------------------------------------------------------
#define LEVEL6_FLAGS(X)                                                                                \
    X(sprayDustIndex)                                                                                  \
    X(dustDone1) X(dustDone2) X(dustDone3) X(creamSpotIndex) X(creamDone1) X(creamDone2) X(creamDone3) \
        X(fragmentDone1) X(fragmentDone2)
    // Turns the list into members. An index holds the number of the spot being treated, from 1 to
    // 3, and a done flag becomes 1 when its target is hit.
    LEVEL6_FLAGS(LEVEL_FLAG_MEMBER)

    // --- steps ----------------------------------------------------------------------------------
    void method_0_pause();
    // The resume methods are called with 0 and the action methods with the timer's value; none of
    // them uses the number.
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
    void tool_0_touch_end();
    void tool_1_touch_end();
    void tool_2_touch_end();
    void tool_3_touch_end();
    void tool_4_touch_end();
    void tool_5_touch_end();

protected:
    void buildContent() override;

private:
    // These six run on each move of their tool through the lambdas given to setTools, so they must
    // cope with being called when nothing is under the tip.
    void lookThroughMagnifier();
    void sprayDustSpots();
    void cleanNail();
    void creamSpots();
    void brushFragments();
    void cutNail();

    // The argument counts from 1, so a stored index can be passed as it is, but an index not yet
    // set by a hit cannot.
    eng::Sprite* sprayDust(int n) const;
    eng::Sprite* creamSpot(int n) const;
    eng::Sprite* creamBlob(int n) const;
    eng::Sprite* nailScratch(int n) const;
};
