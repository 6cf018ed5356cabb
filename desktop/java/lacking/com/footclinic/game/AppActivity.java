package com.footclinic.game;

import java.util.ArrayList;
import java.util.List;

/**
 * An activity built without some of the methods the game calls: no isInterstitialAvailable, no
 * showInterstitial, no BackButtonClicked; bannerEnabled with another signature and
 * showChartboostInterstitial not static, so that neither matches what the game looks up.
 */
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();

    private AppActivity() {}

    public static boolean bannerEnabled() {
        ran("bannerEnabled");
        return true;
    }

    public void showChartboostInterstitial() {
        ran("showChartboostInterstitial");
    }

    public static void showChartBoostRewardVideo() {
        ran("showChartBoostRewardVideo");
    }

    public static void showAppLovinInterstitial() {
        ran("showAppLovinInterstitial");
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    private static synchronized void ran(String method) {
        calls.add(method);
    }
}
