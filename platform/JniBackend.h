#pragma once

#include <jni.h>

#include "platform/JavaBridge.h"

namespace platform {

// Carries Java calls out through JNI, on whatever thread asks: a thread the VM
// does not know is attached on its first call and detached when it ends.
class JniBackend : public JavaBackend {
public:
    explicit JniBackend(JavaVM* vm);
    ~JniBackend() override;

    // When the library is loaded: keeps the VM and the app's class loader (found
    // through the platform class on the loading thread), then becomes the backend.
    static void onLoad(JavaVM* vm);

    // This thread's JNIEnv, attaching the thread when needed; null when that fails.
    JNIEnv* env() const;

    std::optional<JavaValue> callStatic(const JavaMethod& method, const JavaArgs& args) override;
    std::optional<JavaValue> callInstance(const JavaObject& target, const JavaMethod& method,
                                          const JavaArgs& args) override;

    // Looks classes up through the class loader of this class from now on, so
    // threads started from native code find the app's classes too.
    void useClassLoaderOf(JNIEnv* env, const char* classPath);

private:
    jclass findClass(JNIEnv* env, const char* classPath) const;
    // Looks the method up (static when target is null) and calls it, in a local frame of its own.
    std::optional<JavaValue> call(jobject target, const JavaMethod& method, const JavaArgs& args);
    std::optional<JavaValue> invoke(JNIEnv* env, jclass type, jobject target, jmethodID id, const JavaMethod& method,
                                    const JavaArgs& args) const;

    JavaVM* _vm;
    jobject _classLoader = nullptr;  // a global reference
    jmethodID _loadClass = nullptr;
};

}  // namespace platform
