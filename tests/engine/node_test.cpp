// The node tree: z-order and insertion order, reordering, find-by-name, removal during a frame, and
// what a tree draws (order, hidden subtrees, sprite quads).
#include "engine/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace {

using coretest::CoreTest;
using coretest::LogLines;

// Copies the names out in the order of the vector passed in, so a check can compare a child list
// with literals and the result outlives the nodes.
std::vector<std::string> names(const std::vector<eng::Node*>& nodes) {
    std::vector<std::string> out;
    for (const eng::Node* n : nodes) out.push_back(n->name());
    return out;
}

// The name is set before the node is moved into its parent, since the move leaves n empty. What
// comes back is a plain pointer: the parent owns the node, and the pointer dangles once the child
// is removed.
eng::Node* named(eng::Node& parent, const std::string& name, int z) {
    auto n = eng::Node::create();
    n->setName(name);
    return parent.addChild(std::move(n), z);
}

using Names = std::vector<std::string>;

TEST(NodeTreeTest, EqualZOrdersKeepInsertionOrder) {
    auto root = eng::Node::create();
    named(*root, "a", 1);
    named(*root, "b", 0);
    named(*root, "c", 1);
    named(*root, "d", -1);
    named(*root, "e", 0);
    // Sorted by z first, then by time of adding: d at -1, then b and e at 0, then a and c at 1. A
    // sort that isn't stable could swap b with e or a with c.
    EXPECT_EQ(names(root->children()), (Names{"d", "b", "e", "a", "c"}));
}

TEST(NodeTreeTest, ReorderMovesTheNodeToTheEndOfItsNewGroup) {
    auto root = eng::Node::create();
    eng::Node* a = named(*root, "a", 0);
    named(*root, "b", 0);
    eng::Node* c = named(*root, "c", 5);
    root->reorderChild(a, 0);  // same z: goes behind b in draw order, i.e. on top
    EXPECT_EQ(names(root->children()), (Names{"b", "a", "c"}));
    // The z changes from 5 to 0, but c was last already and joins the end of the 0 group, so the
    // list reads the same. The z itself is therefore checked as well.
    c->setLocalZOrder(0);  // through the child, same effect
    EXPECT_EQ(names(root->children()), (Names{"b", "a", "c"}));
    EXPECT_EQ(c->localZOrder(), 0);
    // The first child is now b. Its z of 50 puts it behind a and c, which keep their order.
    root->reorderChild(root->children()[0], 50);
    EXPECT_EQ(names(root->children()), (Names{"a", "c", "b"}));
}

TEST(NodeTreeTest, FindByNameSearchesTheWholeSubtree) {
    auto root = eng::Node::create();
    root->setName("root");
    eng::Node* mid = named(*root, "mid", 0);
    eng::Node* deep = named(*mid, "deep", 0);
    // Two nodes share the name "dup", one beside mid and one below it. The lookup further down
    // starts at mid and so has to find the inner one.
    named(*root, "dup", 0);
    named(*mid, "dup", 0);
    EXPECT_EQ(root->findByName("deep"), deep);
    // The search includes the node it starts from, not just its descendants.
    EXPECT_EQ(root->findByName("root"), root.get());
    EXPECT_EQ(mid->findByName("dup")->parent(), mid);
    EXPECT_EQ(root->findByName("missing"), nullptr);
    EXPECT_EQ(deep->parent(), mid);
}

TEST(NodeTreeTest, RemoveChildDestroysItAndIgnoresStrangers) {
    LogLines log;
    auto root = eng::Node::create();
    eng::Node* a = named(*root, "a", 0);
    named(*root, "b", 0);
    // The pointer a is dead after this call, so the checks go by the names that remain.
    root->removeChild(a);
    EXPECT_EQ(names(root->children()), (Names{"b"}));
    auto stranger = eng::Node::create();
    // A node without this parent is left alone: root keeps its one child, stranger still belongs
    // to its own pointer, and one line is logged. The count of 1 also shows that removing a real
    // child logs nothing of the kind.
    root->removeChild(stranger.get());
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_EQ(log.count("not a child"), 1);
}

