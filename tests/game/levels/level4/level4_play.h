// How a player gets through level 4: where the finger goes so that each tool's working end lands on
// its target, and the strokes of each step. Shared by the full plays and by the tests that need the
// level at a given step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "../level_rig.h"
#include "engine/geometry.h"

namespace level4 {

// Desk tools and buttons, in design points.
inline constexpr eng::Vec2 kHammer{65, 100}, kRemover{190, 97}, kDryer{348, 100}, kCreamStick{525, 110},
    kPato{686, 95};
inline constexpr eng::Vec2 kListClose{618, 865}, kCompleteButton{384, 410};
inline constexpr eng::Vec2 kSettings{54, 812}, kHome{54, 712}, kMusic{54, 612}, kRestart{54, 512};
inline constexpr eng::Vec2 kLevelButton4{507.80f, 487.04f};

// Targets and the finger that puts the tool's working end on them.
inline constexpr eng::Vec2 kIce{277, 686};
inline constexpr eng::Vec2 hammerFinger(eng::Vec2 target) {  // face at (-50, 80)
    return {target.x + 50, target.y - 80};
}
inline constexpr std::array<eng::Vec2, 3> kScratches = {{{260, 240}, {330, 285}, {350, 220}}};
inline constexpr eng::Vec2 padFinger(eng::Vec2 target) {  // pad at (0, 50)
    return {target.x, target.y - 50};
}
inline constexpr eng::Vec2 kDust{375, 452};
inline constexpr eng::Vec2 airFinger(eng::Vec2 target) {  // hot air at (-120, 130)
    return {target.x + 120, target.y - 130};
}
inline constexpr std::array<eng::Vec2, 3> kPatches = {{{350, 562}, {370, 453}, {323, 351}}};
inline constexpr eng::Vec2 stickFinger(eng::Vec2 target) {  // tip at (-40, 120)
    return {target.x + 40, target.y - 120};
}
inline constexpr eng::Vec2 kNail{332, 766};

using levelrig::perform;
using levelrig::StepScript;
using levelrig::Stroke;

inline std::vector<StepScript> playScript() {
    using std::vector;
    return {
        {1, "ice", {{{kHammer, hammerFinger(kIce)}, 2.8}}},
        {2,
         "leg scratches",
         {{{kRemover, padFinger(kScratches[0]), padFinger(kScratches[1]), padFinger(kScratches[2])},
           1.3,
           90}}},
        {3, "dust", {{{kDryer, airFinger(kDust)}, 1.3, 260}}},
        {4,
         "cream",
         {{{kCreamStick, stickFinger(kPatches[0])}, 1.2, 260},
          {{kCreamStick, stickFinger(kPatches[1])}, 1.2, 260},
          {{kCreamStick, stickFinger(kPatches[2])}, 2.2, 260}}},
        {5, "nail", {{{kPato, kNail}, 3.2}}},
    };
}

inline void closeList(levelrig::LevelRig& rig) {
    rig.tap(kListClose);
    rig.wait(1.5);
}

// Plays steps 1 to `step` - 1 with their tool lists closed: the level waits for tool `step`.
inline void playUpTo(levelrig::LevelRig& rig, int step) {
    levelrig::playUpTo(rig, playScript(), step);
}

}  // namespace level4
