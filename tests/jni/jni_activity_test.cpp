// The game's bridge over real JNI into the Java activity on an embedded JVM: the seven calls in
// order, the level selection's interstitial and the title's back key handed on to the host, an
// exception thrown on the Java side, a second native thread, and lookups that fail cleanly.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine_jni/jni_bridge.h"
#include "engine_jni/scoped_env.h"
#include "host_jvm/jvm_activity.h"
#include "jvm_main.h"
#include "platform/AdCall_Jni.h"
#include "support/game_harness.h"

namespace {

using fc::JvmActivity;
using fc::test::JvmTest;
using fc::test::testJvm;
using Strings = std::vector<std::string>;

class JniActivity : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        if (HasFatalFailure())
            return;
        activity_ = std::make_unique<JvmActivity>(testJvm());
        director_.setJavaBridge(activity_->bridge());
        activity_->takeCalls();
    }
    void TearDown() override {
        if (activity_) {
            activity_->onCall = {};
            EXPECT_EQ(activity_->jni().liveClassRefs(), 0);
            activity_->setInterstitialAvailable(false);
            activity_->throwIn("");
        }
        activity_.reset();
        JvmTest::TearDown();
    }

    eng::Director director_;
    std::unique_ptr<JvmActivity> activity_;
};

TEST_F(JniActivity, SevenFunctionsCallTheirJavaMethodsInOrder) {
    ASSERT_TRUE(activity_->hostLinked());
    activity_->setInterstitialAvailable(true);
    EXPECT_TRUE(AdCall_Jni::isFull_PageAdAvailable(director_.javaBridge()));
    AdCall_Jni::showFullScreenAd(director_.javaBridge());
    AdCall_Jni::showSmallBanner(director_.javaBridge());
    AdCall_Jni::showChartboostSmallInterstitial(director_.javaBridge());
    AdCall_Jni::showChartBoostRewardVideo(director_.javaBridge());
    AdCall_Jni::showAppLovinInterstitial(director_.javaBridge());
    AdCall_Jni::BackButtonClicked(director_.javaBridge());
    activity_->setInterstitialAvailable(false);
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(director_.javaBridge()));

    EXPECT_EQ(activity_->takeCalls(),
              (Strings{"isInterstitialAvailable", "showInterstitial", "bannerEnabled",
                       "showChartboostInterstitial", "showChartBoostRewardVideo", "showAppLovinInterstitial",
                       "BackButtonClicked", "isInterstitialAvailable"}));
    EXPECT_EQ(
        takeLog(),
        (Strings{" Befor ..... AdCall-jni Method Called on .....", "AdCall-jni Method Called on .....",
                 " Full Page is Loaded ", "show admob interstitial", " show applovin interstitial ",
                 " Befor ..... AdCall-jni Method Called on .....", "AdCall-jni Method Called on ....."}));
}

// -Xcheck:jni reports a thread holding more local references than it planned for, so one class
// reference left behind per call would print here many times over.
TEST_F(JniActivity, ManyCallsLeaveNoReferenceBehind) {
    activity_->keepCalls(false);
    for (int i = 0; i < 5000; ++i) {
        AdCall_Jni::showSmallBanner(director_.javaBridge());
        AdCall_Jni::isFull_PageAdAvailable(director_.javaBridge());
    }
    activity_->keepCalls(true);
    EXPECT_EQ(activity_->jni().liveClassRefs(), 0);
    takeLog();
}

