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
    LEVEL_NODE(eng::Sprite, footSprite);
    LEVEL_NODE(eng::Sprite, footCloseup);
    LEVEL_NODE(eng::Sprite, iceSprite);
    LEVEL_NODES(eng::Sprite, 3, legScratch);   // legScratch1 .. legScratch3
    LEVEL_NODES(eng::Sprite, 3, creamDust);    // the mark under each cream patch
    LEVEL_NODES(eng::Sprite, 3, dryerDust);    // three layers; the first one's box is tested
    LEVEL_NODES(eng::Sprite, 3, creamPatch);   // creamPatch1 .. creamPatch3
    LEVEL_NODES(eng::Sprite, 3, nailScratch);  // three layers; the first one's box is tested
    LEVEL_NODE(eng::Sprite, nailPato);

    LEVEL_NODE(eng::Sprite, deskHammer);
    LEVEL_NODE(eng::Sprite, hammerTool);
    LEVEL_NODE(eng::Sprite, hammerTip);
    LEVEL_NODE(eng::Sprite, deskRemover);
    LEVEL_NODE(eng::Sprite, removerTip);
    LEVEL_NODE(eng::Sprite, removerTool);
    LEVEL_NODE(eng::Sprite, deskDryer);
    LEVEL_NODE(eng::ParticleSystem, dryerParticles);
    LEVEL_NODE(eng::Sprite, dryerTool);
    LEVEL_NODE(eng::Sprite, deskCreamStick);
    LEVEL_NODE(eng::Sprite, creamStickTool);
    LEVEL_NODE(eng::Sprite, creamTip);
    LEVEL_NODE(eng::Sprite, deskPato);
    LEVEL_NODE(eng::Sprite, patoTool);
    LEVEL_NODE(eng::Sprite, patoTip);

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
