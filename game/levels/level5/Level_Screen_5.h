// Level 5: three sore spots to cream, three spots of dirt, three drops of water, four insects and
// three small green flames, treated with cream, cotton in tweezers, a tissue, tweezers and a spray.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

// Keeps the level's sprites, flames and progress flags as members and declares the handlers that
// work on them. The class passes its own type and the number 5 to the LevelScreen template and
// supplies its scene by overriding buildContent. Targets of one kind are numbered from 1, and each
// has a done flag with the same number in LEVEL5_FLAGS, so a new target needs both a pointer and a
// flag.
class Level_Screen_5 : public LevelScreen<Level_Screen_5, 5> {
public:
    Level_Screen_5();

    // --- scene ----------------------------------------------------------------------------------
    eng::Sprite* bgSprite = nullptr;
    eng::Sprite* deskPanel = nullptr;
    eng::Sprite* footSprite = nullptr;
    // A cream place is a spot and a blob under one number, and creamDone1 to creamDone3 follow the
    // same numbering, so the sets have to keep the same size.
    eng::Sprite* creamSpot1 = nullptr;
    eng::Sprite* creamSpot2 = nullptr;
    eng::Sprite* creamSpot3 = nullptr;
    eng::Sprite* creamBlob1 = nullptr;
    eng::Sprite* creamBlob2 = nullptr;
    eng::Sprite* creamBlob3 = nullptr;
    eng::Sprite* cottonDust1 = nullptr;
    eng::Sprite* cottonDust2 = nullptr;
    eng::Sprite* cottonDust3 = nullptr;
    eng::Sprite* waterSpot1 = nullptr;
    eng::Sprite* waterSpot2 = nullptr;
    eng::Sprite* waterSpot3 = nullptr;
    eng::Sprite* insect1 = nullptr;
    eng::Sprite* insect2 = nullptr;
    eng::Sprite* insect3 = nullptr;
    eng::Sprite* insect4 = nullptr;
    // The flames are particle systems, not sprites, so they need a lookup with a return type of
    // its own, greenFire(k).
    eng::ParticleSystem* greenFire1 = nullptr;
    eng::ParticleSystem* greenFire2 = nullptr;
    eng::ParticleSystem* greenFire3 = nullptr;

    // Each of the five tools is three sprites, not one, so that the desk picture, the tool and its
    // tip can be placed independently.
    eng::Sprite* deskCream = nullptr;
    eng::Sprite* creamTool = nullptr;
    eng::Sprite* creamTip = nullptr;
    eng::Sprite* deskCotton = nullptr;
    eng::Sprite* cottonTip = nullptr;
    eng::Sprite* cottonTool = nullptr;
    eng::Sprite* deskTissueBox = nullptr;
    eng::Sprite* tissueTip = nullptr;
    eng::Sprite* tissueTool = nullptr;
    eng::Sprite* deskTweezers = nullptr;
    eng::Sprite* tweezersTool = nullptr;
    eng::Sprite* tweezersTip = nullptr;
    eng::Sprite* deskSpray = nullptr;
    eng::Sprite* sprayTool = nullptr;
    eng::Sprite* sprayTip = nullptr;
    eng::ParticleSystem* sprayParticles = nullptr;

    // The spray's hiss while it is in hand: showerSoundOn / showerSoundId.
    LoopSound showerSound{"Shower.mp3"};

    // --- treatment flags ------------------------------------------------------------------------
    // clang-format off
#define LEVEL5_FLAGS(X)                                                                 \
    X(creamSpotIndex) X(creamDone1) X(creamDone2) X(creamDone3)                         \
    X(cottonDone1) X(cottonDone2) X(cottonDone3)                                        \
    X(waterDone1) X(waterDone2) X(waterDone3)                                           \
    X(insectDone1) X(insectDone2) X(insectDone3) X(insectDone4)                         \
    X(fireIndex) X(fireDone1) X(fireDone2) X(fireDone3)
    // clang-format on
    LEVEL5_FLAGS(LEVEL_FLAG_MEMBER)

    // --- steps ----------------------------------------------------------------------------------
    void method_1_pause();
    void method_1_action(float);
    void method_1_resume(float);
    void tool_1_touch_end();
    void RUSH_COMPLETE();
    void tool_2_touch_end();
    void WATER_COMPLETE();
    void tool_3_touch_end();
    void method_4_pause();
    void method_4_resume(float);
    void tool_4_touch_end();
    void method_5_pause();
    void method_5_resume(float);
    void tool_5_touch_end();

protected:
    // The pointers above start out null, so nothing may follow them before the scene has been
    // built.
    void buildContent() override;

private:
    void creamSpots();
    void rubDirt();
    void wipeWater();
    void pickInsects();
    void sprayFlames();

    // The three lookups are const because they leave the level's own members alone, yet what they
    // return is not const, so a caller can still change the target through it.
    eng::Sprite* creamSpot(int k) const;
    eng::Sprite* creamBlob(int k) const;
    eng::ParticleSystem* greenFire(int k) const;
};
