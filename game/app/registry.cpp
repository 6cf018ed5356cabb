/*
 * Turns screen ids and level numbers into new scenes and finds the flag that opens a level, so a
 * caller needs no screen's own header. levelInBuild() guards the scene table against a bad number,
 * and levelUnlock() finds its flag by arithmetic, which ties it to the order of the flag table.
 */
#include "app/registry.h"

#include "app/globals.h"
#include "engine/director.h"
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

using SceneFactory = std::unique_ptr<eng::Scene> (*)();

// One entry a level; null: not in this build yet (the level selection shows "coming soon").
const SceneFactory kLevelScenes[kLevelCount] = {
    &Level_Screen_1::createScene,  // 1
    &Level_Screen_2::createScene,  // 2
    &Level_Screen_3::createScene,  // 3
    &Level_Screen_4::createScene,  // 4
    &Level_Screen_5::createScene,  // 5
    &Level_Screen_6::createScene,  // 6
};

// Five entries for patient 1 and then five for patient 2, as level 1 has no flag; a changed order
// would make levelUnlock() open the wrong level.
const UnlockKey kUnlockKeys[kUnlockKeyCount] = {
    {"CH1_UNLOCK_2_KEY", &CH1_UNLOCK_2}, {"CH1_UNLOCK_3_KEY", &CH1_UNLOCK_3},
    {"CH1_UNLOCK_4_KEY", &CH1_UNLOCK_4}, {"CH1_UNLOCK_5_KEY", &CH1_UNLOCK_5},
    {"CH1_UNLOCK_6_KEY", &CH1_UNLOCK_6}, {"CH2_UNLOCK_2_KEY", &CH2_UNLOCK_2},
    {"CH2_UNLOCK_3_KEY", &CH2_UNLOCK_3}, {"CH2_UNLOCK_4_KEY", &CH2_UNLOCK_4},
    {"CH2_UNLOCK_5_KEY", &CH2_UNLOCK_5}, {"CH2_UNLOCK_6_KEY", &CH2_UNLOCK_6},
};

}  // namespace

std::unique_ptr<eng::Scene> makeScene(ScreenId id) {
    switch (id) {
        case ScreenId::Title:
            return HelloWorld::createScene();
        case ScreenId::CharacterSelection:
            return Select_Charactor::createScene();
        case ScreenId::LevelSelection:
            return Level_Screen::createScene();
    }
    return nullptr;
}

void goToScreen(ScreenId id) {
    eng::Director::get()->replaceScene(makeScene(id), 0.5f);
}

bool levelInBuild(int n) {
    // The range is tested first, so the index stays within the table.
    return n >= 1 && n <= kLevelCount && kLevelScenes[n - 1];
}

std::unique_ptr<eng::Scene> makeLevelScene(int n) {
    return levelInBuild(n) ? kLevelScenes[n - 1]() : nullptr;
}

const UnlockKey* unlockKeys() {
    return kUnlockKeys;
}

UnlockKey levelUnlock(int level, int patient) {
    if (level < 2 || level > kLevelCount || (patient != 1 && patient != 2))
        return {nullptr, nullptr};
    // Level 4 for patient 2 gives 1 * 5 + 2 = 7, the CH2_UNLOCK_4 entry.
    return kUnlockKeys[(patient - 1) * (kLevelCount - 1) + (level - 2)];
}
