#pragma once

#include <memory>

#include "engine/node.h"

class Level_Screen : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
};
