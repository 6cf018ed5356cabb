// The art pack's parts arriving as a test says, as the page's first visit brings them.
#pragma once

#include <map>
#include <string>

#include "engine/director.h"
#include "support/game_harness.h"

namespace fc::test {

class StagedArrival : public eng::AssetArrival {
public:
    std::map<std::string, float> parts;  // a part not named here has arrived
    float progress(const std::string& part) override {
        auto it = parts.find(part);
        return it == parts.end() ? 1.0f : it->second;
    }
};

// The arrival ring's dots that are lit.
inline int litDots(GameHarness& game) {
    int lit = 0;
    for (const eng::Node* dot : game.node("arrivalRing")->children()) lit += dot->opacity() == 255;
    return lit;
}

}  // namespace fc::test
