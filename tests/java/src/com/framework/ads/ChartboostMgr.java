package com.framework.ads;

import flippath.testing.Script;

/** The interstitial network. */
public class ChartboostMgr {
    public static void showInterstitial(boolean flag) { Script.call("ChartboostMgr.showInterstitial", flag); }
}
