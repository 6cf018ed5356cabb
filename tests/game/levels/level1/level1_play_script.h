// How a player gets through level 1: finger paths in design points, step by step. Shared by the full
// plays on every screen and by tests that need the level at a given step.
#pragma once

#include <string>
#include <vector>

#include "../level_rig.h"
#include "engine/geometry.h"

namespace level1 {

// Desk tools and buttons.
inline constexpr eng::Vec2 kTweezers{65, 100}, kBandage{211, 97}, kGermRemover{348, 100}, kSoi{517, 93},
    kPato{686, 95};
inline constexpr eng::Vec2 kListClose{618, 865}, kChooserClose{640, 265}, kCompleteButton{384, 410};
inline constexpr eng::Vec2 kSettings{54, 812}, kHome{54, 712}, kMusic{54, 612}, kRestart{54, 512};
inline constexpr eng::Vec2 kLevelButton1{252.22f, 50.76f};

// Where the finger goes so that the tool's working end lands on a target: the tip tools reach
// 30 left of and 80 above the finger.
inline eng::Vec2 tipFinger(eng::Vec2 target) {
    return {target.x + 30, target.y - 80};
}
inline constexpr eng::Vec2 kThorn1{300, 375}, kThorn2{215, 505};
inline constexpr eng::Vec2 kScratch1{315, 562}, kScratch2{175, 472};
inline const std::vector<eng::Vec2> kGerms = {{212, 571}, {278, 420}, {333, 330},
                                              {348, 233}, {260, 215}, {211, 371}};
inline constexpr eng::Vec2 kCut1{326, 461}, kCut2{257, 300};
// Thumbnails of the chooser when it is up.
inline eng::Vec2 thumbPoint(int k) {
    const float xs[4] = {210, 325, 440, 555};
    return {xs[(k - 1) % 4], k <= 4 ? 205.0f : 90.0f};
}

using levelrig::perform;
using levelrig::playStep;
using levelrig::StepScript;
using levelrig::Stroke;

// The chooser picks `design1` for scratch 1 and `design2` for scratch 2.
inline std::vector<StepScript> playScript(int design1 = 5, int design2 = 3) {
    std::vector<eng::Vec2> germPath = {kGermRemover};
    for (auto g : kGerms) germPath.push_back(tipFinger(g));
    return {
        {1, "thorns", {{{kTweezers, tipFinger(kThorn1)}, 1.7}, {{kTweezers, tipFinger(kThorn2)}, 2.8}}},
        {2,
         "scratches",
         {{{kBandage, kScratch1}, 1.3},
          {{thumbPoint(design1)}, 0.5},
          {{kChooserClose}, 1.5},
          {{kBandage, kScratch2}, 1.3},
          {{thumbPoint(design2)}, 0.5},
          {{kChooserClose}, 1.6}}},
        {3, "germs", {{germPath, 1.3, 90}}},
        {4, "cuts", {{{kSoi, kCut1}, 1.2}, {{kSoi, kCut1}, 1.2}, {{kSoi, kCut2}, 1.2}, {{kSoi, kCut2}, 2.2}}},
        {5, "strips", {{{kPato, kCut1}, 1.2}, {{kPato, kCut2}, 2.2}}},
    };
}

// Plays every step before `step` (from a fresh level 1).
inline void playUpTo(levelrig::LevelRig& rig, int step) {
    levelrig::playUpTo(rig, playScript(), step);
}

}  // namespace level1
