package com.tavix.platform;

import flippath.testing.Script;

/** The platform class, as far as the native tests need it. */
public class AppPlatform {
    private static final AppPlatform instance = new AppPlatform();

    public static void openUrl(String url) { Script.call("openUrl", url); }
    public static boolean isInstallApp(String pkg) { return Script.bool("isInstallApp", pkg); }
    public static boolean openApp(String pkg) { return Script.bool("openApp", pkg); }
    public static void systemShare(String title, String text, String image) { Script.call("systemShare", title, text, image); }
    public static AppPlatform getAppPlatform() {
        Script.call("getAppPlatform");
        return Script.flag("platformIsNull") ? null : instance;
    }
    public void shareToWXWithWebpage(String title, String text, String url, String image) {
        Script.call("shareToWXWithWebpage", title, text, url, image);
    }
    public static int versionCode() { return Script.integer("versionCode", 0); }
    public static String versionName() { return Script.string("versionName"); }
    public static String packageName() { return Script.string("packageName"); }
    public static void copyMgr(String text) { Script.call("copyMgr", text); }
    public static int getUserApiLevel() { return Script.integer("getUserApiLevel", 0); }
    public static void onKeyReleased() { Script.call("onKeyReleased"); }
    public static void moreGame() { Script.call("moreGame"); }
    public static void exitGame() { Script.call("exitGame"); }
    public static void umengEventsLogger(String event, String value) { Script.call("umengEventsLogger", event, value); }

    public static native void nativeLoadConfig();
    public static native String nativeGetWritablePath();
    public static native String nativeGetfullPathForFilename(String name);
    public static native void nativeShareSuccessNotification();
    public static native void nativeExitGame();
}
