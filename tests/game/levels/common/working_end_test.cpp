// Every held tool works where it is drawn: with the tool in the hand, the point of its hit marker
// lies inside the tool's working end (tips, bristles, nozzle, pad), as the art generator took it from
// the drawing into assets/working_ends.txt. Every tool of every level, on a 3:4 and a 9:16 screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../level_rig.h"
#include "app/registry.h"
#include "engine/particles.h"

namespace {

struct WorkEnd {
    int width = 0, height = 0;
    std::vector<unsigned char> in;  // row-major, 1 inside the working end
    bool contains(float x, float y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        return x >= 0 && y >= 0 && px < width && py < height && in[static_cast<size_t>(py) * width + px];
    }
};

std::map<std::string, WorkEnd> readWorkEnds() {
    std::map<std::string, WorkEnd> ends;
    std::ifstream f(std::string(ASSETS_DIR) + "/working_ends.txt");
    std::string line;
    WorkEnd* at = nullptr;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        if (line == "end") {
            at = nullptr;
        } else if (!at) {
            std::string name;
            WorkEnd e;
            in >> name >> e.width >> e.height;
            e.in.assign(static_cast<size_t>(e.width) * e.height, 0);
            at = &(ends[name] = e);
        } else {
            int y = 0, x0 = 0, x1 = -1;
            in >> y >> x0 >> x1;
            for (int x = x0; x <= x1 && y < at->height && x < at->width; ++x)
                at->in[static_cast<size_t>(y) * at->width + x] = 1;
        }
    }
    return ends;
}

// Where the tool does its work: its marker, or for a tool without one the effect that travels with
// it (level 3's shower mist). None: the held tool's own box is its hit box.
eng::Node* workingPoint(const LevelTool& t) {
    if (t.hitMarker)
        return t.hitMarker;
    for (const ToolFollower& f : t.followers)
        if (dynamic_cast<eng::ParticleSystem*>(f.node))
            return f.node;
    return nullptr;
}

struct Screen {
    const char* name;
    eng::Size frame;
};

class WorkingEnds : public ::testing::TestWithParam<std::tuple<int, Screen>> {};

TEST_P(WorkingEnds, EveryMarkerLiesInsideItsToolsDrawnWorkingEnd) {
    static const std::map<std::string, WorkEnd> ends = readWorkEnds();
    ASSERT_FALSE(ends.empty()) << "no working ends in assets/working_ends.txt";
    const auto [level, screen] = GetParam();
    levelrig::LevelRig rig(screen.frame);
    rig.run(makeLevelScene(level, rig.director(), rig.state()));
    auto* layer = rig.layer<LevelLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->levelTools().empty());

    // Away from every target, so no hit moves the tool before it is looked at.
    const eng::Vec2 desk{384, 60}, finger{690, 930};
    for (const LevelTool& t : layer->levelTools()) {
        SCOPED_TRACE("step " + std::to_string(t.step));
        eng::Node* point = workingPoint(t);
        if (!point)
            continue;
        layer->currentStep = t.step;
        t.deskIcon->setPosition({desk.x * rig.sx(), desk.y * rig.sy()});
        rig.down(desk);
        rig.frame();
        ASSERT_EQ(layer->activeTool, t.heldAs());
        rig.move(finger);

        const eng::Vec2 world = point->parent()->convertToWorldSpace(point->position());
        std::vector<eng::Sprite*> drawn;
        if (auto* held = dynamic_cast<eng::Sprite*>(t.heldTool))
            drawn.push_back(held);
        for (const ToolFollower& f : t.followers)
            if (auto* s = dynamic_cast<eng::Sprite*>(f.node))
                drawn.push_back(s);
        ASSERT_FALSE(drawn.empty());
        bool recorded = false, inside = false;
        std::string where;
        for (eng::Sprite* s : drawn) {
            auto e = ends.find(s->imageName());
            if (e == ends.end())
                continue;
            recorded = true;
            ASSERT_EQ(e->second.width, static_cast<int>(s->contentSize().width)) << s->imageName();
            const eng::Vec2 local = s->convertToNodeSpace(world);
            const float px = local.x, py = s->contentSize().height - local.y;
            inside = inside || e->second.contains(px, py);
            where +=
                " " + s->imageName() + " at pixel (" + std::to_string(px) + ", " + std::to_string(py) + ")";
        }
        EXPECT_TRUE(recorded) << "no working end drawn for " << drawn.front()->imageName();
        EXPECT_TRUE(inside) << point->name() << " misses the working end:" << where;
        rig.up(finger);
        rig.wait(0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, WorkingEnds,
                         ::testing::Combine(::testing::Range(1, 7),
                                            ::testing::Values(Screen{"3x4", {768, 1024}},
                                                              Screen{"9x16", {1080, 1920}})),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
