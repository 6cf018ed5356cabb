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
    LEVEL_NODES(eng::Sprite, 3, creamSpot);  // creamSpot1 .. creamSpot3
    LEVEL_NODES(eng::Sprite, 3, creamBlob);  // the cream put on each spot
    LEVEL_NODES(eng::Sprite, 3, cottonDust);
    LEVEL_NODES(eng::Sprite, 3, waterSpot);
    LEVEL_NODES(eng::Sprite, 4, insect);
    LEVEL_NODES(eng::ParticleSystem, 3, greenFire);

    LEVEL_NODE(eng::Sprite, deskCream);
    LEVEL_NODE(eng::Sprite, creamTool);
    LEVEL_NODE(eng::Sprite, creamTip);
    LEVEL_NODE(eng::Sprite, deskCotton);
    LEVEL_NODE(eng::Sprite, cottonTip);
    LEVEL_NODE(eng::Sprite, cottonTool);
    LEVEL_NODE(eng::Sprite, deskTissueBox);
    LEVEL_NODE(eng::Sprite, tissueTip);
    LEVEL_NODE(eng::Sprite, tissueTool);
    LEVEL_NODE(eng::Sprite, deskTweezers);
    LEVEL_NODE(eng::Sprite, tweezersTool);
    LEVEL_NODE(eng::Sprite, tweezersTip);
    LEVEL_NODE(eng::Sprite, deskSpray);
    LEVEL_NODE(eng::Sprite, sprayTool);
    LEVEL_NODE(eng::Sprite, sprayTip);
    LEVEL_NODE(eng::ParticleSystem, sprayParticles);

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
