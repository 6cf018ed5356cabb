#pragma once

#include <memory>

#include "engine/node.h"

class Level_Screen_1 : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
};
