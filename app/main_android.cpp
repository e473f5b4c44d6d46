// The library's entry on Android: the engine's glue calls this hook with the JNI
// environment when the app loads the library. Built only for Android.
#include <android/log.h>
#include <jni.h>

#include "app/GameApplication.h"

extern "C" void engine_android_app_init(JNIEnv* env) {
    (void)env;
    __android_log_print(ANDROID_LOG_DEBUG, "main", "engine_android_app_init");
    // Lives as long as the process; the engine reaches it through Application::getInstance.
    new GameApplication();
}
