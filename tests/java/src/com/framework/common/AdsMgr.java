package com.framework.common;

import flippath.testing.Script;

/** The ad mediator. */
public class AdsMgr {
    public static void showBanner(boolean flag, String key) { Script.call("showBanner", flag, key); }
    public static void hideBanner(String key) { Script.call("hideBanner", key); }
    public static boolean interstitialReady(String key) { return Script.bool("interstitialReady", key); }
    public static void showInterstitial(String key) { Script.call("showInterstitial", key); }
    public static boolean isVideoReady(String key) { return Script.bool("isVideoReady", key); }
    public static void showVideo(String key, boolean reward) { Script.call("showVideo", key, reward); }
    public static void showSplash(String key) { Script.call("showSplash", key); }
    public static boolean isSplashReady(String key) { return Script.bool("isSplashReady", key); }
    public static String getAVOSConfig(String key) { return Script.string("getAVOSConfig", key); }

    public static native void nativeVideoCompleted(boolean completed);
    public static native void nativeOnADClosed();
}
