// The native side of the link to the host activity: each function calls one static method of the
// activity class through the engine's Java bridge. A method the activity lacks is skipped.
#pragma once

class AdCall_Jni {
public:
    // The activity class the bridge looks the methods up on.
    static constexpr const char* kActivityClass = "com/footclinic/game/AppActivity";

    static bool isFull_PageAdAvailable();
    static void showFullScreenAd();
    static void showSmallBanner();
    static void showChartboostSmallInterstitial();
    static void showChartBoostRewardVideo();
    static void showAppLovinInterstitial();
    static void BackButtonClicked();

    AdCall_Jni() = delete;
};
