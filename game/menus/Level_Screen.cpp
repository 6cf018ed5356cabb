#include "menus/Level_Screen.h"

// Placeholder until the screen is built.
std::unique_ptr<eng::Scene> Level_Screen::createScene() {
    auto scene = eng::Scene::create();
    auto layer = std::make_unique<Level_Screen>();
    layer->setName("Level_Screen");
    scene->addChild(std::move(layer));
    return scene;
}
