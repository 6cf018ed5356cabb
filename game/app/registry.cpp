#include "app/registry.h"

#include "levels/level1/Level_Screen_1.h"
#include "levels/level2/Level_Screen_2.h"
#include "levels/level3/Level_Screen_3.h"
#include "levels/level4/Level_Screen_4.h"
#include "levels/level5/Level_Screen_5.h"
#include "levels/level6/Level_Screen_6.h"
#include "menus/HelloWorld.h"
#include "menus/Level_Screen.h"
#include "menus/Select_Charactor.h"

namespace {

using SceneFactory = std::unique_ptr<eng::Scene> (*)(GameState&);

// One entry a level; null: not in this build yet (the level selection shows "coming soon").
const SceneFactory kLevelScenes[kLevelCount] = {
    &Level_Screen_1::createScene,  // 1
    &Level_Screen_2::createScene,  // 2
    &Level_Screen_3::createScene,  // 3
    &Level_Screen_4::createScene,  // 4
    &Level_Screen_5::createScene,  // 5
    &Level_Screen_6::createScene,  // 6
};

}  // namespace

std::unique_ptr<eng::Scene> makeScene(ScreenId id, GameState& state) {
    switch (id) {
        case ScreenId::Title:
            return HelloWorld::createScene(state);
        case ScreenId::CharacterSelection:
            return Select_Charactor::createScene(state);
        case ScreenId::LevelSelection:
            return Level_Screen::createScene(state);
    }
    return nullptr;
}

bool levelInBuild(int n) {
    return n >= 1 && n <= kLevelCount && kLevelScenes[n - 1];
}

std::unique_ptr<eng::Scene> makeLevelScene(int n, GameState& state) {
    return levelInBuild(n) ? kLevelScenes[n - 1](state) : nullptr;
}
