// Touch and key routing: view pixels to design points, claims, swallowing, scene-graph priority,
// paused listeners, and no input while scenes fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace {

using coretest::CoreTest;

// Records every event of one listener as "name:phase".
eng::TouchListener recorder(std::vector<std::string>& log, const std::string& name, bool claim,
                            bool swallow) {
    // The callbacks hold a reference to the caller's log but their own copies of name and claim,
    // so no event may be delivered once that log is gone.
    eng::TouchListener l;
    l.swallowTouches = swallow;
    // The return value of began is the claim. Only after a true do moved, ended or cancelled of
    // the same touch reach this listener, so a recorder with claim false logs its began and
    // nothing else.
    l.began = [&log, name, claim](const eng::Touch&) {
        log.push_back(name + ":began");
        return claim;
    };
    l.moved = [&log, name](const eng::Touch&) { log.push_back(name + ":moved"); };
    l.ended = [&log, name](const eng::Touch&) { log.push_back(name + ":ended"); };
    l.cancelled = [&log, name](const eng::Touch&) { log.push_back(name + ":cancelled"); };
    return l;
}

using Events = std::vector<std::string>;

class InputTest : public CoreTest {
protected:
    InputTest() {
        auto scene = eng::Scene::create();
        scene_ = scene.get();
        layer = scene->addChild(eng::Layer::create());
        director.runWithScene(std::move(scene));
    }
    eng::Node* child(int z) { return layer->addChild(eng::Node::create(), z); }
    void touch(float x, float y) {
        director.touchBegan(1, eng::Vec2(x, y));
        director.touchMoved(1, eng::Vec2(x + 1, y));
        director.touchEnded(1, eng::Vec2(x + 1, y));
    }
    eng::Scene* scene_ = nullptr;
    eng::Layer* layer = nullptr;
    Events log;
};

// The frame height maps to 1024 design points in each case, and y is flipped. For 1080x1920 the
// scale is 1920 / 1024 = 1.875, so pixel (540, 960) gives x = 540 / 1.875 = 288 and y = 1024 - 960
// / 1.875 = 512. For 1536x2048 the scale is 2, so (300, 2000) gives (150, 1024 - 1000) = (150,
// 24).
TEST_F(CoreTest, ViewPixelsBecomeDesignPointsWithYUp) {
    struct Case {
        eng::Size frame;
        // The pixel counts y downwards from the top left corner; gl is the expected design point,
        // with y counted upwards from the bottom.
        eng::Vec2 pixel, gl;
    } cases[] = {
        {{768, 1024}, {0, 0}, {0, 1024}},       {{768, 1024}, {100, 1024}, {100, 0}},
        {{1080, 1920}, {540, 960}, {288, 512}}, {{1080, 1920}, {1080, 0}, {576, 1024}},
        {{1536, 2048}, {300, 2000}, {150, 24}},
    };
    for (const Case& c : cases) {
        // The conversion depends on the current frame, so the frame has to be set before each pair
        // of conversions.
        director.setFrameSize(c.frame);
        const eng::Vec2 gl = director.convertToGL(c.pixel);
        EXPECT_NEAR(gl.x, c.gl.x, 1e-3) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(gl.y, c.gl.y, 1e-3) << c.frame.width << "x" << c.frame.height;
        // Converting back has to return the starting pixel, which shows that both directions use
        // the same scale and the same flip.
        const eng::Vec2 back = director.convertToView(gl);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
    }
}

TEST_F(InputTest, TouchCarriesItsPointAsGivenAndConvertsToNodeSpace) {
    eng::Node* panel = child(0);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 200);
    eng::Vec2 local, at;
    eng::TouchListener l;
    l.began = [&](const eng::Touch& t) {
        local = panel->convertToNodeSpace(t.getLocation());
        at = t.getLocation();
        return true;
    };
    panel->addTouchListener(l);
    director.touchBegan(1, {150, 300});
    EXPECT_EQ(at, eng::Vec2(150, 300));
    EXPECT_NEAR(local.x, 50, 1e-4);
    EXPECT_NEAR(local.y, 100, 1e-4);
}

// The node with z 1 is asked first and declines, so the touch passes on to the node with z 0.
// Declining also ends its part in this touch: it sees neither moved nor ended.
TEST_F(InputTest, ClaimedTouchSendsMovedAndEndedToTheClaimerOnly) {
    child(0)->addTouchListener(recorder(log, "low", true, false));
    child(1)->addTouchListener(recorder(log, "high", false, false));
    touch(10, 10);
    EXPECT_EQ(log, (Events{"high:began", "low:began", "low:moved", "low:ended"}));
}

// It takes both the claim and the swallow flag to stop the search. The node with z 5 is asked
// first, so the lower one does not even see began, although it would have claimed.
TEST_F(InputTest, SwallowingClaimStopsTheTouchThere) {
    child(0)->addTouchListener(recorder(log, "under", true, false));
    child(5)->addTouchListener(recorder(log, "over", true, true));
    touch(10, 10);
    EXPECT_EQ(log, (Events{"over:began", "over:moved", "over:ended"}));
}

