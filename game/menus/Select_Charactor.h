#pragma once

#include <memory>

#include "engine/node.h"

class Select_Charactor : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
};
