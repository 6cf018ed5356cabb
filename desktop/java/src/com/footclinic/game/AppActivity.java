package com.footclinic.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The desktop's Java activity: the seven static methods the native game calls for advertisements and
 * the title screen's back key. Each call is recorded by name, in order, for the host and the tests to
 * read. A native host that registers hostCalled below is told of each call, to do what the desktop
 * does for it (show its advertisement placard, leave on the title's back key); without one the calls
 * are only recorded.
 */
public final class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    private static boolean keepCalls = true;
    private static boolean interstitialAvailable;
    private static volatile boolean hostLinked;
    private static String throwIn;

    private AppActivity() {}

    public static boolean isInterstitialAvailable() {
        ran("isInterstitialAvailable");
        return interstitialAvailable;
    }

    public static void showInterstitial() {
        ran("showInterstitial");
    }

    public static void bannerEnabled() {
        ran("bannerEnabled");
    }

    public static void showChartboostInterstitial() {
        ran("showChartboostInterstitial");
    }

    public static void showChartBoostRewardVideo() {
        ran("showChartBoostRewardVideo");
    }

    public static void showAppLovinInterstitial() {
        ran("showAppLovinInterstitial");
    }

    public static void BackButtonClicked() {
        ran("BackButtonClicked");
    }

    // --- for the native host and the tests ---

    /** The names of the methods run since the last call, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** Off for benchmarks, so that millions of calls keep no list. */
    public static synchronized void keepCalls(boolean keep) {
        keepCalls = keep;
    }

    public static synchronized void setInterstitialAvailable(boolean available) {
        interstitialAvailable = available;
    }

    /** The next call of the named method throws after it is recorded. */
    public static synchronized void throwIn(String method) {
        throwIn = method;
    }

    /** Called by a native host once it has registered hostCalled, and again before it goes. */
    public static synchronized void linkHost(boolean linked) {
        hostLinked = linked;
    }

    private static void ran(String method) {
        boolean fail;
        synchronized (AppActivity.class) {
            if (keepCalls) {
                calls.add(method);
            }
            fail = method.equals(throwIn);
            if (fail) {
                throwIn = null;
            }
        }
        if (hostLinked) {
            hostCalled(method);
        }
        if (fail) {
            throw new IllegalStateException(method + " failed");
        }
    }

    private static native void hostCalled(String method);
}
