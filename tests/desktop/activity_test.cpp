// The desktop's stand-in activity answers every lookup of the game's bridge, and only those it has.
#include "host/activity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/AdCall_Jni.h"
#include "support/game_harness.h"

namespace {

// The calls go out in the order both tests expect in the bridge's record. The recorded names are
// the activity's own, so showSmallBanner, for one, appears there as bannerEnabled.
void callAllSeven(eng::JavaBridge* bridge) {
    AdCall_Jni::isFull_PageAdAvailable(bridge);
    AdCall_Jni::showFullScreenAd(bridge);
    AdCall_Jni::showSmallBanner(bridge);
    AdCall_Jni::showChartboostSmallInterstitial(bridge);
    AdCall_Jni::showChartBoostRewardVideo(bridge);
    AdCall_Jni::showAppLovinInterstitial(bridge);
    AdCall_Jni::BackButtonClicked(bridge);
}

TEST(HostActivity, RunsEachOfTheSevenMethodsTheGameLooksUp) {
    fc::test::GameHarness game;
    // Takes away what start-up recorded, so that the exact comparison below sees these seven calls
    // alone.
    game.takeBridge();
    game.takeLog();
    game.activity().interstitialAvailable = true;
    int shown = 0, back = 0;
    game.activity().onShowInterstitial = [&] { ++shown; };
    game.activity().onBackButton = [&] { ++back; };
    callAllSeven(game.director().javaBridge());
    EXPECT_EQ(game.script("bridge"),
              std::vector<std::string>{"{\"bridge\":[\"isInterstitialAvailable\",\"showInterstitial\","
                                       "\"bannerEnabled\",\"showChartboostInterstitial\","
                                       "\"showChartBoostRewardVideo\",\"showAppLovinInterstitial\","
                                       "\"BackButtonClicked\"]}"});
    // Several of the seven show something, but the Chartboost and AppLovin calls must not run this
    // hook as well: one call, one count.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(back, 1);
    const std::vector<std::string> log = game.takeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), " Full Page is Loaded "), log.end());
    // A class reference that a lookup obtained and did not release would still be counted here.
    EXPECT_EQ(game.activity().standIn().liveClassRefs(), 0);
}

TEST(HostActivity, LacksExactlyTheMethodsNamed) {
    for (const std::string& lacking : fc::HostActivity::methodNames()) {
        SCOPED_TRACE(lacking);
        fc::test::HarnessOptions o;
        o.activityLacks = {lacking};
        fc::test::GameHarness game(o);
        game.takeBridge();
        callAllSeven(game.director().javaBridge());
        // The comparison covers order too, so methodNames() has to list the names in the order
        // callAllSeven() calls them. Without showInterstitial, for instance, the other six must
        // still be recorded, which shows that a failed lookup does not stop the later ones.
        std::vector<std::string> expected = fc::HostActivity::methodNames();
        std::erase(expected, lacking);
        EXPECT_EQ(game.takeBridge(), expected);
    }
}

}  // namespace
