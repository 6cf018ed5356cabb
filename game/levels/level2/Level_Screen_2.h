// Level 2: the cut on the leg in nine steps. X-ray, antiseptic painted on, the cut opened and held
// by two pairs of scissors; then a close-up of the leg for cream and plaster; then back to the foot
// for four swab passes and four strips. The desk turns three pages as the level goes on.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

#define LEVEL2_FLAGS(X) X(scissors1Placed) X(scissors2Placed) X(soiPassCount) X(patoCount)

class Level_Screen_2 : public LevelScreen<Level_Screen_2, 2> {
public:
    Level_Screen_2();

    // --- what the steps reach (the scene's rows bind them) ----------------------------------------
    Handle<eng::Sprite> legCloseup{this};
    Handle<eng::Sprite> footSprite1{this};
    Handle<eng::Sprite> footSprite2{this};
    Handle<eng::Sprite> teachOverlay{this};
    Handle<eng::Sprite> legCut{this};
    Handle<eng::Sprite> cutLine{this};
    Handle<eng::Sprite> creamBlob{this};
    Handle<eng::Sprite> legPlaster{this};
    Handles<eng::Sprite, 4> pato{this};  // pato1 .. pato4

    Handle<eng::Sprite> deskXray{this};
    Handle<eng::Sprite> xrayPlate{this};
    Handle<eng::Sprite> xrayTip{this};
    Handle<eng::Sprite> xrayTarget{this};
    Handle<eng::Sprite> deskGermRemover{this};
    Handle<eng::Sprite> germRemoverTip{this};
    Handle<eng::Sprite> germRemoverTool{this};
    Handle<eng::Sprite> deskCutter{this};
    Handle<eng::Sprite> cutterTip{this};
    Handle<eng::Sprite> cutterTarget{this};
    Handle<eng::Sprite> cutterTool{this};
    Handle<eng::Sprite> deskScissors1{this};
    Handle<eng::Sprite> scissors1Tool{this};
    Handle<eng::Sprite> scissorsTarget{this};
    Handle<eng::Sprite> scissors1Tip{this};
    Handle<eng::Sprite> deskScissors2{this};
    Handle<eng::Sprite> scissors2Tool{this};
    Handle<eng::Sprite> scissors2Tip{this};
    Handle<eng::Sprite> deskCream{this};
    Handle<eng::Sprite> creamTool{this};
    Handle<eng::Sprite> creamTarget{this};
    Handle<eng::Sprite> creamTip{this};
    Handle<eng::Sprite> deskPlaster{this};
    Handle<eng::Sprite> plasterTool{this};
    Handle<eng::Sprite> plasterTip{this};
    Handle<eng::Sprite> deskSoi{this};
    Handle<eng::Sprite> soiTool{this};
    Handle<eng::Sprite> soiPassTarget{this};
    Handle<eng::Sprite> soiTip{this};
    Handle<eng::Sprite> deskPato{this};
    Handle<eng::Sprite> patoTool{this};
    Handle<eng::Sprite> patoTarget1{this};
    Handle<eng::Sprite> patoTarget2{this};
    Handle<eng::Sprite> patoTip{this};

    Handle<eng::Sprite> dragHintHand{this};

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
