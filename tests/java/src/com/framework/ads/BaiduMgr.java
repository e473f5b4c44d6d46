package com.framework.ads;

import flippath.testing.Script;

/** One ad network. */
public class BaiduMgr {
    public static void init() { Script.call("BaiduMgr.init"); }
    public static boolean isInterstitialReady() { return Script.bool("BaiduMgr.isInterstitialReady"); }
    public static void showInterstitial() { Script.call("BaiduMgr.showInterstitial"); }
    public static void showBanner(int position) { Script.call("BaiduMgr.showBanner", position); }
    public static void hiddenBanner() { Script.call("BaiduMgr.hiddenBanner"); }
}
