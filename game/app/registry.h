// Every screen of the game, built by id for a state object, and the list of levels. Menus and
// levels reach each other only through here, so neither includes the other.
#pragma once

#include <memory>

#include "app/GameState.h"
#include "engine/node.h"

enum class ScreenId { Title, CharacterSelection, LevelSelection };

std::unique_ptr<eng::Scene> makeScene(ScreenId id, GameState& state);

// A new scene of level n (1 to 6); null when that level is not in this build.
std::unique_ptr<eng::Scene> makeLevelScene(int n, GameState& state);
bool levelInBuild(int n);
