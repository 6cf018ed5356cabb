// The bridge to the activity: each function's log lines, method and signature, the class reference
// released after every call, and a lookup that fails skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "platform/AdCall_Jni.h"

namespace {

struct Rig {
    eng::Director director;
    eng::StandInActivity activity{AdCall_Jni::kActivityClass};
    std::vector<std::string> log;
    std::vector<std::string> ran;

    Rig() {
        director.setJavaBridge(&activity);
        eng::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The sink holds a pointer to this Rig, so it is cleared before the log it writes to is
    // destroyed.
    ~Rig() { eng::setLogSink({}); }
    void define(const std::string& name, const std::string& sig, bool answer = false) {
        // The name and answer are captured by copy, since the callback runs long after define has
        // returned.
        activity.define(name, sig, [this, name, answer] {
            ran.push_back(name);
            return answer;
        });
    }
};

struct Row {
    void (*fn)(eng::JavaBridge*);
    const char* method;
    const char* logLine;  // null: none
};

// Log lines are compared exactly, so the spaces around the applovin text count.
const Row kVoidRows[] = {
    {&AdCall_Jni::showFullScreenAd, "showInterstitial", "show admob interstitial"},
    {&AdCall_Jni::showSmallBanner, "bannerEnabled", nullptr},
    {&AdCall_Jni::showChartboostSmallInterstitial, "showChartboostInterstitial", nullptr},
    {&AdCall_Jni::showChartBoostRewardVideo, "showChartBoostRewardVideo", nullptr},
    {&AdCall_Jni::showAppLovinInterstitial, "showAppLovinInterstitial", " show applovin interstitial "},
    {&AdCall_Jni::BackButtonClicked, "BackButtonClicked", nullptr},
};

// Null gives an empty list, so a row without a log line also demands that nothing was logged.
std::vector<std::string> lines(const char* line) {
    return line ? std::vector<std::string>{line} : std::vector<std::string>{};
}

TEST(AdCallJni, EachVoidFunctionCallsItsMethodAndReleasesTheClass) {
    for (const Row& r : kVoidRows) {
        SCOPED_TRACE(r.method);
        Rig rig;
        rig.define(r.method, "()V");
        r.fn(rig.director.javaBridge());
        EXPECT_EQ(rig.ran, std::vector<std::string>{r.method});
        EXPECT_EQ(rig.log, lines(r.logLine));
        EXPECT_EQ(rig.activity.liveClassRefs(), 0);
    }
}

TEST(AdCallJni, MissingMethodWrongSignatureOrWrongClassIsSkipped) {
    for (const Row& r : kVoidRows) {
        SCOPED_TRACE(r.method);
        {
            Rig rig;  // lacks it
            r.fn(rig.director.javaBridge());
            EXPECT_TRUE(rig.ran.empty());
            // The line is expected even though the lookup fails, so it must not depend on finding
            // the method.
            EXPECT_EQ(rig.log, lines(r.logLine));
        }
        {
            Rig rig;
            rig.define(r.method, "()Z");  // same name, other signature
            r.fn(rig.director.javaBridge());
            EXPECT_TRUE(rig.ran.empty());
        }
        {
            Rig rig;
            eng::StandInActivity other("com/other/Activity");
            // Name and signature both match here, so only the class name can keep the method from
            // running.
            other.define(r.method, "()V", [&rig] {
                rig.ran.push_back("other");
                return false;
            });
            rig.director.setJavaBridge(&other);
            r.fn(rig.director.javaBridge());
            EXPECT_TRUE(rig.ran.empty());
        }
    }
}

TEST(AdCallJni, NoBridgeBehavesLikeAMissingMethod) {
    Rig rig;
    rig.director.setJavaBridge(nullptr);
    for (const Row& r : kVoidRows) r.fn(rig.director.javaBridge());
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(rig.director.javaBridge()));
    // One Rig serves all calls, so the lines pile up in table order, followed by the two from the
    // availability query.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"show admob interstitial", " show applovin interstitial ",
                                                 " Befor ..... AdCall-jni Method Called on .....",
                                                 "Static Method Not Available in Java Class.. Plz Define "}));
}

TEST(AdCallJni, FullPageAvailabilityLogsWhatItFinds) {
    const struct {
        bool defined;
        bool answer;
        std::vector<std::string> log;
    } cases[] = {
        {true,
         true,
         {" Befor ..... AdCall-jni Method Called on .....", "AdCall-jni Method Called on .....",
          " Full Page is Loaded "}},
        {true,
         false,
         {" Befor ..... AdCall-jni Method Called on .....", "AdCall-jni Method Called on ....."}},
        {false,
         false,
         {" Befor ..... AdCall-jni Method Called on .....",
          "Static Method Not Available in Java Class.. Plz Define "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.defined) + "/" + std::to_string(c.answer));
        Rig rig;
        if (c.defined)
            rig.define("isInterstitialAvailable", "()Z", c.answer);
        // With the method undefined the case's answer is false, so a failed lookup must read as no
        // ad.
        EXPECT_EQ(AdCall_Jni::isFull_PageAdAvailable(rig.director.javaBridge()), c.answer);
        EXPECT_EQ(rig.log, c.log);
        EXPECT_EQ(rig.ran.size(), c.defined ? 1u : 0u);
        EXPECT_EQ(rig.activity.liveClassRefs(), 0);
    }
}

}  // namespace