TEST_F(JniActivity, AnExceptionThrownInJavaIsClearedAndPlayGoesOn) {
    const struct {
        const char* method;
        void (*call)(eng::JavaBridge*);
    } cases[] = {
        {"bannerEnabled", &AdCall_Jni::showSmallBanner},
        {"isInterstitialAvailable",
         [](eng::JavaBridge* b) { EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(b)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        activity_->setInterstitialAvailable(true);
        activity_->throwIn(c.method);
        c.call(director_.javaBridge());
        EXPECT_FALSE(fc::test::mainEnv()->ExceptionCheck());
        bool logged = false;
        for (const std::string& line : takeLog())
            logged |= line == "JniBridge: a Java static method threw; the exception was cleared";
        EXPECT_TRUE(logged);
        AdCall_Jni::showChartBoostRewardVideo(director_.javaBridge());  // the next call works
        EXPECT_EQ(activity_->takeCalls(), (Strings{c.method, "showChartBoostRewardVideo"}));
    }
}

TEST_F(JniActivity, ASecondNativeThreadIsAttachedForTheCallAndLeftDetached) {
    jint before = JNI_OK, after = JNI_OK, afterOwn = JNI_EDETACHED;
    bool available = false;
    activity_->setInterstitialAvailable(true);
    std::thread worker([&] {
        before = threadState();
        AdCall_Jni::showSmallBanner(director_.javaBridge());
        available = AdCall_Jni::isFull_PageAdAvailable(director_.javaBridge());
        after = threadState();
        // A thread its own code attached stays attached: the bridge detaches only what it attached.
        eng::jni::ScopedEnv own(testJvm());
        AdCall_Jni::showAppLovinInterstitial(director_.javaBridge());
        afterOwn = threadState();
    });
    worker.join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_TRUE(available);
    EXPECT_EQ(after, JNI_EDETACHED);
    EXPECT_EQ(afterOwn, JNI_OK);
    EXPECT_EQ(threadState(), JNI_OK);  // the test's own thread started the JVM and stays attached
    EXPECT_EQ(activity_->takeCalls(),
              (Strings{"bannerEnabled", "isInterstitialAvailable", "showAppLovinInterstitial"}));
    takeLog();
}

TEST_F(JniActivity, FailedLookupsLeaveNoExceptionAndNothingToFree) {
    const struct {
        const char* cls;
        const char* method;
        const char* signature;
    } cases[] = {
        {"com/footclinic/game/NoSuchActivity", "showInterstitial", "()V"},
        {"com.footclinic.game.AppActivity", "showInterstitial", "()V"},  // dots are not JNI's names
        {JvmActivity::kClass, "showSomethingElse", "()V"},
        {JvmActivity::kClass, "showInterstitial", "()Z"},
        {JvmActivity::kClass, "showInterstitial", "(I)V"},
        {JvmActivity::kClass, "showInterstitial", "not a signature"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.method + " " + c.signature);
        for (bool onWorker : {false, true}) {
            eng::MethodInfo info;
            bool found = true, pending = true;
            jint state = JNI_OK;
            auto lookUp = [&] {
                found = activity_->bridge()->getStaticMethodInfo(info, c.cls, c.method, c.signature);
                JNIEnv* env = nullptr;
                state = testJvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
                pending = env && env->ExceptionCheck();
            };
            if (onWorker)
                std::thread(lookUp).join();
            else
                lookUp();
            EXPECT_FALSE(found);
            EXPECT_FALSE(pending);
            EXPECT_EQ(info.env, nullptr);
            EXPECT_EQ(state, onWorker ? JNI_EDETACHED : JNI_OK);
            EXPECT_EQ(activity_->jni().liveClassRefs(), 0);
        }
    }
    EXPECT_TRUE(activity_->takeCalls().empty());
}

TEST_F(JniActivity, ReleasedForeignOrMismatchedReferencesCallNothing) {
    eng::jni::JniBridge& bridge = activity_->jni();
    eng::MethodInfo banner, other;
    ASSERT_TRUE(bridge.getStaticMethodInfo(banner, JvmActivity::kClass, "bannerEnabled", "()V"));
    ASSERT_TRUE(bridge.getStaticMethodInfo(other, "java/lang/Thread", "yield", "()V"));

    // Another thread's reference: its JNIEnv is not this thread's.
    std::thread([&] {
        bridge.callStaticVoidMethod(banner.classID, banner.methodID);
        bridge.deleteLocalRef(banner.classID);
    }).join();
    EXPECT_EQ(bridge.liveClassRefs(), 2);
    // A method id of one class with a reference to another.
    bridge.callStaticVoidMethod(other.classID, banner.methodID);
    EXPECT_FALSE(bridge.callStaticBooleanMethod(banner.classID, 999));
    EXPECT_TRUE(activity_->takeCalls().empty());

    bridge.callStaticVoidMethod(banner.classID, banner.methodID);
    EXPECT_EQ(activity_->takeCalls(), Strings{"bannerEnabled"});
    bridge.deleteLocalRef(banner.classID);
    bridge.deleteLocalRef(other.classID);
    bridge.callStaticVoidMethod(banner.classID, banner.methodID);
    bridge.deleteLocalRef(banner.classID);
    EXPECT_TRUE(activity_->takeCalls().empty());

    // The same method keeps its id from lookup to lookup.
    eng::MethodInfo again;
    ASSERT_TRUE(bridge.getStaticMethodInfo(again, JvmActivity::kClass, "bannerEnabled", "()V"));
    EXPECT_EQ(again.methodID, banner.methodID);
    EXPECT_NE(again.classID, banner.classID);
    bridge.deleteLocalRef(again.classID);
}

TEST_F(JniActivity, TheWatchOnJvmOutputSeesACheckJniWarning) {
    // Without this, a silent -Xcheck:jni could just mean its output went elsewhere.
    JNIEnv* env = fc::test::mainEnv();
    EXPECT_EQ(env->FindClass("com/footclinic/game/NoSuchActivity"), nullptr);
    jclass cls = env->FindClass(JvmActivity::kClass);  // with the error still pending
    env->ExceptionClear();
    if (cls)
        env->DeleteLocalRef(cls);
    EXPECT_NE(fc::test::takeJvmOutput().find("WARNING"), std::string::npos);
}

// The real game on the JNI bridge, wired as `footclinic --activity jvm` wires it: the level
// selection's interstitial and the title's back key go to the Java activity, which hands them on
// to the desktop host (its placard, its leaving).
TEST_F(JniActivity, LevelSelectionAndTitleBackKeyReachTheJavaActivity) {
    fc::test::GameHarness game;
    activity_->install(game.session());
    int placards = 0, quits = 0;
    game.activity().onShowInterstitial = [&] { ++placards; };
    game.activity().onBackButton = [&] { ++quits; };

    game.wait(2.0);
    game.keyBack();
    EXPECT_EQ(game.sceneClass(), "HelloWorld");
    EXPECT_EQ(activity_->takeCalls(), Strings{"BackButtonClicked"});
    EXPECT_EQ(game.takeBridge(), Strings{"BackButtonClicked"});
    EXPECT_EQ(quits, 1);

    game.tap(455.88f, 293.36f);
    game.wait(1.5);
    ASSERT_EQ(game.sceneClass(), "Select_Charactor");
    game.tap(187, 438);
    game.wait(0.6);
    ASSERT_EQ(game.sceneClass(), "Level_Screen");
    EXPECT_EQ(activity_->takeCalls(), Strings{"showInterstitial"});
    EXPECT_EQ(game.takeBridge(), Strings{"showInterstitial"});
    EXPECT_EQ(placards, 1);

    // Back to the patients and in again: every visit asks anew.
    game.keyBack();
    game.wait(2.0);  // the patients slide in again
    ASSERT_EQ(game.sceneClass(), "Select_Charactor");
    game.tap(596, 467);
    game.wait(0.6);
    ASSERT_EQ(game.sceneClass(), "Level_Screen");
    EXPECT_EQ(activity_->takeCalls(), Strings{"showInterstitial"});
    EXPECT_EQ(placards, 2);
    int admob = 0;
    for (const std::string& line : game.takeLog()) admob += line == "show admob interstitial";
    EXPECT_EQ(admob, 2);
    EXPECT_EQ(activity_->jni().liveClassRefs(), 0);
    activity_->onCall = {};
}

// The Java side's calls reach the host on the thread that made them, also a second native one.
TEST_F(JniActivity, TheHostHearsEachJavaCallOnTheCallingThread) {
    std::vector<std::pair<std::string, std::thread::id>> heard;
    activity_->onCall = [&heard](const std::string& method) {
        heard.emplace_back(method, std::this_thread::get_id());
    };
    AdCall_Jni::showSmallBanner(director_.javaBridge());
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        AdCall_Jni::isFull_PageAdAvailable(director_.javaBridge());
    }).join();
    activity_->onCall = {};
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::string, std::thread::id>>{
                  {"bannerEnabled", std::this_thread::get_id()}, {"isInterstitialAvailable", worker}}));
    activity_->takeCalls();
    takeLog();
}

