// How a player gets through level 5: finger paths in design points, step by step. Shared by the full
// plays on every screen and by the tests that need the level at a given step.
#pragma once

#include <string>
#include <vector>

#include "../level_rig.h"
#include "engine/geometry.h"

namespace level5 {

// Desk tools and buttons.
inline constexpr eng::Vec2 kCream{80, 100}, kCotton{211, 97}, kTissueBox{395, 100}, kTweezers{550, 95},
    kSpray{686, 100};
inline constexpr eng::Vec2 kListClose{618, 865}, kCompleteButton{384, 410};
inline constexpr eng::Vec2 kSettings{54, 812}, kHome{54, 712}, kMusic{54, 612}, kRestart{54, 512};
inline constexpr eng::Vec2 kLevelButton5{265.19f, 616.83f};
// Bare skin on the foot, clear of every target.
inline constexpr eng::Vec2 kSkin{330, 700};

// Where each tool's working end rides, from the finger.
inline constexpr eng::Vec2 kCreamTip{-30, 90}, kCottonTip{-30, 70}, kTissueTip{-30, 80},
    kTweezersTip{-30, 70}, kSprayTip{-50, 173}, kSprayMist{-40, 173};
// The finger that puts the working end `tip` on `target`.
inline eng::Vec2 fingerFor(eng::Vec2 target, eng::Vec2 tip) {
    return {target.x - tip.x, target.y - tip.y};
}

inline const std::vector<eng::Vec2> kCreamSpots = {{268, 580}, {230, 407}, {327, 278}};
inline const std::vector<eng::Vec2> kDirt = {{295, 358}, {263, 257}, {350, 220}};
inline const std::vector<eng::Vec2> kWater = {{178, 488}, {311, 536}, {305, 450}};
inline const std::vector<eng::Vec2> kInsects = {{212, 555}, {253, 461}, {228, 337}, {160, 441}};
inline const std::vector<eng::Vec2> kFlames = {{153, 535}, {208, 590}, {308, 605}};

using levelrig::perform;
using levelrig::playStep;
using levelrig::StepScript;
using levelrig::Stroke;

// From the desk up the right of the foot to the target's height, then across to it, so that the
// working end meets no other target on the way.
inline std::vector<eng::Vec2> sideways(eng::Vec2 desk, eng::Vec2 target, eng::Vec2 tip) {
    const eng::Vec2 finger = fingerFor(target, tip);
    return {desk, {520, finger.y}, finger};
}

inline std::vector<StepScript> playScript() {
    std::vector<Stroke> cream, insects, flames;
    for (size_t k = 0; k < kCreamSpots.size(); ++k)
        cream.push_back(
            {{kCream, fingerFor(kCreamSpots[k], kCreamTip)}, k + 1 < kCreamSpots.size() ? 2.2 : 3.2});
    // Insect 2 lies between the right of the foot and insect 4, so it goes first.
    for (size_t k = 0; k < kInsects.size(); ++k)
        insects.push_back(
            {sideways(kTweezers, kInsects[k], kTweezersTip), k + 1 < kInsects.size() ? 1.8 : 2.8});
    // Flame 3 lies across the way to flame 2: right to left.
    for (int k : {3, 2, 1})
        flames.push_back({sideways(kSpray, kFlames[k - 1], kSprayTip), k != 1 ? 1.2 : 2.2});
    std::vector<eng::Vec2> dirt = {kCotton}, water = {kTissueBox};
    for (auto d : kDirt) dirt.push_back(fingerFor(d, kCottonTip));
    for (auto w : kWater) water.push_back(fingerFor(w, kTissueTip));
    return {
        {1, "cream", cream},     {2, "dirt", {{dirt, 1.3, 90}}}, {3, "water", {{water, 1.3, 90}}},
        {4, "insects", insects}, {5, "flames", flames},
    };
}

// Plays every step before `step` (from a fresh level 5).
inline void playUpTo(levelrig::LevelRig& rig, int step) {
    levelrig::playUpTo(rig, playScript(), step);
}

}  // namespace level5
