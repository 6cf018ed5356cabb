// The native side of the link to the host activity: each function calls one static method of the
// activity class through the Java bridge it is given (its screen's director's). A method the
// activity lacks, or no bridge at all, is skipped.
#pragma once

#include "engine/java_bridge.h"

class AdCall_Jni {
public:
    // The activity class the bridge looks the methods up on.
    static constexpr const char* kActivityClass = "com/footclinic/game/AppActivity";

    static bool isFull_PageAdAvailable(eng::JavaBridge* bridge);
    static void showFullScreenAd(eng::JavaBridge* bridge);
    static void showSmallBanner(eng::JavaBridge* bridge);
    static void showChartboostSmallInterstitial(eng::JavaBridge* bridge);
    static void showChartBoostRewardVideo(eng::JavaBridge* bridge);
    static void showAppLovinInterstitial(eng::JavaBridge* bridge);
    static void BackButtonClicked(eng::JavaBridge* bridge);

    AdCall_Jni() = delete;
};