// Both nodes have z 0, so the later one lies on top and its two listeners come before "a". The
// events go out phase by phase: all claimers get moved before the first one gets ended, in the
// order in which they claimed.
TEST_F(InputTest, NonSwallowingClaimersAllGetTheTouch) {
    child(0)->addTouchListener(recorder(log, "a", true, false));
    eng::Node* top = child(0);
    top->addTouchListener(recorder(log, "b", true, false));
    top->addTouchListener(recorder(log, "c", true, false));  // same node: in the order added
    touch(10, 10);
    EXPECT_EQ(log, (Events{"b:began", "c:began", "a:began", "b:moved", "c:moved", "a:moved", "b:ended",
                           "c:ended", "a:ended"}));
}

TEST_F(InputTest, NodeDrawnOnTopGetsTheTouchFirst) {
    // Draw order: under(-1), layer, first(0), second(0, later so on top), nested child of first (on top
    // of first but under second).
    eng::Node* under = child(-1);
    eng::Node* first = child(0);
    eng::Node* second = child(0);
    eng::Node* nested = first->addChild(eng::Node::create(), 3);
    under->addTouchListener(recorder(log, "under", false, false));
    layer->addTouchListener(recorder(log, "layer", false, false));
    first->addTouchListener(recorder(log, "first", false, false));
    second->addTouchListener(recorder(log, "second", false, false));
    nested->addTouchListener(recorder(log, "nested", false, false));
    director.touchBegan(1, eng::Vec2(10, 10));
    EXPECT_EQ(log, (Events{"second:began", "nested:began", "first:began", "layer:began", "under:began"}));
    log.clear();
    layer->reorderChild(first, 0);  // now last in its z group: on top
    director.touchBegan(2, eng::Vec2(10, 10));
    EXPECT_EQ(log, (Events{"nested:began", "first:began", "second:began", "layer:began", "under:began"}));
}

TEST_F(InputTest, CancelledGoesToTheClaimerAndEndsTheTouch) {
    child(0)->addTouchListener(recorder(log, "n", true, false));
    director.touchBegan(3, eng::Vec2(10, 10));
    director.touchCancelled(3, eng::Vec2(10, 10));
    director.touchMoved(3, eng::Vec2(12, 10));
    EXPECT_EQ(log, (Events{"n:began", "n:cancelled"}));
}

// Visibility does not matter for a listener added directly to a node. A Menu differs: when it or
// its item is hidden, it takes no touch.
TEST_F(InputTest, HiddenNodesKeepTheirPlainListeners) {
    eng::Node* hidden = child(0);
    hidden->setVisible(false);
    hidden->addTouchListener(recorder(log, "hidden", true, false));
    touch(10, 10);
    EXPECT_EQ(log, (Events{"hidden:began", "hidden:moved", "hidden:ended"}));
}

TEST_F(InputTest, PausedListenersGetNoEventAtAll) {
    layer->addTouchListener(recorder(log, "layer", true, false));
    int keys = 0;
    layer->addKeyListener({nullptr, [&](eng::KeyCode) { ++keys; }});
    layer->pauseListeners();
    touch(10, 10);
    director.keyReleased(eng::KeyCode::Back);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keys, 0);

    // Paused after claiming: the rest of that touch is not delivered either.
    layer->resumeListeners();
    director.touchBegan(1, eng::Vec2(5, 5));
    layer->pauseListeners();
    director.touchMoved(1, eng::Vec2(6, 6));
    director.touchEnded(1, eng::Vec2(6, 6));
    EXPECT_EQ(log, (Events{"layer:began"}));

    layer->resumeListeners();
    director.keyReleased(eng::KeyCode::Back);
    EXPECT_EQ(keys, 1);
}

TEST_F(InputTest, PausingOneNodeLeavesOthersListening) {
    eng::Node* hud = child(9);
    hud->addTouchListener(recorder(log, "hud", false, false));
    layer->addTouchListener(recorder(log, "layer", true, false));
    layer->pauseListeners();
    director.touchBegan(1, eng::Vec2(1, 1));
    EXPECT_EQ(log, (Events{"hud:began"}));
}

// Keys go through the listeners in the same order as touches, the child above before the layer,
// but there is no claim, so both see each release. The child has no press handler and is skipped
// for keyPressed.
TEST_F(InputTest, KeysReachEveryListenerOfTheRunningScene) {
    std::vector<std::string> keys;
    layer->addKeyListener(
        {[&](eng::KeyCode) { keys.push_back("layer:pressed"); },
         [&](eng::KeyCode k) { keys.push_back(k == eng::KeyCode::Back ? "layer:back" : "layer:other"); }});
    child(0)->addKeyListener({nullptr, [&](eng::KeyCode) { keys.push_back("child:released"); }});
    director.keyPressed(eng::KeyCode::Back);
    director.keyReleased(eng::KeyCode::Back);
    director.keyReleased(eng::KeyCode::Enter);
    EXPECT_EQ(keys,
              (Events{"layer:pressed", "child:released", "layer:back", "child:released", "layer:other"}));
}

