// Level 1: two thorns, two scratches with the bandage chooser, six germs, two cuts worked twice,
// two strips over the cuts.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

// The constructor passes on the fixed table and the flags; sceneBuilt then declares the five
// tools, whose moved callbacks test a marker against the targets on the foot. In steps 1, 4 and 5
// a hit runs a method_N_pause, and its timed hit ends in method_N_resume, which checks whether
// both targets are done. Step 2 goes through the chooser instead, and step 3 counts rubbed germs.
class Level_Screen_1 : public LevelScreen<Level_Screen_1, 1> {
public:
    Level_Screen_1();

    // --- what the steps reach (the scene's rows bind them) ----------------------------------------
    LEVEL_NODES(eng::Sprite, 2, thorn);  // thorn1, thorn2
    // Hidden together with the thorn of the same index.
    LEVEL_NODES(eng::Sprite, 2, redDot);
    LEVEL_NODES(eng::Sprite, 2, scratch);
    LEVEL_NODES(eng::Sprite, 6, germ);
    LEVEL_NODES(eng::Sprite, 2, cut);
    LEVEL_NODES(eng::Sprite, 2, bandage);
    // Rolled up at height scale 0 until method_5_pause unrolls the one over the hit cut.
    LEVEL_NODES(eng::Sprite, 2, pato);

    LEVEL_NODE(eng::Sprite, deskTweezers);
    LEVEL_NODE(eng::Sprite, tweezersTool);
    LEVEL_NODE(eng::Sprite, tweezersTip);
    LEVEL_NODE(eng::Sprite, deskBandage);
    LEVEL_NODE(eng::Sprite, bandageTip);
    LEVEL_NODE(eng::Sprite, bandageTool);
    LEVEL_NODE(eng::Sprite, deskGermRemover);
    LEVEL_NODE(eng::Sprite, germRemoverTip);
    LEVEL_NODE(eng::Sprite, germRemoverTool);
    LEVEL_NODE(eng::Sprite, deskSoi);
    LEVEL_NODE(eng::Sprite, soiTool);
    LEVEL_NODE(eng::Sprite, soiTip);
    LEVEL_NODE(eng::Sprite, deskPato);
    LEVEL_NODE(eng::Sprite, patoTool);
    LEVEL_NODE(eng::Sprite, patoTip);

    LEVEL_NODE(eng::Sprite, chooserPanel);
    LEVEL_NODES(eng::Sprite, 8, bandageThumb);
    LEVEL_NODE(eng::Sprite, chooserCloseButton);

    // --- treatment flags ------------------------------------------------------------------------
    // clang-format off
#define LEVEL1_FLAGS(X)                                                                 \
    X(thorn1Done) X(thorn2Done)                                                         \
    X(scratch1Bandaged) X(scratch2Bandaged) X(lastBandagedScratch)                      \
    X(germ1Done) X(germ2Done) X(germ3Done) X(germ4Done) X(germ5Done) X(germ6Done)       \
    X(soiTarget) X(cut1Stage) X(cut2Stage)                                              \
    X(patoTarget) X(cut1Covered) X(cut2Covered)
    // clang-format on
    LEVEL1_FLAGS(LEVEL_FLAG_MEMBER)

protected:
    void sceneBuilt() override;
    void panelTouchBegan() override;
    void panelTouchEnded() override;

private:
    void method_1_pause();
    void method_1_resume(float);
    void method_4_pause();
    void method_4_resume(float);
    void method_5_pause();
    void method_5_resume(float);
    void tool_1_touch_end();
    void tool_4_touch_end();
    void tool_5_touch_end();
    // Run after a germ comes clean; puts the tool back itself, because no timed hit ends this
    // step.
    void JUMS_COMPLETE();
    void Bandage_Screen_Show(float);
    void Bandage_Screen_Out(float);

    void pullThorns();
    void bandageScratches();
    void scrubGerms();
    void workCuts();
    void coverCuts();
    // Measured from the row's own point, not from the present place, so 0 brings the chooser back
    // below the screen.
    void moveChooser(float dy);

    // Set by the tap on the close button, 0.3 s before Bandage_Screen_Out runs.
    bool chooserClosePending_ = false;
    // While false, panelTouchEnded ignores the thumbnails.
    bool chooserUp_ = false;  // from Bandage_Screen_Show to Bandage_Screen_Out
};
