// What a treatment level declares about itself: the fixed part and its scene in a LevelTable given
// at construction, and its desk tools in LevelTool rows declared once its nodes exist. All are meant
// to be written with designated initializers, so a level reads as its own table.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "levels/common/SceneRow.h"

struct LevelTable {
    int number = 0;                     // 1 to 6 (given by LevelScreen): the class name, restart and unlock
    int firstStep = 1;                  // the value of currentStep at creation (level 6 counts from 0)
    int heldZOrder = 50;                // z-order a held tool and its followers are raised to at pick-up
    std::string toolListImage;          // "L1_tools_list.png"
    std::vector<eng::Vec2> tickPoints;  // creation points of listTick1.., waiting above the screen
    bool blinks = false;                // the patient's face blinks (Eye_Animation_1/2)
    std::span<const SceneRow> scene;    // the level's nodes in build order (SceneRow.h)
};

// A desk tool more than one level lays out alike: its icon's art and place on the desk, and where
// the hand points at it.
struct DeskTool {
    const char* deskImage;
    eng::Vec2 deskPoint;
    eng::Vec2 handPoint;
};

// The tape of levels 1 (over the cuts) and 4 (over the nail).
inline constexpr DeskTool kTape{.deskImage = "L1_pato_desk.png", .deskPoint = {686, 95}, .handPoint = {670, 250}};

// A node that travels with the held tool at an offset from the finger (a spray's mist, a fan's blades).
struct ToolFollower {
    eng::Node* node = nullptr;
    eng::Vec2 offset;          // design units from the finger
    int zOrder = 50;           // raised to at pick-up, in the order the followers are listed
    bool keepActions = false;  // parking stops the node's running actions unless it keeps animating
};

struct LevelTool {
    int step = 0;                     // the value of currentStep while this tool is the one to use
    int holdValue = 0;                // activeTool while held; 0 means the step number
    eng::Sprite* deskIcon = nullptr;  // touched to pick the tool up
    eng::Node* heldTool = nullptr;    // follows the finger; null when the level places it itself
    eng::Node* hitMarker = nullptr;   // invisible; its box is the working end; null when none
    eng::Vec2 heldOffset;             // design units from the finger
    eng::Vec2 markerOffset;
    eng::Vec2 handPoint;    // where the bobbing hand points while this step waits for its tool
    std::string hintImage;  // shown while this step's tool is held
    bool hideDeskIconOnDrag = true;
    std::vector<ToolFollower> followers;

    std::function<void()> pickedUp;  // after the shared pick-up
    std::function<void()> moved;     // after the tool, marker and followers are placed: test the targets
    std::function<void()> released;  // the level's tool_N_touch_end; resetTool(step) when empty

    int heldAs() const { return holdValue != 0 ? holdValue : step; }
};