// HotSpot cannot run a second JVM in a process; asking for one is an error, not a crash.
TEST_F(JniActivity, ASecondJvmIsRefusedWithAReason) {
    std::string error;
    eng::jni::JvmOptions options;
    options.classPath = ACTIVITY_JAR;
    EXPECT_EQ(eng::jni::EmbeddedJvm::start(std::move(options), &error), nullptr);
    EXPECT_EQ(error, "a JVM has already been started in this process");
    AdCall_Jni::showSmallBanner(director_.javaBridge());  // the running one is untouched
    EXPECT_EQ(activity_->takeCalls(), Strings{"bannerEnabled"});
}

// Only one host at a time hears the Java side; a host that has gone is not called, its successor is.
TEST_F(JniActivity, TheHostLinkGoesWithItsActivity) {
    auto second = std::make_unique<JvmActivity>(testJvm());
    EXPECT_FALSE(second->hostLinked());
    Strings firstHeard, secondHeard;
    activity_->onCall = [&](const std::string& m) { firstHeard.push_back(m); };
    second->onCall = [&](const std::string& m) { secondHeard.push_back(m); };
    AdCall_Jni::showSmallBanner(director_.javaBridge());

    director_.setJavaBridge(second->bridge());
    activity_.reset();
    AdCall_Jni::showSmallBanner(director_.javaBridge());  // runs in Java; no host is linked to hear it
    auto third = std::make_unique<JvmActivity>(testJvm());
    EXPECT_TRUE(third->hostLinked());
    Strings thirdHeard;
    third->onCall = [&](const std::string& m) { thirdHeard.push_back(m); };
    director_.setJavaBridge(third->bridge());
    AdCall_Jni::showChartBoostRewardVideo(director_.javaBridge());
    director_.setJavaBridge(second->bridge());
    AdCall_Jni::showAppLovinInterstitial(
        director_.javaBridge());  // through the second bridge, heard by the linked host
    takeLog();

    EXPECT_EQ(firstHeard, Strings{"bannerEnabled"});
    EXPECT_TRUE(secondHeard.empty());
    EXPECT_EQ(thirdHeard, (Strings{"showChartBoostRewardVideo", "showAppLovinInterstitial"}));
    EXPECT_EQ(third->takeCalls(), (Strings{"bannerEnabled", "bannerEnabled", "showChartBoostRewardVideo",
                                           "showAppLovinInterstitial"}));
    third->onCall = {};
}

}  // namespace
