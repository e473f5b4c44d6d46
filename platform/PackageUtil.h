#pragma once

#include <string>

// The Java package utility: installed apps, downloaded APKs, opening apps.
class PackageUtil {
public:
    static bool installed(const char* package);
    // Asks about the file name + ".apk".
    static bool isExistApk(const std::string& name);
    static void openApp(const std::string& package);
    static void clearupDownloadCache(const std::string& package);
    static std::string getGamePackageName();
    static std::string version();
    static std::string packageName();
    static int versionCode();
};