TEST_F(CoreTest, NodeRemovingItselfFromItsOwnActionIsSafe) {
    auto root = eng::Node::create();
    eng::Node* victim = named(*root, "victim", 0);
    eng::Node* rootRaw = root.get();
    int after = 0;
    // The first step removes the node that is running the sequence. If the node were destroyed
    // right there, the second step would run from freed memory, so destruction has to wait until
    // the node's step is over.
    victim->runAction(
        eng::act::sequence(eng::act::callFunc([rootRaw, victim] { rootRaw->removeChild(victim); }),
                           eng::act::callFunc([&after] { ++after; })));
    // The timer adds 100 and the action adds 1, so the total tells which of them ran: 1 means the
    // sequence alone, 101 would mean that the timer of the removed node fired too.
    victim->scheduleOnce([&after](float) { after += 100; }, 0);
    root->tickTree(coretest::kFrame);
    // The rest of the sequence finishes its step on the still-alive node; its timers never fire.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(root->children().empty());
    // A second frame shows that nothing of the removed node is still being ticked.
    root->tickTree(coretest::kFrame);
    EXPECT_EQ(after, 1);
}

// --- drawing -------------------------------------------------------------------------------------------

std::vector<std::string> drawnImages(const eng::DrawList& list) {
    // One entry per draw command, in drawing order. A command may have no texture, and the null
    // check turns it into "<solid>".
    std::vector<std::string> out;
    for (const auto& c : list.commands) out.push_back(c.texture ? c.texture->name : "<solid>");
    return out;
}

TEST_F(CoreTest, NegativeZChildrenDrawUnderTheirParent) {
    auto root = eng::Node::create();
    auto* bg = root->addChild(eng::Sprite::create(director.textures(), "box_40x20.png"), 0);
    bg->addChild(eng::Sprite::create(director.textures(), "frame_a.png"),
                 -1);  // a marker under the background
    // A z of 0 is enough to come after the parent's own image; a negative one goes before it. The
    // sign of a child's z thus decides on which side of its parent it is drawn, and z values are
    // compared among siblings, not across the tree.
    bg->addChild(eng::Sprite::create(director.textures(), "frame_b.png"), 0);
    root->addChild(eng::Sprite::create(director.textures(), "frame_c.png"), 0);
    eng::DrawList list;
    root->drawTree(list, eng::Transform{});
    EXPECT_EQ(drawnImages(list), (Names{"frame_a.png", "box_40x20.png", "frame_b.png", "frame_c.png"}));
}

// A frame over the screen that belongs to a backdrop: drawn last, but where the backdrop puts it and
// only while the backdrop shows.
TEST_F(CoreTest, NodesDrawnOnTopComeLastAtTheirPlaceInTheTree) {
    auto root = eng::Node::create();
    auto* bg = root->addChild(eng::Sprite::create(director.textures(), "box_40x20.png"), 0);
    bg->setPosition(100, 50);
    // With a z of -1 this sprite would normally come before the box. Being drawn on top overrides
    // that.
    auto* frame = bg->addChild(eng::Sprite::create(director.textures(), "frame_a.png"), -1);
    frame->setDrawnOnTop(true);
    frame->addChild(eng::Sprite::create(director.textures(), "frame_b.png"), -1);  // its subtree goes with it
    root->addChild(eng::Sprite::create(director.textures(), "frame_c.png"), 5);
    eng::DrawList list;
    root->drawTree(list, eng::Transform{});
    // The z order still holds inside the subtree that was held back: frame_b at -1 comes before
    // frame_a. This is an ASSERT because the commands are read by index below.
    ASSERT_EQ(drawnImages(list), (Names{"box_40x20.png", "frame_c.png", "frame_b.png", "frame_a.png"}));
    eng::DrawList alone;
    // Drawing from the backdrop itself leaves out frame_c, so frame_a is command 2 here and
    // command 3 in the full list. The root has no position or scale of its own, so both drawings
    // should give the same corners.
    bg->drawTree(alone, eng::Transform{});
    // The same quad as in its backdrop's own drawing: the backdrop's transform applies.
    ASSERT_EQ(drawnImages(alone), (Names{"box_40x20.png", "frame_b.png", "frame_a.png"}));
    EXPECT_EQ(list.commands[3].quad[0].position, alone.commands[2].quad[0].position);
    EXPECT_EQ(list.commands[3].quad[2].position, alone.commands[2].quad[2].position);

    // The frame is drawn late but still hangs below the backdrop in the tree, so hiding the
    // backdrop takes frame_a and frame_b away with it.
    bg->setVisible(false);
    list.clear();
    root->drawTree(list, eng::Transform{});
    EXPECT_EQ(drawnImages(list), (Names{"frame_c.png"}));
}

