#include "platform/AdCall_Jni.h"

#include "engine/director.h"
#include "engine/java_bridge.h"
#include "engine/log.h"

namespace {

// A host without a bridge behaves like an activity that lacks every method.
bool lookUp(eng::MethodInfo& info, const char* method, const char* signature) {
    eng::Director* director = eng::Director::get();
    eng::JavaBridge* bridge = director ? director->javaBridge() : nullptr;
    if (!bridge)
        return false;
    return bridge->getStaticMethodInfo(info, AdCall_Jni::kActivityClass, method, signature) && info.env;
}

void callVoid(const char* method) {
    eng::MethodInfo info;
    if (!lookUp(info, method, "()V"))
        return;
    info.env->callStaticVoidMethod(info.classID, info.methodID);
    info.env->deleteLocalRef(info.classID);
}

}  // namespace

bool AdCall_Jni::isFull_PageAdAvailable() {
    eng::debug(" Befor ..... AdCall-jni Method Called on .....");
    eng::MethodInfo info;
    if (!lookUp(info, "isInterstitialAvailable", "()Z")) {
        eng::log("Static Method Not Available in Java Class.. Plz Define ");
        return false;
    }
    eng::debug("AdCall-jni Method Called on .....");
    const bool loaded = info.env->callStaticBooleanMethod(info.classID, info.methodID);
    if (loaded)
        eng::debug(" Full Page is Loaded ");
    info.env->deleteLocalRef(info.classID);
    return loaded;
}

void AdCall_Jni::showFullScreenAd() {
    eng::debug("show admob interstitial");
    callVoid("showInterstitial");
}

void AdCall_Jni::showSmallBanner() {
    callVoid("bannerEnabled");
}

void AdCall_Jni::showChartboostSmallInterstitial() {
    callVoid("showChartboostInterstitial");
}

void AdCall_Jni::showChartBoostRewardVideo() {
    callVoid("showChartBoostRewardVideo");
}

void AdCall_Jni::showAppLovinInterstitial() {
    eng::debug(" show applovin interstitial ");
    callVoid("showAppLovinInterstitial");
}

void AdCall_Jni::BackButtonClicked() {
    callVoid("BackButtonClicked");
}
