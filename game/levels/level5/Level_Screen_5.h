// Level 5: three sore spots to cream, three spots of dirt, three drops of water, four insects and
// three small green flames, treated with cream, cotton in tweezers, a tissue, tweezers and a spray.
#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/common/LevelLayer.h"

class Level_Screen_5 : public LevelScreen<Level_Screen_5, 5> {
public:
    Level_Screen_5();

    // --- what the steps reach (the scene's rows bind them) ----------------------------------------
    Handles<eng::Sprite, 3> creamSpot{this};  // creamSpot1 .. creamSpot3
    Handles<eng::Sprite, 3> creamBlob{this};  // the cream put on each spot
    Handles<eng::Sprite, 3> cottonDust{this};
    Handles<eng::Sprite, 3> waterSpot{this};
    Handles<eng::Sprite, 4> insect{this};
    Handles<eng::ParticleSystem, 3> greenFire{this};

    Handle<eng::Sprite> deskCream{this};
    Handle<eng::Sprite> creamTool{this};
    Handle<eng::Sprite> creamTip{this};
    Handle<eng::Sprite> deskCotton{this};
    Handle<eng::Sprite> cottonTip{this};
    Handle<eng::Sprite> cottonTool{this};
    Handle<eng::Sprite> deskTissueBox{this};
    Handle<eng::Sprite> tissueTip{this};
    Handle<eng::Sprite> tissueTool{this};
    Handle<eng::Sprite> deskTweezers{this};
    Handle<eng::Sprite> tweezersTool{this};
    Handle<eng::Sprite> tweezersTip{this};
    Handle<eng::Sprite> deskSpray{this};
    Handle<eng::Sprite> sprayTool{this};
    Handle<eng::Sprite> sprayTip{this};
    Handle<eng::ParticleSystem> sprayParticles{this};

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

protected:
    void sceneBuilt() override;

private:
    void method_1_pause();
    void method_1_action(float);
    void method_1_resume(float);
    void tool_1_touch_end();
    void RUSH_COMPLETE();
    void WATER_COMPLETE();
    void method_4_pause();
    void method_4_resume(float);
    void tool_4_touch_end();
    void method_5_pause();
    void method_5_resume(float);
    void tool_5_touch_end();

    void creamSpots();
    void rubDirt();
    void wipeWater();
    // Each spot under the tip rubbed fainter; one gone gets the stars, its flag and `check`.
    using Spots = std::array<std::pair<eng::Sprite*, int*>, 3>;
    void rubSpots(const eng::Node* tip, const Spots& spots, void (Level_Screen_5::*check)());
    void pickInsects();
    void sprayFlames();
};
