// Level 2: the cut on the leg in nine steps. X-ray, antiseptic painted on, the cut opened and held
// by two pairs of scissors; then a close-up of the leg for cream and plaster; then back to the foot
// for four swab passes and four strips. The desk turns three pages as the level goes on.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

// Names each flag once: the class expands the list with LEVEL_FLAG_MEMBER and the constructor with
// LEVEL_FLAG_ENTRY, so a flag added here reaches both. The placed flags go from 0 to 1, the two
// counters from 0 to 4.
#define LEVEL2_FLAGS(X) X(scissors1Placed) X(scissors2Placed) X(soiPassCount) X(patoCount)

class Level_Screen_2 : public LevelScreen<Level_Screen_2, 2> {
public:
    Level_Screen_2();

    // --- what the steps reach (the scene's rows bind them) ----------------------------------------
    LEVEL_NODE(eng::Sprite, legCloseup);
    LEVEL_NODE(eng::Sprite, footSprite1);
    LEVEL_NODE(eng::Sprite, footSprite2);
    LEVEL_NODE(eng::Sprite, teachOverlay);
    LEVEL_NODE(eng::Sprite, legCut);
    LEVEL_NODE(eng::Sprite, cutLine);
    LEVEL_NODE(eng::Sprite, creamBlob);
    LEVEL_NODE(eng::Sprite, legPlaster);
    LEVEL_NODES(eng::Sprite, 4, pato);  // pato1 .. pato4

    LEVEL_NODE(eng::Sprite, deskXray);
    LEVEL_NODE(eng::Sprite, xrayPlate);
    LEVEL_NODE(eng::Sprite, xrayTip);
    LEVEL_NODE(eng::Sprite, xrayTarget);
    LEVEL_NODE(eng::Sprite, deskGermRemover);
    LEVEL_NODE(eng::Sprite, germRemoverTip);
    LEVEL_NODE(eng::Sprite, germRemoverTool);
    LEVEL_NODE(eng::Sprite, deskCutter);
    LEVEL_NODE(eng::Sprite, cutterTip);
    LEVEL_NODE(eng::Sprite, cutterTarget);
    LEVEL_NODE(eng::Sprite, cutterTool);
    LEVEL_NODE(eng::Sprite, deskScissors1);
    LEVEL_NODE(eng::Sprite, scissors1Tool);
    LEVEL_NODE(eng::Sprite, scissorsTarget);
    LEVEL_NODE(eng::Sprite, scissors1Tip);
    LEVEL_NODE(eng::Sprite, deskScissors2);
    LEVEL_NODE(eng::Sprite, scissors2Tool);
    LEVEL_NODE(eng::Sprite, scissors2Tip);
    LEVEL_NODE(eng::Sprite, deskCream);
    LEVEL_NODE(eng::Sprite, creamTool);
    LEVEL_NODE(eng::Sprite, creamTarget);
    LEVEL_NODE(eng::Sprite, creamTip);
    LEVEL_NODE(eng::Sprite, deskPlaster);
    LEVEL_NODE(eng::Sprite, plasterTool);
    LEVEL_NODE(eng::Sprite, plasterTip);
    LEVEL_NODE(eng::Sprite, deskSoi);
    LEVEL_NODE(eng::Sprite, soiTool);
    LEVEL_NODE(eng::Sprite, soiPassTarget);
    LEVEL_NODE(eng::Sprite, soiTip);
    LEVEL_NODE(eng::Sprite, deskPato);
    LEVEL_NODE(eng::Sprite, patoTool);
    LEVEL_NODE(eng::Sprite, patoTarget1);
    LEVEL_NODE(eng::Sprite, patoTarget2);
    LEVEL_NODE(eng::Sprite, patoTip);

    LEVEL_NODE(eng::Sprite, dragHintHand);

    // --- treatment flags ------------------------------------------------------------------------
    LEVEL2_FLAGS(LEVEL_FLAG_MEMBER)

protected:
    void sceneBuilt() override;
    void stepAdvanced(int stepBefore) override;

private:
    void method_1_pause();
    void method_1_resume(float);
    void method_3_pause();
    void method_3_resume(float);
    void method_4_pause();
    void method_4_resume(float);
    void method_5_pause();
    void method_5_Action(float);
    void method_5_resume(float);
    void method_6_pause();
    void method_6_resume(float);
    void method_7_pause();
    void method_7_resume(float);
    void method_8_pause();
    void method_8_resume(float);
    void method_9_pause();
    void method_9_resume(float);
    void tool_4_touch_end();
    void tool_5_touch_end();
    void tool_8_touch_end();

    // One test per drag move, against the step's own target.
    void scanLeg();
    void paintOverlay();
    void openCut();
    void setScissors1();
    void setScissors2();
    void squeezeCream();
    void coverCream();
    void swabCut();
    void layStrip();

    void toCloseup();
    void backToFoot();
};
