// The desktop's interstitial placard: how long it stays, and what it draws over the game.
#include "host/ad_placard.h"

#include <gtest/gtest.h>

#include "engine/director.h"

namespace {

TEST(AdPlacard, StaysThreeSecondsUnlessDismissed) {
    fc::AdPlacard p;
    EXPECT_FALSE(p.isShown());
    p.show(10.0);
    p.update(12.9);
    EXPECT_TRUE(p.isShown());
    p.update(13.0);
    EXPECT_FALSE(p.isShown());
    p.show(20.0);
    p.dismiss();
    EXPECT_FALSE(p.isShown());
}

TEST(AdPlacard, KeepsInputFromTheGameWhileUpAndAClickOrKeyDismissesIt) {
    using In = fc::AdPlacard::Input;
    fc::AdPlacard p;
    EXPECT_FALSE(p.filter(In::TouchBegan));  // nothing shown: the game gets everything
    EXPECT_FALSE(p.filter(In::TouchEnded));

    // A touch that was going on when it appeared: its end is kept, the placard stays.
    p.show(0);
    EXPECT_TRUE(p.filter(In::TouchMoved));
    EXPECT_TRUE(p.filter(In::TouchEnded));
    EXPECT_TRUE(p.isShown());

    // A click dismisses it; that click's moves and end never reach the game.
    EXPECT_TRUE(p.filter(In::TouchBegan));
    EXPECT_FALSE(p.isShown());
    EXPECT_TRUE(p.filter(In::TouchMoved));
    EXPECT_TRUE(p.filter(In::TouchEnded));
    EXPECT_FALSE(p.filter(In::TouchBegan));  // the next touch is the game's again
    EXPECT_FALSE(p.filter(In::TouchEnded));

    // A key: the press is kept, the release dismisses; the back key does not also go to the game.
    p.show(0);
    EXPECT_TRUE(p.filter(In::KeyPressed));
    EXPECT_TRUE(p.isShown());
    EXPECT_TRUE(p.filter(In::KeyReleased));
    EXPECT_FALSE(p.isShown());
    EXPECT_FALSE(p.filter(In::KeyPressed));
}

TEST(AdPlacard, DarkensTheWholeViewAndFitsTheImageInside) {
    eng::Director director;
    director.textures().setAssetRoot(ASSETS_DIR);
    director.setFrameSize({1080, 1920});
    director.setDesignResolution({768, 1024}, eng::ResolutionPolicy::FixedHeight);
    fc::AdPlacard p;
    eng::DrawList list;
    p.appendTo(list, director);
    EXPECT_TRUE(list.commands.empty());  // nothing while hidden

    p.show(0);
    p.appendTo(list, director);
    ASSERT_GE(list.commands.size(), 1u);
    const auto& backdrop = list.commands[0];
    EXPECT_EQ(backdrop.texture, nullptr);
    EXPECT_FLOAT_EQ(backdrop.quad[2].position.x, 576);
    EXPECT_FLOAT_EQ(backdrop.quad[2].position.y, 1024);
    const eng::Texture* image = director.textures().get(fc::AdPlacard::kImage);
    if (!image->valid)
        GTEST_SKIP() << "no " << fc::AdPlacard::kImage << " in the assets yet";
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& q = list.commands[1].quad;
    EXPECT_EQ(list.commands[1].texture, image);
    EXPECT_GE(q[0].position.x, -0.01f);
    EXPECT_LE(q[2].position.x, 576.01f);
    EXPECT_LE(q[2].position.y, 1024.01f);
    // Centred, with the picture's own shape.
    EXPECT_NEAR(q[0].position.x + q[2].position.x, 576, 0.01f);
    EXPECT_NEAR((q[2].position.x - q[0].position.x) / (q[2].position.y - q[0].position.y),
                image->size.width / image->size.height, 0.01f);
}

}  // namespace
