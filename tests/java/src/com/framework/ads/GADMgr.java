package com.framework.ads;

import flippath.testing.Script;

/** One ad network. */
public class GADMgr {
    public static void init() { Script.call("GADMgr.init"); }
    public static boolean isInterstitialReady() { return Script.bool("GADMgr.isInterstitialReady"); }
    public static void showInterstitial() { Script.call("GADMgr.showInterstitial"); }
    public static void showBanner(int position) { Script.call("GADMgr.showBanner", position); }
    public static void hiddenBanner() { Script.call("GADMgr.hiddenBanner"); }
}
