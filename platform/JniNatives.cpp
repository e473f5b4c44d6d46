// The natives the app's Java part calls, under their JNI names. They only
// convert arguments; NativeCalls does the work. Nothing may throw into Java.
#include <jni.h>

#include "engine/core/Log.h"
#include "platform/JniBackend.h"
#include "platform/JniUtils.h"
#include "platform/NativeCalls.h"

namespace {

// Runs body and stops C++ exceptions at the JNI boundary, since unwinding into Java frames is
// undefined. After a failure it returns a value-initialized result: null for a jstring, nothing
// for void. The return type is taken from body, so one template serves both kinds.
template <typename F>
auto guarded(const char* name, F&& body) -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        engine::logError("native %s failed", name);
        return decltype(body())();
    }
}

jstring answer(JNIEnv* env, const std::string& text) { return JniUtils::newString(env, text); }

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // The version is returned even when onLoad throws, so the library still loads and the failure
    // shows up only in the log.
    guarded("JNI_OnLoad", [vm] { platform::JniBackend::onLoad(vm); });
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tavix_platform_AppPlatform_nativeLoadConfig(JNIEnv*, jclass) {
    guarded("nativeLoadConfig", [] { NativeCalls::loadConfig(); });
}

JNIEXPORT jstring JNICALL Java_com_tavix_platform_AppPlatform_nativeGetWritablePath(JNIEnv* env, jclass) {
    // The path is built and converted inside the guard, so a throw in either step reaches Java as
    // null.
    return guarded("nativeGetWritablePath", [env] { return answer(env, NativeCalls::writablePath()); });
}

JNIEXPORT jstring JNICALL Java_com_tavix_platform_AppPlatform_nativeGetfullPathForFilename(JNIEnv* env, jclass,
                                                                                         jstring name) {
    return guarded("nativeGetfullPathForFilename", [env, name] {
        // A null name is looked up as an empty string, because toStdString maps null to "".
        return answer(env, NativeCalls::fullPathForFilename(JniUtils::toStdString(env, name)));
    });
}

JNIEXPORT void JNICALL Java_com_tavix_platform_AppPlatform_nativeShareSuccessNotification(JNIEnv*, jclass) {
    guarded("nativeShareSuccessNotification", [] { NativeCalls::shareSuccessNotification(); });
}

JNIEXPORT void JNICALL Java_com_tavix_platform_AppPlatform_nativeExitGame(JNIEnv*, jclass) {
    guarded("nativeExitGame", [] { NativeCalls::exitGame(); });
}

// Does nothing, but the symbol has to exist: Java throws UnsatisfiedLinkError when it calls a
// native method that has no implementation.
JNIEXPORT void JNICALL Java_com_tavix_baiduad_BaiduAD_nativeOnADClosed(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_tavix_gdt_GDT_nativeOnADClosed(JNIEnv*, jclass) {}

JNIEXPORT void JNICALL Java_com_tavix_download_DownloadManger_nativeUpdateProgress(JNIEnv* env, jclass, jint percent,
                                                                                  jint state, jstring package) {
    // The package text is copied into a std::string before this native returns. The jstring is a
    // local reference of this thread and call, so it could not be handed on to the engine thread.
    // Capturing env is fine because the lambda runs at once, on this thread.
    guarded("nativeUpdateProgress", [=] { NativeCalls::updateProgress(percent, state, JniUtils::toStdString(env, package)); });
}

JNIEXPORT void JNICALL Java_com_framework_common_AdsMgr_nativeVideoCompleted(JNIEnv*, jclass, jboolean completed) {
    // A jboolean is an 8-bit number, so it is compared with JNI_FALSE to get a proper bool.
    guarded("nativeVideoCompleted", [completed] { NativeCalls::videoCompleted(completed != JNI_FALSE); });
}

JNIEXPORT void JNICALL Java_com_framework_common_AdsMgr_nativeOnADClosed(JNIEnv*, jclass) {}

}  // extern "C"
