// The stand-in activity: lookups by class, name and signature, calls through the record, and no
// class reference left behind.
#include "engine/java_bridge.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kActivity = "org/footclinic/app/MainActivity";

class JavaBridgeTest : public ::testing::Test {
protected:
    JavaBridgeTest() : activity_(kActivity) {
        // Handlers return a bool whatever the signature says; for a "()V" method
        // callStaticVoidMethod has no result to pass on, so the false is without effect.
        activity_.define("showInterstitial", "()V", [this] {
            ++shown_;
            return false;
        });
        activity_.define("isInterstitialAvailable", "()Z", [this] { return available_; });
    }

    eng::StandInActivity activity_;
    eng::JavaBridge& bridge_ = activity_;  // the game only sees the interface
    int shown_ = 0;
    bool available_ = true;
};

// A successful lookup fills the record and takes one class reference, which the caller owns.
// Calling the method does not use it up; only deleteLocalRef brings the count back to 0.
TEST_F(JavaBridgeTest, FoundMethodIsCalledThroughTheRecord) {
    eng::MethodInfo info;
    ASSERT_TRUE(bridge_.getStaticMethodInfo(info, kActivity, "showInterstitial", "()V"));
    ASSERT_NE(info.env, nullptr);
    EXPECT_EQ(activity_.liveClassRefs(), 1);

    info.env->callStaticVoidMethod(info.classID, info.methodID);
    EXPECT_EQ(shown_, 1);
    info.env->deleteLocalRef(info.classID);
    EXPECT_EQ(activity_.liveClassRefs(), 0);
}

// The handler reads available_ when it is called, so changing the member between two rounds
// changes the answer without a new define.
TEST_F(JavaBridgeTest, BooleanMethodAnswers) {
    for (bool answer : {true, false}) {
        available_ = answer;
        eng::MethodInfo info;
        ASSERT_TRUE(bridge_.getStaticMethodInfo(info, kActivity, "isInterstitialAvailable", "()Z"));
        EXPECT_EQ(info.env->callStaticBooleanMethod(info.classID, info.methodID), answer);
        info.env->deleteLocalRef(info.classID);
    }
    EXPECT_EQ(activity_.liveClassRefs(), 0);
}

// Class, name and signature all have to match: "()Z" in place of "()V" is enough to fail. A failed
// lookup leaves env null and takes no reference, so the caller must not call or delete anything
// through that record.
TEST_F(JavaBridgeTest, FailedLookupsLeaveNothingToFree) {
    struct Case {
        const char* name;
        const char* className;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"wrong signature", kActivity, "showInterstitial", "()Z"},
        {"missing method", kActivity, "BackButtonClicked", "()V"},
        {"wrong class", "org/other/Activity", "showInterstitial", "()V"},
        {"empty names", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::MethodInfo info;
        EXPECT_FALSE(bridge_.getStaticMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(activity_.liveClassRefs(), 0);
    }
    EXPECT_EQ(shown_, 0);
}

// Removal works by name and affects later lookups at once. The reference taken earlier still
// counts as live and has to be released by its holder, even though its method id no longer leads
// anywhere.
TEST_F(JavaBridgeTest, RemovedMethodModelsAnActivityThatLacksIt) {
    eng::MethodInfo before;
    ASSERT_TRUE(bridge_.getStaticMethodInfo(before, kActivity, "showInterstitial", "()V"));

    activity_.remove("showInterstitial");
    eng::MethodInfo after;
    EXPECT_FALSE(bridge_.getStaticMethodInfo(after, kActivity, "showInterstitial", "()V"));

    // An id handed out before the removal now reaches nothing.
    before.env->callStaticVoidMethod(before.classID, before.methodID);
    EXPECT_EQ(shown_, 0);
    before.env->deleteLocalRef(before.classID);
    EXPECT_EQ(activity_.liveClassRefs(), 0);
}

TEST_F(JavaBridgeTest, UnknownIdsAndReleasedReferencesDoNothing) {
    eng::MethodInfo info;
    ASSERT_TRUE(bridge_.getStaticMethodInfo(info, kActivity, "isInterstitialAvailable", "()Z"));
    // available_ is true, so this false can only come from the unknown id and not from the
    // handler.
    EXPECT_FALSE(activity_.callStaticBooleanMethod(info.classID, 999));
    activity_.callStaticVoidMethod(info.classID, 999);
    EXPECT_EQ(shown_, 0);

    activity_.deleteLocalRef(info.classID);
    EXPECT_FALSE(activity_.callStaticBooleanMethod(info.classID, info.methodID))
        << "reference already released";
    // The count must stay at 0 here: neither a repeated delete nor a reference that was never
    // handed out may push it below zero.
    activity_.deleteLocalRef(info.classID);  // a second delete is harmless
    activity_.deleteLocalRef(12345);
    EXPECT_EQ(activity_.liveClassRefs(), 0);
}

// References are counted per lookup, even for the same class, so two lookups need two deletes.
// Releasing the first leaves the second usable, as the call through b shows.
TEST_F(JavaBridgeTest, EachLookupHandsOutItsOwnReference) {
    eng::MethodInfo a, b;
    ASSERT_TRUE(bridge_.getStaticMethodInfo(a, kActivity, "showInterstitial", "()V"));
    ASSERT_TRUE(bridge_.getStaticMethodInfo(b, kActivity, "showInterstitial", "()V"));
    EXPECT_NE(a.classID, b.classID);
    EXPECT_EQ(a.methodID, b.methodID) << "a method keeps its id";
    EXPECT_EQ(activity_.liveClassRefs(), 2);
    activity_.deleteLocalRef(a.classID);
    EXPECT_EQ(activity_.liveClassRefs(), 1);
    b.env->callStaticVoidMethod(b.classID, b.methodID);
    EXPECT_EQ(shown_, 1);
    activity_.deleteLocalRef(b.classID);
    EXPECT_EQ(activity_.liveClassRefs(), 0);
}

// The same name and signature are defined twice. A result of 10 means that only the new handler
// ran; the old one alone would give 1 and both together 11.
TEST_F(JavaBridgeTest, RedefinedMethodReplacesTheOldOne) {
    activity_.define("showInterstitial", "()V", [this] {
        shown_ += 10;
        return false;
    });
    eng::MethodInfo info;
    ASSERT_TRUE(bridge_.getStaticMethodInfo(info, kActivity, "showInterstitial", "()V"));
    info.env->callStaticVoidMethod(info.classID, info.methodID);
    info.env->deleteLocalRef(info.classID);
    EXPECT_EQ(shown_, 10);
}

}  // namespace