// What belongs over such a frame (a panel's glow) comes after every frame, even from inside one's
// subtree; within a layer the tree's order holds, and back in layer 0 a node draws in its place.
TEST_F(CoreTest, HigherDrawLayersComeAfterLowerOnesInTreeOrder) {
    auto root = eng::Node::create();
    auto* glow = root->addChild(eng::Sprite::create(director.textures(), "frame_c.png"), 1);
    // This mark ranks above setDrawnOnTop: its nodes come after frame_a, whatever the z values
    // say.
    glow->setDrawnOverTop(true);
    auto* bg = root->addChild(eng::Sprite::create(director.textures(), "box_40x20.png"), 0);
    auto* frame = bg->addChild(eng::Sprite::create(director.textures(), "frame_a.png"), 0);
    frame->setDrawnOnTop(true);
    frame->addChild(eng::Sprite::create(director.textures(), "frame_b.png"), 0)->setDrawnOverTop(true);
    auto* stars = root->addChild(eng::Sprite::create(director.textures(), "box_40x20.png"), 2);
    stars->setName("stars");
    stars->setDrawnOverTop(true);
    eng::DrawList list;
    root->drawTree(list, eng::Transform{});
    // Layer by layer: the box, then frame_a, then the top layer. There glow at z 1 comes before
    // stars at z 2, while frame_b comes last, although its branch has the lowest z, because it
    // sits inside a subtree that was itself held back.
    EXPECT_EQ(drawnImages(list),
              (Names{"box_40x20.png", "frame_a.png", "frame_c.png", "box_40x20.png", "frame_b.png"}));
    // Layer 0 is the ordinary one. Both boxes use the same image, so the proof is in the
    // positions: stars moves from fourth place to second, right after the backdrop and ahead of
    // frame_a.
    stars->setDrawLayer(0);
    list.clear();
    root->drawTree(list, eng::Transform{});
    EXPECT_EQ(drawnImages(list),
              (Names{"box_40x20.png", "box_40x20.png", "frame_a.png", "frame_c.png", "frame_b.png"}));
}

// A drawn pose moves, scales and turns the quads, its children's with them, but not the box a hit
// test uses; the wobble action shakes the turn and ends at rest.
TEST_F(CoreTest, ADrawnPoseChangesTheDrawingNotTheBox) {
    auto root = eng::Node::create();
    auto* s = root->addChild(eng::Sprite::create(director.textures(), "box_40x20.png"), 0);
    s->setPosition(100, 100);
    s->addChild(eng::Sprite::create(director.textures(), "frame_a.png"), 0);
    // Taken before a pose is set, as the reference for the box checks below.
    const eng::Rect box = s->boundingBox();
    eng::DrawList plain;
    root->drawTree(plain, eng::Transform{});
    s->setDrawnPose({{0, 10}, 2.0f, 0.0f});
    eng::DrawList posed;
    root->drawTree(posed, eng::Transform{});
    EXPECT_EQ(s->boundingBox(), box);
    ASSERT_EQ(posed.commands.size(), 2u);
    // Command 0 is the sprite and command 1 its child; one formula fits both because the pose
    // applies to the whole subtree. The sprite's bottom-left corner (80, 90) goes to x = 100 + 2 *
    // -20 = 60 and y = 110 + 2 * -10 = 90.
    for (size_t k = 0; k < 2; ++k) {
        const auto& p = plain.commands[k].quad;
        const auto& q = posed.commands[k].quad;
        // Doubled about the anchor (100, 100), then 10 up.
        EXPECT_FLOAT_EQ(q[0].position.x, 100 + 2 * (p[0].position.x - 100));
        EXPECT_FLOAT_EQ(q[0].position.y, 110 + 2 * (p[0].position.y - 100));
    }

    // An empty pose puts the sprite back to rest, so the wobble below is measured without the
    // earlier offset and scale.
    s->setDrawnPose({});
    s->runAction(eng::act::wobble(0.3f, 8.0f, 2));
    float widest = 0;
    // The wobble lasts 0.3 s, which is 18 frames at 60 per second. Stopping after 17 keeps the
    // checks inside the running action.
    for (int k = 0; k < 17; ++k) {
        root->tickTree(1.0 / 60);
        // The turn swings to both sides, so its absolute value is tracked. The node's real
        // rotation has to stay 0 throughout, since the box depends on it.
        widest = std::max(widest, std::abs(s->drawnTurn()));
        EXPECT_EQ(s->rotation(), 0);
        EXPECT_EQ(s->boundingBox(), box);
    }
    EXPECT_GT(widest, 4.0f);
    root->tickTree(1.0 / 60);
    // One tick more than the 18 frames: 0.3f is slightly above 0.3, so the sum of the frame times
    // may fall a hair short of it. The turn is then compared with exactly 0, as a leftover angle
    // would tilt the sprite for good.
    root->tickTree(1.0 / 60);
    EXPECT_EQ(s->drawnTurn(), 0);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(CoreTest, HiddenNodesSkipTheirWholeSubtree) {
    auto root = eng::Node::create();
    auto* panel = root->addChild(eng::Sprite::create(director.textures(), "box_40x20.png"), 0);
    panel->addChild(eng::Sprite::create(director.textures(), "frame_a.png"), 0);
    root->addChild(eng::Sprite::create(director.textures(), "frame_b.png"), 0);
    // Just the panel is switched off. Its child keeps its own visible flag and is skipped because
    // the walk doesn't go below a hidden node.
    panel->setVisible(false);
    eng::DrawList list;
    root->drawTree(list, eng::Transform{});
    EXPECT_EQ(drawnImages(list), (Names{"frame_b.png"}));
}

TEST_F(CoreTest, SpriteQuadHonoursAnchorScaleRotationOpacityAndColour) {
    auto s = eng::Sprite::create(director.textures(), "box_40x20.png");
    ASSERT_EQ(s->contentSize(), eng::Size(40, 20));
    s->setPosition(100, 100);
    s->setAnchorPoint({0, 0});
    // The image becomes 80 by 20. A clockwise quarter turn maps an offset (x, y) to (y, -x), so
    // the bottom-right corner (80, 0) becomes (0, -80) and lands at (100, 20).
    s->setScale(2, 1);
    s->setRotation(90);
    s->setOpacity(128);
    s->setColor({255, 0, 10, 255});
    eng::DrawList list;
    s->drawTree(list, eng::Transform{});
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& q = list.commands[0].quad;
    // bottom-left, bottom-right, top-right, top-left of the image, turned clockwise about (100, 100)
    const eng::Vec2 expected[4] = {{100, 100}, {100, 20}, {120, 20}, {120, 100}};
    // A tolerance is needed because sine and cosine of 90 degrees aren't exact in floating point.
    // The colours are compared exactly: the alpha of 128 comes from the opacity, not from the 255
    // in the colour.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q[i].position.x, expected[i].x, 1e-4) << "corner " << i;
        EXPECT_NEAR(q[i].position.y, expected[i].y, 1e-4) << "corner " << i;
        EXPECT_EQ(q[i].color, (eng::Color4B{255, 0, 10, 128})) << "corner " << i;
    }
    EXPECT_FLOAT_EQ(q[0].uv.y, 1);  // v = 0 is the top of the image
    EXPECT_FLOAT_EQ(q[3].uv.y, 0);
    EXPECT_EQ(list.commands[0].blend, eng::BlendFunc::alpha());
}

