// An activity built without some of the game's methods, over real JNI: the game's calls to them
// are skipped with only their own log lines, no Java exception stays pending, and play goes on.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "host_jvm/jvm_activity.h"
#include "jvm_main.h"
#include "platform/AdCall_Jni.h"
#include "support/game_harness.h"

namespace {

using fc::JvmActivity;
using fc::test::JvmTest;
using fc::test::testJvm;
using Strings = std::vector<std::string>;

// Each test lets a director call a Java activity through its bridge, then reads back two records:
// the calls Java ran (takeCalls) and the engine's log lines (takeLog).
class JniLackingActivity : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // An ASSERT in the base SetUp leaves only that function, so without this check the
        // activity would be built on a null VM.
        if (HasFatalFailure())
            return;
        activity_ = std::make_unique<JvmActivity>(testJvm());
        director_.setJavaBridge(activity_->bridge());
    }
    void TearDown() override {
        // Null when SetUp stopped early.
        if (activity_) {
            EXPECT_EQ(activity_->jni().liveClassRefs(), 0);
        }
        // Goes before the base TearDown, whose checks then also catch a JVM warning or pending
        // exception from the activity's own destruction.
        activity_.reset();
        JvmTest::TearDown();
    }

    eng::Director director_;
    std::unique_ptr<JvmActivity> activity_;
};

TEST_F(JniLackingActivity, MissingOrMismatchedMethodsAreSkipped) {
    EXPECT_FALSE(activity_->hostLinked());  // this activity has no host methods either
    // Each row holds a call, the Java methods that should run and the exact log lines, so an empty
    // list asserts silence.
    const struct {
        void (*call)(eng::JavaBridge*);
        Strings ran;
        Strings log;
    } cases[] = {
        {[](eng::JavaBridge* b) { EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(b)); },
         {},
         {" Befor ..... AdCall-jni Method Called on .....",
          "Static Method Not Available in Java Class.. Plz Define "}},
        {&AdCall_Jni::showFullScreenAd, {}, {"show admob interstitial"}},
        {&AdCall_Jni::showSmallBanner, {}, {}},                  // ()Z, not ()V
        {&AdCall_Jni::showChartboostSmallInterstitial, {}, {}},  // not static
        {&AdCall_Jni::showChartBoostRewardVideo, {"showChartBoostRewardVideo"}, {}},
        {&AdCall_Jni::showAppLovinInterstitial,
         {"showAppLovinInterstitial"},
         {" show applovin interstitial "}},
        {&AdCall_Jni::BackButtonClicked, {}, {}},
    };
    for (const auto& c : cases) {
        for (bool onWorker : {false, true}) {
            SCOPED_TRACE(c.log.empty() ? std::to_string(c.ran.size()) : c.log.back());
            // Starts as JNI_OK so that the check below fails unless the worker stored its own
            // answer.
            jint after = JNI_OK;
            if (onWorker) {
                std::thread([&] {
                    c.call(director_.javaBridge());
                    // Read on the worker itself, since GetEnv answers for the calling thread;
                    // JNI_EDETACHED shows that the call left no attachment behind.
                    after = threadState();
                }).join();
                EXPECT_EQ(after, JNI_EDETACHED);
            } else {
                c.call(director_.javaBridge());
                EXPECT_FALSE(fc::test::mainEnv()->ExceptionCheck());
            }
            EXPECT_EQ(activity_->takeCalls(), c.ran);
            // takeLog empties the log, so the worker's pass is compared from a clean start.
            EXPECT_EQ(takeLog(), c.log);
            EXPECT_EQ(activity_->jni().liveClassRefs(), 0);
        }
    }
}

TEST_F(JniLackingActivity, LevelSelectionOpensAndTheTitleBackKeyDoesNothing) {
    // A local, so its director is gone before TearDown destroys the activity whose bridge it uses.
    fc::test::GameHarness game;
    game.director().setJavaBridge(activity_->bridge());
    game.wait(2.0);
    game.takeLog();
    game.keyBack();
    game.wait(0.6);
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    EXPECT_FALSE(game.fading());

    game.tap(455.88f, 293.36f);
    game.wait(1.5);
    ASSERT_EQ(game.sceneClass(), "Select_Charactor");
    // Dropped so that the count below covers only the step into the level selection.
    game.takeLog();
    game.tap(187, 438);
    game.wait(0.6);
    ASSERT_EQ(game.sceneClass(), "Level_Screen");
    int admob = 0;
    for (const std::string& line : game.takeLog()) {
        admob += line == "show admob interstitial";
        EXPECT_EQ(line.find("Static Method"), std::string::npos) << line;
        EXPECT_EQ(line.find("JniBridge"), std::string::npos) << line;
    }
    EXPECT_EQ(admob, 1);
    EXPECT_TRUE(activity_->takeCalls().empty());
    EXPECT_TRUE(game.takeBridge().empty());
}

}  // namespace
