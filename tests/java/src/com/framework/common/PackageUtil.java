package com.framework.common;

import flippath.testing.Script;

/** The package utility. */
public class PackageUtil {
    public static boolean installed(String pkg) { return Script.bool("installed", pkg); }
    public static boolean isExistApk(String name) { return Script.bool("isExistApk", name); }
    public static void openThirdApp(String pkg) { Script.call("openThirdApp", pkg); }
    public static void clearupDownloadCache(String pkg) { Script.call("clearupDownloadCache", pkg); }
    public static String getGamePackageName() { return Script.string("getGamePackageName"); }
    public static String versionName() { return Script.string("pkgVersionName"); }
    public static String packageName() { return Script.string("pkgPackageName"); }
    public static int versionCode() { return Script.integer("pkgVersionCode", 0); }
}