TEST_F(CoreTest, OpacityDoesNotCascadeToChildren) {
    auto parent = eng::Sprite::create(director.textures(), "box_40x20.png");
    parent->setOpacity(0);
    parent->addChild(eng::Sprite::create(director.textures(), "frame_a.png"), 0);
    eng::DrawList list;
    parent->drawTree(list, eng::Transform{});
    // An opacity of 0 isn't the same as being hidden: the parent still emits its command, with
    // alpha 0, and its child is drawn at full strength.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].quad[0].color.a, 0);
    EXPECT_EQ(list.commands[1].quad[0].color.a, 255);
}

TEST_F(CoreTest, ChildQuadsFollowTheParentTransform) {
    auto parent = eng::Node::create();
    parent->setAnchorPoint({0, 0});
    parent->setPosition(10, 20);
    parent->setScale(2);
    auto* child =
        parent->addChild(eng::Sprite::create(director.textures(), "frame_a.png"));  // 10x10, centre anchor
    child->setPosition(5, 5);
    eng::DrawList list;
    parent->drawTree(list, eng::Transform{});
    // A plain node emits no command, so the one command is the child's. Centred on (5, 5), the
    // child spans 0 to 10 in its parent; doubled and moved by (10, 20) it covers 10 to 30 across
    // and 20 to 40 up.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_NEAR(list.commands[0].quad[0].position.x, 10, 1e-4);
    EXPECT_NEAR(list.commands[0].quad[2].position.x, 30, 1e-4);
    EXPECT_NEAR(list.commands[0].quad[2].position.y, 40, 1e-4);
}

// --- sprites and images --------------------------------------------------------------------------------

