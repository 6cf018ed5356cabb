/*
 * Turns each request into a static Java call: lookUp() resolves the method by name and signature,
 * the call goes through the environment it fills in, and the class reference is then released. The
 * void requests share callVoid(), while the availability query repeats the steps itself because it
 * needs the returned boolean.
 */
#include "platform/AdCall_Jni.h"

#include "engine/java_bridge.h"
#include "engine/log.h"

namespace {

// A host without a bridge behaves like an activity that lacks every method.
bool lookUp(eng::JavaBridge* bridge, eng::MethodInfo& info, const char* method, const char* signature) {
    if (!bridge)
        return false;
    // Requiring info.env here lets callers use it without testing it again.
    return bridge->getStaticMethodInfo(info, AdCall_Jni::kActivityClass, method, signature) && info.env;
}

void callVoid(eng::JavaBridge* bridge, const char* method) {
    eng::MethodInfo info;
    if (!lookUp(bridge, info, method, "()V"))
        return;
    info.env->callStaticVoidMethod(info.classID, info.methodID);
    // A JNI local reference otherwise lives until native code returns to Java, so repeated calls
    // would pile them up.
    info.env->deleteLocalRef(info.classID);
}

}  // namespace

bool AdCall_Jni::isFull_PageAdAvailable(eng::JavaBridge* bridge) {
    eng::debug(" Befor ..... AdCall-jni Method Called on .....");
    eng::MethodInfo info;
    // "()Z" means no arguments and a boolean result. A missing method gives the same false as an
    // ad that is not ready.
    if (!lookUp(bridge, info, "isInterstitialAvailable", "()Z")) {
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

void AdCall_Jni::showFullScreenAd(eng::JavaBridge* bridge) {
    eng::debug("show admob interstitial");
    callVoid(bridge, "showInterstitial");
}

void AdCall_Jni::showSmallBanner(eng::JavaBridge* bridge) {
    // The string must match the Java method's name, which differs from the native one; a mismatch
    // skips the call without a log line here.
    callVoid(bridge, "bannerEnabled");
}

void AdCall_Jni::showChartboostSmallInterstitial(eng::JavaBridge* bridge) {
    callVoid(bridge, "showChartboostInterstitial");
}

void AdCall_Jni::showChartBoostRewardVideo(eng::JavaBridge* bridge) {
    callVoid(bridge, "showChartBoostRewardVideo");
}

void AdCall_Jni::showAppLovinInterstitial(eng::JavaBridge* bridge) {
    eng::debug(" show applovin interstitial ");
    callVoid(bridge, "showAppLovinInterstitial");
}

void AdCall_Jni::BackButtonClicked(eng::JavaBridge* bridge) {
    callVoid(bridge, "BackButtonClicked");
}
