package com.framework.ads;

import flippath.testing.Script;

/** One ad network. */
public class GDTMgr {
    public static void init() { Script.call("GDTMgr.init"); }
    public static boolean isInterstitialReady() { return Script.bool("GDTMgr.isInterstitialReady"); }
    public static void showInterstitial() { Script.call("GDTMgr.showInterstitial"); }
    public static void showBanner(int position) { Script.call("GDTMgr.showBanner", position); }
    public static void hiddenBanner() { Script.call("GDTMgr.hiddenBanner"); }
}
