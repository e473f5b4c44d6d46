/*
 * Forwards package questions and commands to Java through JavaBridge. Names for APK lookup,
 * opening and cache clearing must first pass checkPackageName; a rejected name ends the call
 * before Java is reached, and isExistApk then answers false.
 */
#include "platform/PackageUtil.h"

#include "engine/core/Log.h"
#include "platform/JavaMethods.h"
#include "platform/RemoteValues.h"

using platform::JavaBridge;
namespace java = platform::java;

bool PackageUtil::installed(const char* package) {
    // A std::string cannot be built from a null pointer, so null is sent as an empty name.
    return JavaBridge::callBool(java::package::installed, {std::string(package ? package : "")});
}

bool PackageUtil::isExistApk(const std::string& name) {
    // The name becomes a file name on the Java side.
    if (!platform::checkPackageName(name, "APK lookup")) return false;
    // The name is checked before the suffix is added: "game" is looked up as "game.apk".
    return JavaBridge::callBool(java::package::isExistApk, {name + ".apk"});
}

void PackageUtil::openApp(const std::string& package) {
    if (!platform::checkPackageName(package, "open")) return;
    JavaBridge::callVoid(java::package::openThirdApp, {package});
}

void PackageUtil::clearupDownloadCache(const std::string& package) {
    // Checked first because the Java side clears files on the strength of this name.
    if (!platform::checkPackageName(package, "cache clearing")) return;
    JavaBridge::callVoid(java::package::clearupDownloadCache, {package});
}

std::string PackageUtil::getGamePackageName() {
    std::string name = JavaBridge::callString(java::package::getGamePackageName);
    engine::logDebug(" -----------------------stdStr:%s", name.c_str());
    return name;
}

std::string PackageUtil::version() { return JavaBridge::callString(java::package::versionName); }
std::string PackageUtil::packageName() { return JavaBridge::callString(java::package::packageName); }
int PackageUtil::versionCode() { return JavaBridge::callInt(java::package::versionCode, {}, -1); }
