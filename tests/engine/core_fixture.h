// Shared set-up for the engine core tests: a director over the small images in data/core, and a log
// capture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"

namespace coretest {

inline const std::string kCoreData = std::string(TEST_DATA_DIR) + "/core";
constexpr double kFrame = 1.0 / 60.0;

struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { eng::setLogSink({}); }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::string all() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
};

// A 768x1024 screen showing the 768x1024 design space, so view pixels and design points differ only
// by the flipped y.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        director.textures().setAssetRoot(kCoreData);
        director.setFrameSize({768, 1024});
        director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) director.tick(dt);
    }
    // A touch at a design point, as the host's loop hands it to the director.
    void tap(int id, float x, float y) {
        director.touchBegan(id, {x, y});
        director.touchEnded(id, {x, y});
    }

    eng::Director director;
};

}  // namespace coretest
