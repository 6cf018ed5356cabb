// The window's frame loop skips drawing and presenting a frame that would look like the one on screen,
// and draws again as soon as anything moves or an event comes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine_sdl/test_events.h"
#include "engine_sdl/window_host.h"

namespace {

namespace t = eng::sdl::test;

class IdleFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::sdl::WindowOptions options;
        options.title = "idle test";
        options.hidden = true;
        options.vsync = false;
        options.renderDriver = "software";
        host_ = std::make_unique<eng::sdl::WindowHost>(director_, options);
        ASSERT_TRUE(host_->open()) << "no offscreen window";
        director_.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
        director_.textures().setAssetRoot(BACKEND_DATA_DIR);
        auto scene = eng::Scene::create();
        sprite_ = scene->addChild(eng::Sprite::create(director_.textures(), "red.png"));
        sprite_->setPosition(100, 100);
        director_.runWithScene(std::move(scene));
    }
    void TearDown() override { host_.reset(); }

    uint64_t drawn() const { return host_->renderer()->framesRendered(); }
    // Loop passes, each with at most one frame drawn.
    void frames(int n) {
        for (int i = 0; i < n; ++i) host_->runFrame();
    }

    eng::Director director_;
    std::unique_ptr<eng::sdl::WindowHost> host_;
    eng::Sprite* sprite_ = nullptr;
};

TEST_F(IdleFrameTest, AStillScreenIsDrawnOnce) {
    frames(5);
    EXPECT_EQ(drawn(), 1u);
}

TEST_F(IdleFrameTest, EveryChangeOnScreenIsDrawn) {
    frames(1);
    const uint64_t before = drawn();
    for (int i = 1; i <= 3; ++i) {
        sprite_->setPosition(100.0f + i, 100);
        frames(1);
    }
    sprite_->setOpacity(100);
    frames(1);
    sprite_->setVisible(false);
    frames(1);
    EXPECT_EQ(drawn(), before + 5);
    frames(3);
    EXPECT_EQ(drawn(), before + 5);
}

TEST_F(IdleFrameTest, ARunningActionDrawsUntilItEnds) {
    frames(1);
    sprite_->runAction(eng::act::moveTo(1.0f, {400, 100}));
    const uint64_t before = drawn();
    // Ticked by hand as well, so every pass sees the sprite move whatever the clock did.
    for (int i = 0; i < 6; ++i) {
        director_.tick(1.0 / 60.0);
        frames(1);
    }
    EXPECT_GE(drawn(), before + 6);
    for (int i = 0; i < 60; ++i) director_.tick(1.0 / 60.0);
    frames(2);  // the last step of the move
    const uint64_t settled = drawn();
    frames(4);
    EXPECT_EQ(drawn(), settled);
}

TEST_F(IdleFrameTest, AnEventOrADrawAskedForDrawsTheSameFrameAgain) {
    frames(2);
    t::pushMouseMotion(10, 10, false);  // the pointer over the window, no button held
    frames(1);
    EXPECT_EQ(drawn(), 2u);
    host_->draw();
    EXPECT_EQ(drawn(), 3u);
    frames(2);
    EXPECT_EQ(drawn(), 3u);
}

}  // namespace
