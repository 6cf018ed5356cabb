// What a level layer tells tools and tests about its step flow.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct LevelSnapshot {
    int currentStep = 0;
    int activeTool = 0;
    bool inPlay = false;
    bool settingsClosed = false;
    std::vector<std::pair<std::string, int>> flags;  // the level's own integer members by name
};

class LevelStateSource {
public:
    virtual ~LevelStateSource() = default;
    virtual LevelSnapshot levelSnapshot() const = 0;
};
