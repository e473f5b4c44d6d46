package com.framework.ads;

import flippath.testing.Script;

/** One ad network. */
public class QH360Mgr {
    public static void init() { Script.call("QH360Mgr.init"); }
    public static boolean isInterstitialReady() { return Script.bool("QH360Mgr.isInterstitialReady"); }
    public static void showInterstitial() { Script.call("QH360Mgr.showInterstitial"); }
    public static void showBanner(int position) { Script.call("QH360Mgr.showBanner", position); }
    public static void hiddenBanner() { Script.call("QH360Mgr.hiddenBanner"); }
}
