package com.framework.ads;

import flippath.testing.Script;

/** The video network. */
public class Vungle {
    public static void initVungle() { Script.call("initVungle"); }
    public static boolean isVungleReady() { return Script.bool("isVungleReady"); }
    public static void playVungleVideo() { Script.call("playVungleVideo"); }
}
