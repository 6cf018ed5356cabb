// Every level built from its scene table is what the table declares: each row's node in table order
// under its parent, with its image, point, z-order and what the row changes from the default, and
// no node the table does not declare. How the levels look is held by the reference screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/registry.h"
#include "level_rig.h"

namespace {

using levelrig::LevelRig;

struct Case {
    int level;
    eng::Size screen;
};

class SceneTable : public ::testing::TestWithParam<Case> {};

TEST_P(SceneTable, WhatIsBuiltIsWhatTheTableDeclares) {
    LevelRig rig(GetParam().screen);
    // No frame runs: the pulsing hint and the bobbing hand are still where their rows put them.
    rig.director().runWithScene(makeLevelScene(GetParam().level, rig.director(), rig.state()));
    auto* layer = rig.layer<LevelLayer>();
    ASSERT_NE(layer, nullptr);

    const float sx = rig.sx(), sy = rig.sy();
    const std::vector<SceneRow>& rows = layer->builtRows();
    ASSERT_FALSE(rows.empty());
    std::vector<const eng::Node*> onLayer;
    for (const SceneRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.shared, SharedRows::None);
        eng::Node* n = rig.find(r.name);
        ASSERT_NE(n, nullptr);
        const eng::Node* parent = r.parent.empty() ? layer : rig.find(r.parent);
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(n->parent(), parent);
        if (parent == layer)
            onLayer.push_back(n);
        const bool stretched = parent == layer;
        EXPECT_EQ(n->displayName(), r.image);
        EXPECT_FLOAT_EQ(n->position().x, stretched ? sx * r.at.x : r.at.x);
        EXPECT_FLOAT_EQ(n->position().y, stretched ? sy * r.at.y : r.at.y);
        EXPECT_EQ(n->localZOrder(), r.z);
        EXPECT_EQ(n->isVisible(), !r.hidden);
        EXPECT_EQ(n->opacity(), r.opacity);
        const float wx = r.particles() ? sy * r.scale.x : sx * r.scale.x;
        const float wy = r.particles() ? sy * r.scale.x : sy * r.scale.y;
        EXPECT_FLOAT_EQ(n->scaleX(), stretched ? wx : r.scale.x);
        EXPECT_FLOAT_EQ(n->scaleY(), stretched ? wy : r.scale.y);
        const eng::Vec2 anchor = r.anchor.value_or(eng::Vec2{0.5f, 0.5f});
        EXPECT_FLOAT_EQ(n->anchorPoint().x, anchor.x);
        EXPECT_FLOAT_EQ(n->anchorPoint().y, anchor.y);
        EXPECT_FLOAT_EQ(n->rotation(), 0.0f);
    }

    // The layer holds the rows, in table order, and the heads-up menu; nothing else.
    std::vector<const eng::Node*> children;
    for (const eng::Node* c : layer->children())
        if (c->name() != "hudMenu")
            children.push_back(c);
    EXPECT_EQ(children.size(), onLayer.size());
    auto indexOf = [&](const eng::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    for (size_t i = 1; i < onLayer.size(); ++i)
        if (onLayer[i]->localZOrder() == onLayer[i - 1]->localZOrder()) {
            EXPECT_LT(indexOf(onLayer[i - 1]), indexOf(onLayer[i])) << onLayer[i]->name();
        }
    // Every level ends with the shared hint and hand.
    EXPECT_EQ(rows[rows.size() - 2].name, "hintSprite");
    EXPECT_EQ(rows.back().name, "handPointer");
}

std::vector<Case> everyLevelOnBothShapes() {
    std::vector<Case> cases;
    for (int level = 1; level <= 6; ++level)
        for (eng::Size screen : {eng::Size{768, 1024}, eng::Size{1080, 1920}})
            cases.push_back({level, screen});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneTable, ::testing::ValuesIn(everyLevelOnBothShapes()),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" +
                                    std::to_string(int(info.param.screen.width)) + "x" +
                                    std::to_string(int(info.param.screen.height));
                         });

}  // namespace
