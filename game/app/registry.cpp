#include "app/registry.h"

std::unique_ptr<eng::Scene> makeScene(ScreenId id, GameState& state) {
    const ScreenList& screens = gameScreens();
    switch (id) {
        case ScreenId::Title:
            return screens.title(state);
        case ScreenId::CharacterSelection:
            return screens.characterSelection(state);
        case ScreenId::LevelSelection:
            return screens.levelSelection(state);
    }
    return nullptr;
}

bool levelInBuild(int n) {
    return n >= 1 && n <= kLevelCount && gameScreens().levels[n - 1];
}

std::unique_ptr<eng::Scene> makeLevelScene(int n, GameState& state) {
    return levelInBuild(n) ? gameScreens().levels[n - 1](state) : nullptr;
}
