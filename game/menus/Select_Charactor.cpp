#include "menus/Select_Charactor.h"

// Placeholder until the screen is built.
std::unique_ptr<eng::Scene> Select_Charactor::createScene() {
    auto scene = eng::Scene::create();
    auto layer = std::make_unique<Select_Charactor>();
    layer->setName("Select_Charactor");
    scene->addChild(std::move(layer));
    return scene;
}
