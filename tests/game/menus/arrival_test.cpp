// The page's first visit brings the patient choice and the level map after the title: a touch that
// leads to one of them before its files are there waits with the arrival ring around what was
// touched, and the screen follows once they come. With everything there (the desktop, any later
// visit) nothing waits and no ring is made.
#include <gtest/gtest.h>

#include <string>

#include "support/game_harness.h"
#include "support/staged_arrival.h"

namespace {

using fc::test::GameHarness;
using fc::test::litDots;
using fc::test::StagedArrival;

TEST(Arrival, EachMenuScreenWaitsForItsPartWithTheRingOnWhatWasTouched) {
    const struct {
        const char* part;
        const char* from;
        const char* to;
        const char* touched;
    } cases[] = {
        {"patients", "HelloWorld", "Select_Charactor", "playButton"},
        {"menus", "Select_Charactor", "Level_Screen", "character1Sprite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        StagedArrival arrival;
        arrival.parts = {{c.part, 0.5f}};
        GameHarness game;
        game.director().setAssetArrival(&arrival);
        game.wait(2.2);
        game.tap(455.88f, 293.36f);  // play
        game.wait(1.0);
        if (std::string(c.from) == "Select_Charactor") {
            ASSERT_EQ(game.sceneClass(), "Select_Charactor");
            game.wait(1.0);
            game.tap(187, 438);  // patient 1
        }
        game.wait(1.0);
        EXPECT_EQ(game.sceneClass(), c.from);
        ASSERT_NE(game.node("arrivalRing"), nullptr);
        EXPECT_TRUE(game.node("arrivalRing")->isVisible());
        EXPECT_EQ(game.node("arrivalRing")->position(), game.node(c.touched)->position());
        EXPECT_EQ(litDots(game), 6);
        arrival.parts[c.part] = 1.0f;
        game.wait(0.2);
        EXPECT_EQ(game.sceneClass(), c.to);
        game.director().setAssetArrival(nullptr);
    }
}

TEST(Arrival, NothingWaitsWhenEverythingIsThere) {
    GameHarness game;
    game.wait(2.2);
    game.tap(455.88f, 293.36f);
    EXPECT_EQ(game.sceneClass(), "Select_Charactor");
    EXPECT_EQ(game.node("arrivalRing"), nullptr);
}

}  // namespace
