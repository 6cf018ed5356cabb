#pragma once

#include <memory>

#include "engine/node.h"

class HelloWorld : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
};
