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

// Passes itself and its level number to the base template. The sprite pointers are null until
// buildContent fills them, and this class never deletes them.
class Level_Screen_2 : public LevelScreen<Level_Screen_2, 2> {
public:
    Level_Screen_2();

    // --- scene ----------------------------------------------------------------------------------
    eng::Sprite* bgSprite = nullptr;
    // Shown and hidden by scale, between 0 and 1, unlike the foot sprites, which switch
    // visibility.
    eng::Sprite* legCloseup = nullptr;
    eng::Sprite* deskPanel = nullptr;
    eng::Sprite* footSprite1 = nullptr;
    eng::Sprite* footSprite2 = nullptr;
    eng::Sprite* teachOverlay = nullptr;
    eng::Sprite* legCut = nullptr;
    eng::Sprite* cutLine = nullptr;
    eng::Sprite* creamBlob = nullptr;
    eng::Sprite* legPlaster = nullptr;
    eng::Sprite* pato1 = nullptr;
    eng::Sprite* pato2 = nullptr;
    eng::Sprite* pato3 = nullptr;
    eng::Sprite* pato4 = nullptr;

    eng::Sprite* deskXray = nullptr;
    eng::Sprite* xrayPlate = nullptr;
    // A Tip is the marker registered with a tool and a Target the place it has to touch; the hit
    // tests compare their boxes.
    eng::Sprite* xrayTip = nullptr;
    eng::Sprite* xrayTarget = nullptr;
    eng::Sprite* deskGermRemover = nullptr;
    eng::Sprite* germRemoverTip = nullptr;
    eng::Sprite* germRemoverTool = nullptr;
    eng::Sprite* deskCutter = nullptr;
    eng::Sprite* cutterTip = nullptr;
    eng::Sprite* cutterTarget = nullptr;
    eng::Sprite* cutterTool = nullptr;
    eng::Sprite* deskScissors1 = nullptr;
    eng::Sprite* scissors1Tool = nullptr;
    eng::Sprite* scissorsTarget = nullptr;
    eng::Sprite* scissors1Tip = nullptr;
    eng::Sprite* deskScissors2 = nullptr;
    eng::Sprite* scissors2Tool = nullptr;
    eng::Sprite* scissors2Tip = nullptr;
    eng::Sprite* deskCream = nullptr;
    eng::Sprite* creamTool = nullptr;
    eng::Sprite* creamTarget = nullptr;
    eng::Sprite* creamTip = nullptr;
    eng::Sprite* deskPlaster = nullptr;
    eng::Sprite* plasterTool = nullptr;
    eng::Sprite* plasterTip = nullptr;
    eng::Sprite* deskSoi = nullptr;
    eng::Sprite* soiTool = nullptr;
    // The one target that moves: each swab pass sets it for the next.
    eng::Sprite* soiPassTarget = nullptr;
    eng::Sprite* soiTip = nullptr;
    eng::Sprite* deskPato = nullptr;
    eng::Sprite* patoTool = nullptr;
    eng::Sprite* patoTarget1 = nullptr;
    // Serves the second, third and fourth strips; patoTarget1 serves the first alone.
    eng::Sprite* patoTarget2 = nullptr;
    eng::Sprite* patoTip = nullptr;

    eng::Sprite* dragHintHand = nullptr;

    // --- treatment flags ------------------------------------------------------------------------
    LEVEL2_FLAGS(LEVEL_FLAG_MEMBER)

    // --- steps ----------------------------------------------------------------------------------
    void method_1_pause();
    // The resume methods ignore their float argument, and the end actions of timedHit pass 0.
    void method_1_resume(float);
    void method_3_pause();
    void method_3_resume(float);
    void method_4_pause();
    void method_4_resume(float);
    void method_5_pause();
    // Runs one second into the hit of step 5, between its pause and its resume.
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
    // The touch_end methods are the released callbacks of the tool entries, numbered by step.
    void tool_1_touch_end();
    void tool_2_touch_end();
    void tool_3_touch_end();
    void tool_4_touch_end();
    void tool_5_touch_end();
    void tool_6_touch_end();
    void tool_7_touch_end();
    void tool_8_touch_end();
    void tool_9_touch_end();

protected:
    void buildContent() override;
    // Receives the step just left, not the one that begins.
    void stepAdvanced(int stepBefore) override;

private:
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

    // Each of these two also turns the desk by one page, so each may run only once in a level.
    void toCloseup();
    void backToFoot();
    void declareTools();
};
