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
    Handle<eng::Sprite> injuredArea{this};
    Handles<eng::Sprite, 3> sprayDust{this};    // sprayDust1 .. sprayDust3
    Handles<eng::Sprite, 6> pimpleDust{this};   // the marks the pimples leave
    Handles<eng::Sprite, 6> pimple{this};       // pimple1 .. pimple6
    Handles<eng::Sprite, 6> pimpleCream{this};  // the cream on each mark

    Handle<eng::Sprite> deskSpray{this};
    Handle<eng::Sprite> sprayTool{this};
    Handle<eng::ParticleSystem> sprayParticles{this};
    Handle<eng::Sprite> deskFan{this};
    Handles<eng::ParticleSystem, 3> fanPuff{this};
    Handle<eng::Sprite> fanBlades{this};
    Handle<eng::Sprite> fanTip{this};
    Handle<eng::Sprite> fanStand{this};
    Handle<eng::Sprite> deskIceBag{this};
    Handle<eng::Sprite> iceBagTool{this};
    Handle<eng::Sprite> deskInjection{this};
    Handle<eng::Sprite> injectionTool{this};
    Handle<eng::Sprite> injectionTip{this};
    Handle<eng::Sprite> tapHintHand{this};  // while the placed syringe waits for its tap
    Handle<eng::Sprite> deskCream{this};
    Handle<eng::Sprite> creamTool{this};
    Handle<eng::Sprite> creamTip{this};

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

    bool injectionWaiting_ = false;
};
