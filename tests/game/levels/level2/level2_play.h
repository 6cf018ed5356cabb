// How the level 2 tests play: the real drags of each step at design points, stopping the moment a
// timed hit starts, and the waits around the tool list.
#pragma once

#include <string>
#include <vector>

#include "../level_rig.h"
#include "levels/level2/Level_Screen_2.h"

namespace level2 {

using levelrig::LevelRig;

const eng::Vec2 kLevelButton2{514.78f, 179.55f};
const eng::Vec2 kListClose{618, 865};
const eng::Vec2 kCompleteButton{384, 410};
const eng::Vec2 kSettings{54, 812};
const eng::Vec2 kHome{54, 712};
const eng::Vec2 kRestart{54, 512};

// Where each step's desk icon is once its page is in, and the hand that points at it.
const eng::Vec2 kDesk[10] = {{},         {100, 100}, {255, 100}, {400, 105}, {550, 100},
                             {685, 100}, {184, 100}, {584, 100}, {150, 100}, {600, 100}};
const eng::Vec2 kHand[10] = {{},         {100, 250}, {255, 250}, {400, 250}, {550, 250},
                             {685, 250}, {163, 250}, {572, 250}, {150, 250}, {600, 250}};

// The finger's way from the desk to each step's target: the x-ray on the instep, the blade into the
// ring at the top of the line, the scissors' tips into the middle of the cut, the nozzle on the
// close-up's cut, the plaster on the cream, the swab down the cut, the strips where the hint points.
inline std::vector<eng::Vec2> pathTo(int step, int pass = 0) {
    switch (step) {
        case 1:
            return {{300, 420}, {390, 545}};
        case 3:
            return {{420, 600}, {417, 520}};
        case 4:
            return {{400, 380}, {380, 440}};
        case 5:
            return {{380, 440}};
        case 6:
            return {{348, 445}};
        case 7:
            return {{420, 420}, {345, 523}};
        case 8:
            return pass < 2 ? std::vector<eng::Vec2>{{375, 640}, {375, 560}}
                            : std::vector<eng::Vec2>{{375, 640}, {375, 470}};
        case 9:
            return pass == 0 ? std::vector<eng::Vec2>{{480, 560}, {375, 630}}
                             : std::vector<eng::Vec2>{{400, 520}, {235, 560}};
        default:
            return {};
    }
}

// How long each step's timed hit holds the input.
inline float hitSeconds(int step) {
    return step == 1 || step == 3 || step == 5 || step == 6 ? 2.0f : 1.0f;
}

inline Level_Screen_2* level(LevelRig& rig) {
    return rig.layer<Level_Screen_2>();
}

// Down on `desk`, then one move a frame along `path` (legs of `movesPerLeg`) until a timed hit
// starts or the path ends, then up where the finger is. True if a hit started.
inline bool dragToHit(LevelRig& rig, eng::Vec2 desk, const std::vector<eng::Vec2>& path,
                      int movesPerLeg = 12) {
    rig.down(desk);
    rig.frame();
    eng::Vec2 at = desk;
    bool hit = false;
    for (eng::Vec2 to : path) {
        const eng::Vec2 from = at;
        for (int k = 1; k <= movesPerLeg && !hit; ++k) {
            const float f = static_cast<float>(k) / movesPerLeg;
            at = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
            rig.move(at);
            hit = level(rig)->hitPending();
            rig.frame();
        }
        if (hit)
            break;
    }
    rig.up(at);
    rig.frame();
    return hit;
}

// Paints the overlay with `strokes` moves over it, then lets go (unless the step ends first).
inline void paint(LevelRig& rig, int strokes) {
    rig.down(kDesk[2]);
    rig.frame();
    // The sponge rides 30 left of and 80 above the finger: these keep it inside the overlay.
    const eng::Vec2 a{395, 440}, b{425, 480};
    for (int k = 0; k < strokes; ++k) {
        rig.move(k % 2 ? a : b);
        rig.frame();
    }
    rig.up(a);
    rig.frame();
}

inline void closeList(LevelRig& rig) {
    rig.tap(kListClose);
    rig.wait(1.5);
}

// Plays steps first..last through, the list closed after each. Step 8 and 9 take all their passes.
inline void playSteps(LevelRig& rig, int first, int last) {
    for (int step = first; step <= last; ++step) {
        if (step == 2) {
            paint(rig, 255);
            rig.wait(1.2);
        } else {
            const int passes = step == 8 || step == 9 ? 4 : 1;
            for (int p = 0; p < passes; ++p) {
                dragToHit(rig, kDesk[step], pathTo(step, p));
                rig.wait(hitSeconds(step) + 0.05);
            }
            rig.wait(1.2);
        }
        closeList(rig);
    }
}

// Into level 2 straight away, as patient `patient`.
inline void start(LevelRig& rig, int patient = 1) {
    rig.state().CHAR_CHOOSE = patient;
    rig.run(Level_Screen_2::createScene(rig.director(), rig.state()));
}

}  // namespace level2
