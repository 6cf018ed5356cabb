/*
 * Builds scenes by looking up the screen's factory in gameScreens() and calling it with the given
 * director and state.
 */
#include "app/registry.h"

#include <cassert>

std::unique_ptr<eng::Scene> makeScene(ScreenId id, eng::Director& director, GameState& state) {
    const ScreenList& screens = gameScreens();
    switch (id) {
        case ScreenId::Title:
            return screens.title(director, state);
        case ScreenId::CharacterSelection:
            return screens.characterSelection(director, state);
        case ScreenId::LevelSelection:
            return screens.levelSelection(director, state);
    }
    return nullptr;
}

std::unique_ptr<eng::Scene> makeLevelScene(int n, eng::Director& director, GameState& state) {
    // The table counts from 0: level 1 is levels[0] and level 6 is levels[5].
    assert(n >= 1 && n <= kLevelCount && "a level the game has");
    return gameScreens().levels[n - 1](director, state);
}
