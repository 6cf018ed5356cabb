// Rectangles, transforms, bounding boxes under anchor, scale and rotation, and space conversions.
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.h"
#include "engine/node.h"

namespace {

using eng::Rect;
using eng::Vec2;

// The far edges are at 10 + 30 = 40 and 20 + 40 = 60, and points lying on them count as inside.
TEST(RectTest, ContainsPointIncludesEveryEdge) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_TRUE(r.containsPoint({40, 20}));
    EXPECT_TRUE(r.containsPoint({25, 40}));
    EXPECT_FALSE(r.containsPoint({9.99f, 30}));
    EXPECT_FALSE(r.containsPoint({25, 60.01f}));
}

// Closed comparisons on both axes make touching rectangles overlap, and let a zero-size one act as
// a point. The last case spans y from -20 to -1, so it misses the box by one unit.
TEST(RectTest, OverlapIsInclusiveAndHoldsForZeroSizeRects) {
    const Rect box(0, 0, 100, 100);
    struct Case {
        Rect other;
        bool overlaps;
    } cases[] = {
        {Rect(50, 50, 10, 10), true},    // inside
        {Rect(100, 0, 10, 10), true},    // touching the right edge
        {Rect(-10, -10, 10, 10), true},  // touching a corner
        {Rect(50, 50, 0, 0), true},      // a point inside (a particle effect's box)
        {Rect(100, 100, 0, 0), true},    // a point on the corner
        {Rect(100.5f, 50, 0, 0), false}, {Rect(101, 0, 10, 10), false}, {Rect(0, -20, 10, 19), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersectsRect(c.other), c.overlaps)
            << "rect (" << c.other.minX() << "," << c.other.minY() << " " << c.other.size.width << "x"
            << c.other.size.height << ")";
        // Asked the other way round, the answer must be the same, so callers need not care which
        // rectangle they start from.
        EXPECT_EQ(c.other.intersectsRect(box), c.overlaps) << "symmetry";
    }
}

TEST(TransformTest, ProductAppliesTheRightOperandFirst) {
    eng::Transform scale{2, 0, 0, 2, 0, 0};
    eng::Transform move{1, 0, 0, 1, 10, 0};
    // (1, 1) is scaled to (2, 2) and then moved to (12, 2). In the opposite order the move would
    // be scaled as well and x would be 22.
    const Vec2 p = (move * scale).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 2);
    const Vec2 back = (move * scale).inverse().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(TransformTest, SingularInverseDoesNotProduceNaN) {
    // The x axis is collapsed to zero, so the determinant is 0 and dividing by it would spread NaN
    // into hit tests. Only the absence of NaN is required here; the resulting point has no
    // meaning.
    eng::Transform flat{0, 0, 0, 1, 5, 5};
    const Vec2 p = flat.inverse().apply({3, 4});
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
}

TEST(BoundingBoxTest, FollowsAnchorScaleAndClockwiseRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    } cases[] = {
        // A 40x20 node at (100, 200).
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, Rect(80, 190, 40, 20)},
        {"origin anchor", {0, 0}, 1, 1, 0, Rect(100, 200, 40, 20)},
        {"top right anchor", {1, 1}, 1, 1, 0, Rect(60, 180, 40, 20)},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 195, 80, 10)},
        {"mirrored", {0, 0}, -1, 1, 0, Rect(60, 200, 40, 20)},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, Rect(90, 180, 20, 40)},
        // Clockwise with y up: the node's +x axis turns to -y, so the box hangs below the anchor.
        {"quarter turn about the origin", {0, 0}, 1, 1, 90, Rect(100, 160, 20, 40)},
        {"quarter turn back", {0, 0}, 1, 1, -90, Rect(80, 200, 20, 40)},
        {"half turn", {0, 0}, 1, 1, 180, Rect(60, 180, 40, 20)},
        {"scaled then turned", {0.5f, 0.5f}, 2, 1, 90, Rect(90, 160, 20, 80)},
    };
    for (const Case& c : cases) {
        // A new node for each case keeps the scale and rotation of one case from leaking into the
        // next.
        auto n = eng::Node::create();
        n->setContentSize({40, 20});
        n->setPosition(100, 200);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        const Rect b = n->boundingBox();
        EXPECT_NEAR(b.minX(), c.expected.minX(), 1e-4) << c.what;
        EXPECT_NEAR(b.minY(), c.expected.minY(), 1e-4) << c.what;
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-4) << c.what;
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-4) << c.what;
    }
}

TEST(BoundingBoxTest, FortyFiveDegreesGivesTheEnclosingBox) {
    auto n = eng::Node::create();
    n->setContentSize({10, 10});
    n->setRotation(45);
    const Rect b = n->boundingBox();
    // A square of side 10 turned by 45 degrees needs a box as wide as its diagonal, about 14.14.
    // The box stays centred on (0, 0), since a plain node's default anchor is its centre.
    const float diag = 10 * std::sqrt(2.0f);
    EXPECT_NEAR(b.size.width, diag, 1e-4);
    EXPECT_NEAR(b.size.height, diag, 1e-4);
    EXPECT_NEAR(b.midX(), 0, 1e-4);
    EXPECT_NEAR(b.midY(), 0, 1e-4);
}

TEST(BoundingBoxTest, HiddenAndZeroSizeNodesStillHaveBoxes) {
    auto n = eng::Node::create();
    n->setContentSize({40, 20});
    n->setPosition(50, 50);
    // Visibility has no influence on the box: the centre anchor still gives (50 - 20, 50 - 10) =
    // (30, 40), so a hidden node can be used as a hit area.
    n->setVisible(false);
    EXPECT_EQ(n->boundingBox(), Rect(30, 40, 40, 20));

    // Without a content size the box shrinks to the position itself, which the inclusive overlap
    // test still accepts.
    auto point = eng::Node::create();
    point->setPosition(7, 9);
    EXPECT_EQ(point->boundingBox(), Rect(7, 9, 0, 0));
    EXPECT_TRUE(n->boundingBox().intersectsRect(Rect(50, 50, 0, 0)));
}

TEST(SpaceConversionTest, WorldAndNodeSpaceRoundTrip) {
    auto root = eng::Node::create();
    root->setAnchorPoint({0, 0});
    root->setPosition(100, 100);
    root->setScale(2);
    auto* child = root->addChild(eng::Node::create());
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(20, 30);
    child->setRotation(90);

    // The child's origin (its bottom-left corner) sits at (-5, +5) from its anchor once turned.
    const Vec2 origin = child->convertToWorldSpace({0, 0});
    // The turned corner is at (15, 35) in the root's space; the root then doubles it and adds its
    // own position, giving (130, 170).
    EXPECT_NEAR(origin.x, 100 + 2 * (20 - 5), 1e-4);
    EXPECT_NEAR(origin.y, 100 + 2 * (30 + 5), 1e-4);

    // The last point lies outside the child's 10x10 content, as conversion works on the whole
    // plane and does not clip to the node.
    for (Vec2 p : {Vec2(0, 0), Vec2(3, 7), Vec2(-12.5f, 40)}) {
        const Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    // Going into the root's space subtracts the position before dividing by the scale: (140 - 100)
    // / 2 = 20 and (160 - 100) / 2 = 30.
    const Vec2 inRoot = root->convertToNodeSpace({140, 160});
    EXPECT_NEAR(inRoot.x, 20, 1e-5);
    EXPECT_NEAR(inRoot.y, 30, 1e-5);
}

}  // namespace
