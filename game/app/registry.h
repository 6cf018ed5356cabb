// The game's screens, built by id for a state object.
//
// The floors of game/, from the bottom: app/, platform/, menus/, levels/common/, levels/level1/ ..
// level6/, and game.cpp on top. A file includes only its own floor and the floors below it. The
// screens still lead to each other (a level's home button to the title, the level selection to the
// levels) through the list below, which game.cpp, the one file that sees every screen, fills in.
// It is a plain table rather than screens registering themselves, so no screen can go missing
// from a static library's link.
#pragma once

#include <memory>

#include "app/GameState.h"
#include "engine/director.h"
#include "engine/node.h"

enum class ScreenId { Title, CharacterSelection, LevelSelection };

using SceneFactory = std::unique_ptr<eng::Scene> (*)(eng::Director&, GameState&);

struct ScreenList {
    SceneFactory title;
    SceneFactory characterSelection;
    SceneFactory levelSelection;
    SceneFactory levels[kLevelCount];  // level n at n - 1
};

// Defined in game.cpp.
const ScreenList& gameScreens();

std::unique_ptr<eng::Scene> makeScene(ScreenId id, eng::Director& director, GameState& state);

// A new scene of level n (1 to 6).
std::unique_ptr<eng::Scene> makeLevelScene(int n, eng::Director& director, GameState& state);
