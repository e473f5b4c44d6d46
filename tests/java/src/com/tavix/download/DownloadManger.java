package com.tavix.download;

import flippath.testing.Script;

/** The APK download manager. */
public class DownloadManger {
    public static void downloadTavixGameApk(String url, String pkg, boolean flag) {
        Script.call("downloadTavixGameApk", url, pkg, flag);
    }
    public static void downloadApk(String url, int versionCode) { Script.call("downloadApk", url, versionCode); }
    public static void installApk(String name) { Script.call("installApk", name); }

    public static native void nativeUpdateProgress(int percent, int state, String pkg);
}
