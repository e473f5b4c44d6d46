package com.framework.ads;

import flippath.testing.Script;

/** One ad network. */
public class OppoMgr {
    public static void init() { Script.call("OppoMgr.init"); }
    public static boolean isInterstitialReady() { return Script.bool("OppoMgr.isInterstitialReady"); }
    public static void showInterstitial() { Script.call("OppoMgr.showInterstitial"); }
    public static void showBanner(int position) { Script.call("OppoMgr.showBanner", position); }
    public static void hiddenBanner() { Script.call("OppoMgr.hiddenBanner"); }
}
