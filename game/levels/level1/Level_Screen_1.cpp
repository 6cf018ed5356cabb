#include "levels/level1/Level_Screen_1.h"

// Placeholder until the screen is built.
std::unique_ptr<eng::Scene> Level_Screen_1::createScene() {
    auto scene = eng::Scene::create();
    auto layer = std::make_unique<Level_Screen_1>();
    layer->setName("Level_Screen_1");
    scene->addChild(std::move(layer));
    return scene;
}
