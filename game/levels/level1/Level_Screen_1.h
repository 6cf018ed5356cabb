// Level 1: two thorns, two scratches with the bandage chooser, six germs, two cuts worked twice,
// two strips over the cuts.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

// Holds the nodes, progress flags and step callbacks of level 1, passing itself and its number to
// the LevelScreen template. The sprite pointers start null and are filled in buildContent, so the
// step methods and panel handlers rely on it having run.
class Level_Screen_1 : public LevelScreen<Level_Screen_1, 1> {
public:
    Level_Screen_1();

    // --- scene ----------------------------------------------------------------------------------
    eng::Sprite* bgSprite = nullptr;
    eng::Sprite* deskPanel = nullptr;
    eng::Sprite* footSprite = nullptr;
    // Each dot belongs to the thorn with the same number and is hidden together with it.
    eng::Sprite* redDot1 = nullptr;
    eng::Sprite* redDot2 = nullptr;
    eng::Sprite* thorn1 = nullptr;
    eng::Sprite* thorn2 = nullptr;
    eng::Sprite* scratch1 = nullptr;
    eng::Sprite* scratch2 = nullptr;
    eng::Sprite* germ1 = nullptr;
    eng::Sprite* germ2 = nullptr;
    eng::Sprite* germ3 = nullptr;
    eng::Sprite* germ4 = nullptr;
    eng::Sprite* germ5 = nullptr;
    eng::Sprite* germ6 = nullptr;
    eng::Sprite* cut1 = nullptr;
    eng::Sprite* cut2 = nullptr;
    eng::Sprite* bandage1 = nullptr;
    eng::Sprite* bandage2 = nullptr;
    // Kept at zero height until method_5_pause unrolls the strip for its cut.
    eng::Sprite* pato1 = nullptr;
    eng::Sprite* pato2 = nullptr;

    // Each tool has three sprites: the desk icon that is touched, the tool that is held, and a tip
    // whose box is tested against the targets.
    eng::Sprite* deskTweezers = nullptr;
    eng::Sprite* tweezersTool = nullptr;
    eng::Sprite* tweezersTip = nullptr;
    eng::Sprite* deskBandage = nullptr;
    eng::Sprite* bandageTip = nullptr;
    eng::Sprite* bandageTool = nullptr;
    eng::Sprite* deskGermRemover = nullptr;
    eng::Sprite* germRemoverTip = nullptr;
    eng::Sprite* germRemoverTool = nullptr;
    eng::Sprite* deskSoi = nullptr;
    eng::Sprite* soiTool = nullptr;
    eng::Sprite* soiTip = nullptr;
    eng::Sprite* deskPato = nullptr;
    eng::Sprite* patoTool = nullptr;
    eng::Sprite* patoTip = nullptr;

    eng::Sprite* chooserPanel = nullptr;
    eng::Sprite* bandageThumb1 = nullptr;
    eng::Sprite* bandageThumb2 = nullptr;
    eng::Sprite* bandageThumb3 = nullptr;
    eng::Sprite* bandageThumb4 = nullptr;
    eng::Sprite* bandageThumb5 = nullptr;
    eng::Sprite* bandageThumb6 = nullptr;
    eng::Sprite* bandageThumb7 = nullptr;
    eng::Sprite* bandageThumb8 = nullptr;
    eng::Sprite* chooserCloseButton = nullptr;

    // --- treatment flags ------------------------------------------------------------------------
#define LEVEL1_FLAGS(X)                                                                                    \
    X(thorn1Done)                                                                                          \
    X(thorn2Done) X(scratch1Bandaged) X(scratch2Bandaged) X(lastBandagedScratch) X(germ1Done) X(germ2Done) \
        X(germ3Done) X(germ4Done) X(germ5Done) X(germ6Done) X(soiTarget) X(cut1Stage) X(cut2Stage)         \
            X(patoTarget) X(cut1Covered) X(cut2Covered)
    // Most flags go from 0 to 1 when a target is done. The two cut stages count 0, 1, 2, while
    // lastBandagedScratch, soiTarget and patoTarget hold the number, 1 or 2, of the target last
    // hit.
    LEVEL1_FLAGS(LEVEL_FLAG_MEMBER)

    // --- steps ----------------------------------------------------------------------------------
    void method_1_pause();
    // The float in the resume methods is unused; the timedHit callbacks pass 0.
    void method_1_resume(float);
    void method_4_pause();
    void method_4_resume(float);
    void method_5_pause();
    void method_5_resume(float);
    void tool_1_touch_end();
    void tool_2_touch_end();
    void tool_3_touch_end();
    void tool_4_touch_end();
    void tool_5_touch_end();
    void JUMS_COMPLETE();
    void Bandage_Screen_Show(float);
    void Bandage_Screen_Out(float);

protected:
    void buildContent() override;
    // These two handle the chooser: a touch beginning on the close button closes it, and a touch
    // ending on a thumbnail restyles the bandage.
    void panelTouchBegan() override;
    void panelTouchEnded() override;

private:
    void pullThorns();
    void bandageScratches();
    void scrubGerms();
    void workCuts();
    void coverCuts();
    void moveChooser(float dy);

    eng::Sprite* thumb(int k) const;
    // Set by the tap on the close button and cleared only at the next opening, so it stays true
    // after the chooser has gone.
    bool chooserClosePending_ = false;
    bool chooserUp_ = false;  // from Bandage_Screen_Show to Bandage_Screen_Out
};
