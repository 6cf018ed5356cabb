// What a treatment level tells the shared level code about itself: its tools, its tool list and
// where its completion leads. Nodes are named here by their member names; the shared code finds them
// once the level has built its content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

struct LevelTool {
    int step = 0;           // the value of currentStep while this tool is the one to use
    int holdValue = 0;      // activeTool while held (usually the step; level 6 holds its tool 0 as 10)
    std::string deskIcon;   // desk sprite touched to pick the tool up
    std::string heldTool;   // sprite that follows the finger; empty when the level places it itself
    std::string hitMarker;  // invisible sprite whose box is the working end; empty when none
    eng::Vec2 heldOffset;   // design units from the finger
    eng::Vec2 markerOffset;
    eng::Vec2 handPoint;    // where the bobbing hand points while this step waits for its tool
    std::string hintImage;  // the hint shown while this step's tool is held
    bool hideDeskIconOnDrag = true;
};

struct LevelTable {
    std::string className;                                    // node name of the layer, e.g. "Level_Screen_1"
    std::unique_ptr<eng::Scene> (*sceneFactory)() = nullptr;  // a fresh scene of this level (restart)

    std::vector<LevelTool> tools;  // in step order; tools.front().step is the first step
    int heldZOrder = 50;           // z-order a held tool is raised to at pick-up

    std::string toolListImage;          // "L1_tools_list.png"
    std::vector<eng::Vec2> tickPoints;  // creation points of listTick1.., waiting above the screen
    bool blinks = false;                // patient face blinks (Eye_Animation_1/2)

    // GO_OK: flag and key set for patient 1 and patient 2; null for the last level.
    int* unlockFlag1 = nullptr;
    const char* unlockKey1 = nullptr;
    int* unlockFlag2 = nullptr;
    const char* unlockKey2 = nullptr;

    int firstStep() const { return tools.empty() ? 1 : tools.front().step; }
    int lastStep() const { return tools.empty() ? 0 : tools.back().step; }
    int completeStep() const { return lastStep() + 1; }
    const LevelTool* tool(int step) const {
        for (const auto& t : tools)
            if (t.step == step)
                return &t;
        return nullptr;
    }
};
