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

    // --- scene ----------------------------------------------------------------------------------
    eng::Sprite* bgSprite = nullptr;
    eng::Sprite* deskPanel = nullptr;
    eng::Sprite* footSprite = nullptr;
    eng::Sprite* footCloseup = nullptr;
    eng::Sprite* iceSprite = nullptr;
    eng::Sprite* legScratch1 = nullptr;
    eng::Sprite* legScratch2 = nullptr;
    eng::Sprite* legScratch3 = nullptr;
    eng::Sprite* creamDust1 = nullptr;
    eng::Sprite* creamDust2 = nullptr;
    eng::Sprite* creamDust3 = nullptr;
    eng::Sprite* dryerDust1 = nullptr;
    eng::Sprite* dryerDust2 = nullptr;
    eng::Sprite* dryerDust3 = nullptr;
    eng::Sprite* creamPatch1 = nullptr;
    eng::Sprite* creamPatch2 = nullptr;
    eng::Sprite* creamPatch3 = nullptr;
    eng::Sprite* nailScratch1 = nullptr;
    eng::Sprite* nailScratch2 = nullptr;
    eng::Sprite* nailScratch3 = nullptr;
    eng::Sprite* nailPato = nullptr;

    eng::Sprite* deskHammer = nullptr;
    eng::Sprite* hammerTool = nullptr;
    eng::Sprite* hammerTip = nullptr;
    eng::Sprite* deskRemover = nullptr;
    eng::Sprite* removerTip = nullptr;
    eng::Sprite* removerTool = nullptr;
    eng::Sprite* deskDryer = nullptr;
    eng::ParticleSystem* dryerParticles = nullptr;
    eng::Sprite* dryerTool = nullptr;
    eng::Sprite* deskCreamBase = nullptr;
    eng::Sprite* deskCreamStick = nullptr;
    eng::Sprite* creamStickTool = nullptr;
    eng::Sprite* creamTip = nullptr;
    eng::Sprite* deskPato = nullptr;
    eng::Sprite* patoTool = nullptr;
    eng::Sprite* patoTip = nullptr;

    // --- treatment flags ------------------------------------------------------------------------
#define LEVEL4_FLAGS(X) \
    X(scratchDone1)     \
    X(scratchDone2) X(scratchDone3) X(creamPatchIndex) X(creamDone1) X(creamDone2) X(creamDone3)
    LEVEL4_FLAGS(LEVEL_FLAG_MEMBER)

    // The rubbing sound of the scratch pad (towelSoundOn / towelSoundId).
    LoopSound towelSound{"towel touch.mp3"};

    // --- steps ----------------------------------------------------------------------------------
    void method_1_pause();
    void method_1_action(float);
    void method_1_resume(float);
    void tool_1_touch_end();
    void tool_2_touch_end();
    void JUMS_COMPLETE();
    void tool_3_touch_end();
    void method_4_pause();
    void method_4_action(float);
    void method_4_resume(float);
    void tool_4_touch_end();
    void method_5_pause();
    void method_5_resume(float);
    void tool_5_touch_end();

protected:
    void buildContent() override;
    void beforeStepAdvance(int step) override;

private:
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
