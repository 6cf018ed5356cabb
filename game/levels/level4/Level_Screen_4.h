// Level 4: a hammer breaks the ice, a scratch pad rubs three leg scratches away, then the foot
// close-up, where a dryer blows the dust off, a cream stick fills three sore patches and a bandage
// goes over the scratched nail.
#pragma once

#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

class Level_Screen_4 : public LevelScreen<Level_Screen_4, 4> {
public:
    Level_Screen_4();

    // --- what the steps reach (the scene's rows bind them) ----------------------------------------
    Handle<eng::Sprite> footSprite{this};
    Handle<eng::Sprite> footCloseup{this};
    Handle<eng::Sprite> iceSprite{this};
    Handles<eng::Sprite, 3> legScratch{this};   // legScratch1 .. legScratch3
    Handles<eng::Sprite, 3> creamDust{this};    // the mark under each cream patch
    Handles<eng::Sprite, 3> dryerDust{this};    // three layers; the first one's box is tested
    Handles<eng::Sprite, 3> creamPatch{this};   // creamPatch1 .. creamPatch3
    Handles<eng::Sprite, 3> nailScratch{this};  // three layers; the first one's box is tested
    Handle<eng::Sprite> nailPato{this};

    Handle<eng::Sprite> deskHammer{this};
    Handle<eng::Sprite> hammerTool{this};
    Handle<eng::Sprite> hammerTip{this};
    Handle<eng::Sprite> deskRemover{this};
    Handle<eng::Sprite> removerTip{this};
    Handle<eng::Sprite> removerTool{this};
    Handle<eng::Sprite> deskDryer{this};
    Handle<eng::ParticleSystem> dryerParticles{this};
    Handle<eng::Sprite> dryerTool{this};
    Handle<eng::Sprite> deskCreamStick{this};
    Handle<eng::Sprite> creamStickTool{this};
    Handle<eng::Sprite> creamTip{this};
    Handle<eng::Sprite> deskPato{this};
    Handle<eng::Sprite> patoTool{this};
    Handle<eng::Sprite> patoTip{this};

    // --- treatment flags ------------------------------------------------------------------------
#define LEVEL4_FLAGS(X) \
    X(scratchDone1)     \
    X(scratchDone2) X(scratchDone3) X(creamPatchIndex) X(creamDone1) X(creamDone2) X(creamDone3)
    LEVEL4_FLAGS(LEVEL_FLAG_MEMBER)

    // The rubbing sound of the scratch pad (towelSoundOn / towelSoundId).
    LoopSound towelSound{"towel touch.mp3"};

protected:
    void sceneBuilt() override;
    void beforeStepAdvance(int step) override;

private:
    void method_1_pause();
    void method_1_action(float);
    void method_1_resume(float);
    void tool_2_touch_end();
    void JUMS_COMPLETE();
    void method_4_pause();
    void method_4_action(float);
    void method_4_resume(float);
    void tool_4_touch_end();
    void method_5_pause();
    void method_5_resume(float);
    void tool_5_touch_end();

    void breakIce();
    void rubLegScratches();
    void dryDust();
    void rubInCream();
    void bandageNail();
    void switchToCloseup();

    struct Patch {
        eng::Sprite* patch;
        eng::Sprite* mark;
        int* done;
    };
    Patch patch(int k);
    // Patches that filled in the move that started the current cream animation. One move can fill
    // two where the stick's tip touches both; each fades and is parked.
    std::vector<int> finishedPatches_;
};
