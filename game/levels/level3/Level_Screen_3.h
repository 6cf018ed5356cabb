// Level 3: dust washed off with the hand shower, three puffs blown away with the fan, the sore area
// cooled with the ice bag, an injection into each of six pimples and cream on the marks they leave.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

// Passes itself and its level number to the LevelScreen template, so both arguments have to change
// together if the class is used as the model for another level. The scene pointers below start
// null, so a step may follow one only after it has been assigned.
class Level_Screen_3 : public LevelScreen<Level_Screen_3, 3> {
public:
    Level_Screen_3();

    // --- scene ----------------------------------------------------------------------------------
    eng::Sprite* bgSprite = nullptr;
    eng::Sprite* deskPanel = nullptr;
    eng::Sprite* footSprite1 = nullptr;
    eng::Sprite* injuredArea = nullptr;
    eng::Sprite* footSprite2 = nullptr;
    eng::Sprite* sprayDust1 = nullptr;
    eng::Sprite* sprayDust2 = nullptr;
    eng::Sprite* sprayDust3 = nullptr;
    eng::Sprite* pimpleDust1 = nullptr;
    eng::Sprite* pimpleDust2 = nullptr;
    eng::Sprite* pimpleDust3 = nullptr;
    eng::Sprite* pimpleDust4 = nullptr;
    eng::Sprite* pimpleDust5 = nullptr;
    eng::Sprite* pimpleDust6 = nullptr;
    eng::Sprite* pimple1 = nullptr;
    eng::Sprite* pimple2 = nullptr;
    eng::Sprite* pimple3 = nullptr;
    eng::Sprite* pimple4 = nullptr;
    eng::Sprite* pimple5 = nullptr;
    eng::Sprite* pimple6 = nullptr;
    eng::Sprite* pimpleCream1 = nullptr;
    eng::Sprite* pimpleCream2 = nullptr;
    eng::Sprite* pimpleCream3 = nullptr;
    eng::Sprite* pimpleCream4 = nullptr;
    eng::Sprite* pimpleCream5 = nullptr;
    eng::Sprite* pimpleCream6 = nullptr;

    eng::Sprite* deskSpray = nullptr;
    eng::Sprite* sprayTool = nullptr;
    eng::ParticleSystem* sprayParticles = nullptr;
    eng::Sprite* deskFan = nullptr;
    eng::ParticleSystem* fanPuff1 = nullptr;
    eng::ParticleSystem* fanPuff2 = nullptr;
    eng::ParticleSystem* fanPuff3 = nullptr;
    eng::Sprite* fanBlades = nullptr;
    eng::Sprite* fanTip = nullptr;
    eng::Sprite* fanStand = nullptr;
    eng::Sprite* deskIceBag = nullptr;
    eng::Sprite* iceBagTool = nullptr;
    eng::Sprite* deskInjection = nullptr;
    eng::Sprite* injectionTool = nullptr;
    eng::Sprite* injectionTip = nullptr;
    eng::Sprite* deskCream = nullptr;
    eng::Sprite* creamTool = nullptr;
    eng::Sprite* creamTip = nullptr;

    // --- treatment flags ------------------------------------------------------------------------
#define LEVEL3_FLAGS(X)                                                                                     \
    X(puffDone1)                                                                                            \
    X(puffDone2) X(puffDone3) X(pimpleIndex) X(injected1) X(injected2) X(injected3) X(injected4)            \
        X(injected5) X(injected6) X(creamIndex) X(creamed1) X(creamed2) X(creamed3) X(creamed4) X(creamed5) \
            X(creamed6)
    // X is applied to each name in the list, and here it is the macro that declares the members. A
    // different macro can walk the same list, so the names are written once and cannot drift
    // apart.
    LEVEL3_FLAGS(LEVEL_FLAG_MEMBER)

    // The shower and ice-bag loops (showerSoundOn / showerSoundId, towelSoundOn / towelSoundId).
    LoopSound showerSound{"Shower.mp3"};
    LoopSound towelSound{"towel touch.mp3"};

    // From the drag that places the injection beside a pimple until the tap that gives it.
    bool injectionWaiting() const {
        return injectionWaiting_;
    }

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

protected:
    void buildContent() override;
    void panelTouchBegan() override;

private:
    void sprayDust();
    void blowPuffs();
    void coolSoreArea();
    void placeInjection();
    void creamMarks();

    // 1-based, as the flags are numbered.
    eng::Sprite* pimple(int k) const {
        // k runs from 1 to 6: pimple(1) reads element 0 and pimple(6) element 5. The array's
        // operator[] does no range check, so 0 or 7 would read outside it.
        return pimples()[k - 1];
    }
    eng::Sprite* mark(int k) const {
        return marks()[k - 1];
    }
    eng::Sprite* cream(int k) const {
        return creams()[k - 1];
    }
    // These three return arrays by value. Reordering or overwriting the result leaves the members
    // as they were, but the pointers in it lead to the same sprites.
    std::array<eng::Sprite*, 6> pimples() const;
    std::array<eng::Sprite*, 6> marks() const;
    std::array<eng::Sprite*, 6> creams() const;
    // Unlike the sprite lists these are not const, because they give out writable int pointers:
    // storing 1 through an entry changes the flag itself. The same numbering applies, with flag k
    // at index k - 1.
    std::array<int*, 6> injectedFlags();
    std::array<int*, 6> creamedFlags();

    // Kept apart from LEVEL3_FLAGS, so code that walks that list does not see it. Outside code can
    // read it through injectionWaiting() but cannot set it.
    bool injectionWaiting_ = false;
};
