package com.framework.ads;

import flippath.testing.Script;

/** Another video network. */
public class UnityAdsMgr {
    public static void initUnity() { Script.call("initUnity"); }
    public static boolean isCanShowUnity() { return Script.bool("isCanShowUnity"); }
    public static void showUnity(boolean flag) { Script.call("showUnity", flag); }
}
