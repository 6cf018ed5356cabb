// The top floor of the game: the one file that sees every screen, and so the one that lists them.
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

const ScreenList& gameScreens() {
    static const ScreenList screens = {
        .title = &HelloWorld::createScene,
        .characterSelection = &Select_Charactor::createScene,
        .levelSelection = &Level_Screen::createScene,
        .levels = {&Level_Screen_1::createScene, &Level_Screen_2::createScene, &Level_Screen_3::createScene,
                   &Level_Screen_4::createScene, &Level_Screen_5::createScene, &Level_Screen_6::createScene},
    };
    return screens;
}
