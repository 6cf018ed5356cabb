// How a player gets through level 3: finger paths in design points, step by step. Shared by the full
// plays on every screen and by the tests that need the level at a given step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "../level_rig.h"
#include "engine/geometry.h"

namespace level3 {

// Desk tools and buttons.
inline constexpr eng::Vec2 kSpray{65, 100}, kFan{211, 105}, kIceBag{384, 100}, kInjection{550, 90},
    kCream{686, 100};
inline constexpr eng::Vec2 kListClose{618, 865}, kCompleteButton{384, 410};
inline constexpr eng::Vec2 kSettings{54, 812}, kHome{54, 712}, kMusic{54, 612}, kRestart{54, 512};
inline constexpr eng::Vec2 kLevelButton3{219.27f, 336.29f};

// Targets: the dust's box is x 260..500, y 310..590; the sore area's 252..392, 666..776.
inline constexpr eng::Vec2 kDust{380, 450}, kSoreArea{322, 721};
inline constexpr std::array<eng::Vec2, 3> kPuffs = {{{340, 515}, {365, 363}, {430, 462}}};
inline constexpr std::array<eng::Vec2, 6> kPimples = {
    {{460, 500}, {380, 360}, {320, 540}, {402, 548}, {373, 449}, {295, 385}}};
inline constexpr std::array<eng::Vec2, 6> kInjectionWaits = {
    {{460, 385}, {380, 237}, {320, 415}, {400, 430}, {373, 334}, {297, 267}}};
inline constexpr std::array<eng::Vec2, 6> kTubePoints = {
    {{550, 515}, {473, 374}, {408, 555}, {497, 552}, {465, 455}, {383, 388}}};
// Straight drags from the desk in this order never cross a pimple (or mark) still to be treated.
inline constexpr std::array<int, 6> kTreatOrder = {2, 6, 5, 1, 3, 4};

// Where the finger goes so that the tool's working end lands on a point.
inline eng::Vec2 mistFinger(eng::Vec2 p) {  // mist 115 left of and 130 above the finger
    return {p.x + 115, p.y - 130};
}
inline eng::Vec2 fanFinger(eng::Vec2 p) {  // the fan's hub 10 left of and 150 above
    return {p.x + 10, p.y - 150};
}
inline eng::Vec2 needleFinger(eng::Vec2 p) {  // the needle 110 above
    return {p.x, p.y - 110};
}
inline eng::Vec2 nozzleFinger(eng::Vec2 p) {  // the cream's nozzle 30 left of and 100 above
    return {p.x + 30, p.y - 100};
}
inline eng::Vec2 pimplePoint(int k) {
    return kPimples[k - 1];
}

using levelrig::perform;
using levelrig::playStep;
using levelrig::StepScript;
using levelrig::Stroke;

// One pimple: the drag that places the syringe, then the tap that gives the injection.
inline std::vector<Stroke> injectionStrokes(int k, double waitAfter = 1.6) {
    return {{{kInjection, needleFinger(pimplePoint(k))}, 0.1}, {{kInjectionWaits[k - 1]}, waitAfter}};
}
inline Stroke creamStroke(int k, double waitAfter = 2.1) {
    return {{kCream, nozzleFinger(pimplePoint(k))}, waitAfter};
}

inline std::vector<StepScript> playScript() {
    std::vector<Stroke> injections, creams;
    for (int k : kTreatOrder) {
        const bool last = k == kTreatOrder.back();
        for (const Stroke& s : injectionStrokes(k, last ? 2.6 : 1.6)) injections.push_back(s);
        creams.push_back(creamStroke(k, last ? 3.1 : 2.1));
    }
    return {
        {1, "shower", {{{kSpray, mistFinger(kDust)}, 1.3, 260}}},
        {2, "fan", {{{kFan, fanFinger(kPuffs[1]), fanFinger(kPuffs[2]), fanFinger(kPuffs[0])}, 1.3}}},
        {3, "ice bag", {{{kIceBag, {322, 700}}, 1.3, 260}}},
        {4, "injections", injections},
        {5, "cream", creams},
    };
}

// Plays every step before `step` (from a fresh level 3).
inline void playUpTo(levelrig::LevelRig& rig, int step) {
    levelrig::playUpTo(rig, playScript(), step);
}

using levelrig::Sounds;

}  // namespace level3
