#include "menus/HelloWorld.h"

// Placeholder until the screen is built.
std::unique_ptr<eng::Scene> HelloWorld::createScene() {
    auto scene = eng::Scene::create();
    auto layer = std::make_unique<HelloWorld>();
    layer->setName("HelloWorld");
    scene->addChild(std::move(layer));
    return scene;
}
