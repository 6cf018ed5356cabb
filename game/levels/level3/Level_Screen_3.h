// Level 3: dust washed off with the hand shower, three puffs blown away with the fan, the sore area
// cooled with the ice bag, an injection into each of six pimples and cream on the marks they leave.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

class Level_Screen_3 : public LevelScreen<Level_Screen_3, 3> {
public:
    Level_Screen_3();

    // --- what the steps reach (the scene's rows bind them) ----------------------------------------
    LEVEL_NODE(eng::Sprite, injuredArea);
    LEVEL_NODES(eng::Sprite, 3, sprayDust);    // sprayDust1 .. sprayDust3
    LEVEL_NODES(eng::Sprite, 6, pimpleDust);   // the marks the pimples leave
    LEVEL_NODES(eng::Sprite, 6, pimple);       // pimple1 .. pimple6
    LEVEL_NODES(eng::Sprite, 6, pimpleCream);  // the cream on each mark

    LEVEL_NODE(eng::Sprite, deskSpray);
    LEVEL_NODE(eng::Sprite, sprayTool);
    LEVEL_NODE(eng::ParticleSystem, sprayParticles);
    LEVEL_NODE(eng::Sprite, deskFan);
    LEVEL_NODES(eng::ParticleSystem, 3, fanPuff);
    LEVEL_NODE(eng::Sprite, fanBlades);
    LEVEL_NODE(eng::Sprite, fanTip);
    LEVEL_NODE(eng::Sprite, fanStand);
    LEVEL_NODE(eng::Sprite, deskIceBag);
    LEVEL_NODE(eng::Sprite, iceBagTool);
    LEVEL_NODE(eng::Sprite, deskInjection);
    LEVEL_NODE(eng::Sprite, injectionTool);
    LEVEL_NODE(eng::Sprite, injectionTip);
    LEVEL_NODE(eng::Sprite, tapHintHand);  // while the placed syringe waits for its tap
    LEVEL_NODE(eng::Sprite, deskCream);
    LEVEL_NODE(eng::Sprite, creamTool);
    LEVEL_NODE(eng::Sprite, creamTip);

    // --- treatment flags ------------------------------------------------------------------------
    // clang-format off
#define LEVEL3_FLAGS(X)                                                                          \
    X(puffDone1) X(puffDone2) X(puffDone3)                                                       \
    X(pimpleIndex) X(injected1) X(injected2) X(injected3) X(injected4) X(injected5) X(injected6) \
    X(creamIndex) X(creamed1) X(creamed2) X(creamed3) X(creamed4) X(creamed5) X(creamed6)
    // clang-format on
    LEVEL3_FLAGS(LEVEL_FLAG_MEMBER)

    // The shower and ice-bag loops (showerSoundOn / showerSoundId, towelSoundOn / towelSoundId).
    LoopSound showerSound{"Shower.mp3"};
    LoopSound towelSound{"towel touch.mp3"};

    // From the drag that places the injection beside a pimple until the tap that gives it.
    bool injectionWaiting() const {
        return injectionWaiting_;
    }

protected:
    void sceneBuilt() override;
    void panelTouchBegan() override;

private:
    // --- steps ----------------------------------------------------------------------------------
    void method_4();
    void method_4_pause();
    void method_4_resume(float);
    void method_5_pause();
    void method_5_action(float);
    void method_5_resume(float);
    void tool_1_touch_end();
    void tool_2_touch_end();
    void tool_3_touch_end();
    void tool_4_touch_end();
    void tool_5_touch_end();

    void washDust();
    void blowPuffs();
    void coolSoreArea();
    void placeInjection();
    void creamMarks();

    std::array<int*, 6> injectedFlags();
    std::array<int*, 6> creamedFlags();

    // Kept apart from LEVEL3_FLAGS, so code that walks that list does not see it. Outside code can
    // read it through injectionWaiting() but cannot set it.
    bool injectionWaiting_ = false;
};