TEST_F(CoreTest, SpriteSizeComesFromTheImageAndFollowsImageSwaps) {
    auto s = eng::Sprite::create(director.textures(), "frame_a.png");
    EXPECT_EQ(s->contentSize(), eng::Size(10, 10));
    // Changing the image has to update the size as well, or the box and the quad would keep the
    // old width of 10.
    s->setTexture("frame_c.png");
    EXPECT_EQ(s->contentSize(), eng::Size(30, 10));
    EXPECT_EQ(s->imageName(), "frame_c.png");
    EXPECT_EQ(s->displayName(), "frame_c.png");
}

TEST_F(CoreTest, MissingImageGivesAnEmptySpriteAndOneLogLine) {
    LogLines log;
    auto s = eng::Sprite::create(director.textures(), "no_such_image.png");
    // A second sprite with the same missing name must not log again, so the failure has to be
    // remembered under its name.
    auto again = eng::Sprite::create(director.textures(), "no_such_image.png");
    EXPECT_EQ(s->contentSize(), eng::Size(0, 0));
    EXPECT_EQ(s->imageName(), "no_such_image.png");
    // The texture pointer isn't null even for a missing image, so code has to test the valid flag
    // and not the pointer.
    EXPECT_FALSE(s->texture()->valid);
    EXPECT_EQ(log.count("no_such_image.png"), 1) << "once per name, got " << log.lines.size() << " lines";
    eng::DrawList list;
    s->drawTree(list, eng::Transform{});
    EXPECT_TRUE(list.commands.empty());
    // The game goes on: the empty sprite still moves, and its box is its position.
    s->setPosition(3, 4);
    EXPECT_EQ(s->boundingBox(), eng::Rect(3, 4, 0, 0));
}

TEST_F(CoreTest, TextureCacheResolvesAgainstTheAssetRootAndRejectsNonPngs) {
    LogLines log;
    eng::TextureCache& cache = director.textures();
    EXPECT_EQ(cache.resolve("x.png"), coretest::kCoreData + "/x.png");
    // A path that is already absolute is taken as it stands, without the asset root in front.
    EXPECT_EQ(cache.resolve("/abs/x.png"), "/abs/x.png");
    const eng::Texture* good = cache.get("button.png");
    EXPECT_TRUE(good->valid);
    EXPECT_EQ(good->size, eng::Size(100, 50));
    EXPECT_EQ(good->path, coretest::kCoreData + "/button.png");
    // The same pointer comes back, so the image isn't loaded twice and pointers can be compared to
    // tell textures apart.
    EXPECT_EQ(cache.get("button.png"), good);
    // A file that can't be decoded gives an entry with no size and no path, the same shape for
    // both kinds of damage, and one log line per name.
    for (const char* bad : {"not_a_png.png", "truncated.png"}) {
        const eng::Texture* t = cache.get(bad);
        EXPECT_FALSE(t->valid) << bad;
        EXPECT_EQ(t->size, eng::Size(0, 0)) << bad;
        EXPECT_TRUE(t->path.empty()) << bad;
        EXPECT_EQ(log.count(bad), 1) << bad;
    }
}

TEST_F(CoreTest, ClearingTheTextureCacheLeavesSpritesTheirImages) {
    auto s = eng::Sprite::create(director.textures(), "box_40x20.png");
    const eng::Texture* before = s->texture();
    // This empties the cache while a sprite and the plain pointer before still refer to the
    // texture. The sprite's own hold has to keep it alive.
    director.textures().clear();
    EXPECT_EQ(director.textures().count(), 0u);
    // The sprite still holds the texture it was given; reading it must be safe.
    EXPECT_TRUE(s->texture()->valid);
    EXPECT_EQ(s->texture()->size, eng::Size(40, 20));
    eng::DrawList list;
    s->drawTree(list, eng::Transform{});
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, before);
    // A name asked for again is read from the file again.
    const eng::Texture* again = director.textures().get("box_40x20.png");
    EXPECT_TRUE(again->valid);
    // Comparing addresses is meaningful here because the sprite still keeps the old texture alive,
    // so the new one can't have been given the same address.
    EXPECT_NE(again, before);
}

TEST(PngHeaderTest, ReadsSizeWithoutDecoding) {
    eng::Size size;
    ASSERT_TRUE(eng::readPngSize(coretest::kCoreData + "/box_40x20.png", &size));
    EXPECT_EQ(size, eng::Size(40, 20));
    // Failure is reported through the return value, both for a file that isn't a PNG and for one
    // that doesn't exist. The size is read after success alone.
    EXPECT_FALSE(eng::readPngSize(coretest::kCoreData + "/not_a_png.png", &size));
    EXPECT_FALSE(eng::readPngSize(coretest::kCoreData + "/missing.png", &size));
}

}  // namespace