// Both scenes carry a claiming listener and share one key counter, so an event delivered to either
// would show. Ten frames still fall inside the half second of the fade, and twenty more bring it
// to its end.
TEST_F(InputTest, NoTouchOrKeyReachesEitherSceneDuringAFade) {
    layer->addTouchListener(recorder(log, "old", true, false));
    int keys = 0;
    layer->addKeyListener({nullptr, [&](eng::KeyCode) { ++keys; }});
    auto next = eng::Scene::create();
    auto* nextLayer = next->addChild(eng::Layer::create());
    nextLayer->addTouchListener(recorder(log, "new", true, false));
    nextLayer->addKeyListener({nullptr, [&](eng::KeyCode) { ++keys; }});
    director.replaceScene(std::move(next), 0.5f);
    frames(10);
    touch(10, 10);
    director.keyReleased(eng::KeyCode::Back);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keys, 0);
    frames(20);
    touch(10, 10);
    director.keyReleased(eng::KeyCode::Back);
    // After the fade only the new scene answers, and the key count of 1 shows that the old layer
    // no longer adds to it.
    EXPECT_EQ(log, (Events{"new:began", "new:moved", "new:ended"}));
    EXPECT_EQ(keys, 1);
}

TEST_F(InputTest, TouchInFlightAtAReplaceIsDropped) {
    layer->addTouchListener(recorder(log, "old", true, false));
    director.touchBegan(1, eng::Vec2(10, 10));
    director.replaceScene(eng::Scene::create(), 0.0f);  // no fade: the old scene is gone at once
    director.touchMoved(1, eng::Vec2(11, 10));
    director.touchEnded(1, eng::Vec2(11, 10));
    EXPECT_EQ(log, (Events{"old:began"}));
}

TEST_F(InputTest, DoubleTapCannotBuildTwoScenes) {
    int built = 0;
    eng::Director* d = &director;
    eng::TouchListener l;
    l.began = [&built, d](const eng::Touch&) {
        ++built;
        auto next = eng::Scene::create();  // the next screen is built in the callback
        d->replaceScene(std::move(next), 0.5f);
        return true;
    };
    layer->addTouchListener(l);
    director.touchBegan(1, eng::Vec2(10, 10));
    director.touchEnded(1, eng::Vec2(10, 10));
    frames(3);
    director.touchBegan(1, eng::Vec2(10, 10));
    director.touchEnded(1, eng::Vec2(10, 10));
    EXPECT_EQ(built, 1);
    frames(60);
    EXPECT_EQ(director.outgoingScene(), nullptr);
}

TEST_F(InputTest, CallbackThatReplacesTheSceneAtOnceStopsTheDispatch) {
    eng::Director* d = &director;
    child(0)->addTouchListener(recorder(log, "below", true, false));
    eng::TouchListener l;
    l.began = [d](const eng::Touch&) {
        d->replaceScene(eng::Scene::create(), 0.0f);
        return false;
    };
    child(1)->addTouchListener(l);
    director.touchBegan(1, eng::Vec2(10, 10));
    director.touchEnded(1, eng::Vec2(10, 10));
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, ClaimerRemovedBeforeTheTouchEndsGetsNothingMore) {
    eng::Node* n = child(0);
    n->addTouchListener(recorder(log, "gone", true, false));
    director.touchBegan(1, eng::Vec2(10, 10));
    layer->removeChild(n);
    child(0)->addTouchListener(recorder(log, "newcomer", true, false));  // may reuse the address
    director.touchMoved(1, eng::Vec2(11, 10));
    director.touchEnded(1, eng::Vec2(11, 10));
    EXPECT_EQ(log, (Events{"gone:began"}));
}

TEST_F(InputTest, ListenerRemovingItsOwnNodeIsSafe) {
    eng::Node* n = child(0);
    eng::Layer* l = layer;
    eng::TouchListener self;
    self.began = [l, n](const eng::Touch&) {
        l->removeChild(n);
        return true;
    };
    n->addTouchListener(self);
    director.touchBegan(1, eng::Vec2(10, 10));
    director.touchEnded(1, eng::Vec2(10, 10));
    EXPECT_TRUE(layer->children().empty());
}

TEST_F(InputTest, MenuButtonTakesItsTouchBeforeTheLayerThatHoldsIt) {
    int pressed = 0;
    auto menu = eng::Menu::create();
    menu->setPosition(384, 512);
    auto* button = menu->addItem(eng::MenuItemImage::create(director.textures(), "button.png", "button.png",
                                                            [&](eng::Node*) { ++pressed; }));
    button->setPosition(-330, 300);  // design point (54, 812)
    layer->addChild(std::move(menu), 9);
    layer->addTouchListener(recorder(log, "layer", true, false));

    touch(54, 812);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(log.empty()) << "the menu swallows the touch";

    button->setEnabled(false);
    touch(54, 812);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(log, (Events{"layer:began", "layer:moved", "layer:ended"}))
        << "a disabled button lets it through";
}

}  // namespace
