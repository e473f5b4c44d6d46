/*
 * Calls Java methods through JNI and turns their results into C++ values. Static and instance
 * calls meet in call, which gets the thread's JNIEnv, opens a local frame and looks up the class
 * and method id; invoke then converts the arguments and makes the call. A failure at any of these
 * steps gives nullopt. Local references die with the frame, so an object result is wrapped in a
 * JniObject holding a global one. onLoad sets the class loader before it publishes the backend to
 * JavaBridge.
 */
#include "platform/JniBackend.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/JavaMethods.h"
#include "platform/JniUtils.h"

namespace platform {
namespace {

// Detaches a thread this backend attached, when the thread ends.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher detacher;

// GetEnv only reports the thread's state and attaches nothing. JNI_EDETACHED is the one failure
// that attaching can cure; another, such as an unsupported JNI version, gives null.
JNIEnv* currentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, other JDKs as void**, hence the two
    // spellings.
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    // Set only after an attach made here. Threads the VM already knew keep a null vm, so their
    // exit does not detach them.
    detacher.vm = vm;
    return env;
}

// A Java object kept by a global reference.
class JniObject : public JavaObject {
public:
    JniObject(JavaVM* vm, jobject ref) : _vm(vm), _ref(ref) {}
    ~JniObject() override {
        // The last owner may let go on any thread, so the JNIEnv is fetched here and not stored: a
        // JNIEnv is valid only on its own thread.
        if (JNIEnv* env = currentEnv(_vm)) env->DeleteGlobalRef(_ref);
    }
    jobject ref() const { return _ref; }

private:
    JavaVM* _vm;
    jobject _ref;
};

// Names a method for the log: class path "a/B" and name "run" give "a/B.run".
std::string where(const JavaMethod& method) { return std::string(method.classPath) + "." + method.name; }

}  // namespace

JniBackend::JniBackend(JavaVM* vm) : _vm(vm) {}

JniBackend::~JniBackend() {
    if (_classLoader)
        if (JNIEnv* env = currentEnv(_vm)) env->DeleteGlobalRef(_classLoader);
}

void JniBackend::onLoad(JavaVM* vm) {
    auto backend = std::make_shared<JniBackend>(vm);
    // Must run on the loading thread, where FindClass sees the app's classes. On a natively
    // started thread it would search only the system loader. If this fails, the backend is still
    // installed and findClass falls back to FindClass.
    if (JNIEnv* env = backend->env()) backend->useClassLoaderOf(env, java::kAppPlatform);
    JavaBridge::setBackend(backend);
}

JNIEnv* JniBackend::env() const { return currentEnv(_vm); }

void JniBackend::useClassLoaderOf(JNIEnv* env, const char* classPath) {
    JniLocalFrame frame(env);
    if (!frame.ok()) return;
    jclass type = env->FindClass(classPath);
    // The exception check comes first in these conditions so that it runs even when the result is
    // null; a pending exception would make the next JNI call illegal.
    if (JniUtils::clearException(env, classPath) || !type) return;
    jclass classClass = env->GetObjectClass(type);
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (JniUtils::clearException(env, "Class.getClassLoader") || !getClassLoader) return;
    jobject loader = env->CallObjectMethod(type, getClassLoader);
    if (JniUtils::clearException(env, "Class.getClassLoader") || !loader) return;
    jclass loaderClass = env->GetObjectClass(loader);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (JniUtils::clearException(env, "ClassLoader.loadClass") || !loadClass) return;
    if (_classLoader) env->DeleteGlobalRef(_classLoader);
    // The frame frees the local loader reference on return, so a global one is kept. It also keeps
    // the loader's class loaded, which _loadClass needs to stay valid. An earlier loader is
    // released only once the new lookup has succeeded, so a failed call leaves the old pair in
    // use.
    _classLoader = env->NewGlobalRef(loader);
    _loadClass = loadClass;
}

jclass JniBackend::findClass(JNIEnv* env, const char* classPath) const {
    if (!_classLoader) {
        jclass type = env->FindClass(classPath);
        return JniUtils::clearException(env, classPath) ? nullptr : type;
    }
    // FindClass takes slashes but ClassLoader.loadClass takes dots: "java/util/HashMap" becomes
    // "java.util.HashMap".
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = JniUtils::newString(env, dotted);
    if (!name) return nullptr;
    auto type = static_cast<jclass>(env->CallObjectMethod(_classLoader, _loadClass, name));
    // Deleting a local reference is allowed while an exception is pending, so this can come before
    // the check.
    env->DeleteLocalRef(name);
    return JniUtils::clearException(env, classPath) ? nullptr : type;
}

std::optional<JavaValue> JniBackend::callStatic(const JavaMethod& method, const JavaArgs& args) {
    return call(nullptr, method, args);
}

std::optional<JavaValue> JniBackend::callInstance(const JavaObject& target, const JavaMethod& method,
                                                  const JavaArgs& args) {
    // Only a JniObject carries a jobject; a JavaObject of another kind gives nullopt without
    // touching JNI.
    auto* object = dynamic_cast<const JniObject*>(&target);
    if (!object) return std::nullopt;
    return call(object->ref(), method, args);
}

std::optional<JavaValue> JniBackend::call(jobject target, const JavaMethod& method, const JavaArgs& args) {
    JNIEnv* env = this->env();
    if (!env) return std::nullopt;
    JniLocalFrame frame(env);
    if (!frame.ok()) return std::nullopt;
    jclass type = findClass(env, method.classPath);
    if (!type) return std::nullopt;
    // Instance and static ids come from different lookups and must be used with the matching call
    // family, so target decides here and again in invoke.
    jmethodID id = target ? env->GetMethodID(type, method.name, method.signature)
                          : env->GetStaticMethodID(type, method.name, method.signature);
    if (JniUtils::clearException(env, where(method).c_str()) || !id) return std::nullopt;
    return invoke(env, type, target, id, method, args);
}

std::optional<JavaValue> JniBackend::invoke(JNIEnv* env, jclass type, jobject target, jmethodID id,
                                            const JavaMethod& method, const JavaArgs& args) const {
    std::string name = where(method);
    // Must come before the call: JNI reads each jvalue by the signature, not by what was stored,
    // so a wrong type or count would read a wrong union member or run past the array.
    if (!javaArgsMatch(method.signature, args)) {
        engine::logError("java %s called with arguments that do not fit %s", name.c_str(), method.signature);
        return std::nullopt;
    }
    // Every reference made here belongs to the caller's local frame.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const JavaArg& arg = args[i];
        if (auto* b = std::get_if<bool>(&arg)) {
            values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        } else if (auto* n = std::get_if<int>(&arg)) {
            values[i].i = *n;
        } else if (auto* s = std::get_if<std::string>(&arg)) {
            // A failed conversion gives up before Java is called, so the method never sees a null
            // in place of a string or map.
            if (!(values[i].l = JniUtils::newString(env, *s))) return std::nullopt;
        } else if (auto* d = std::get_if<JavaDictionary>(&arg)) {
            if (!(values[i].l = JniUtils::hashMapFromCCDictionary(env, d))) return std::nullopt;
        }
    }
    const jvalue* a = values.data();
    JavaValue result;
    switch (javaReturnKind(method.signature)) {
        case 'V':
            target ? env->CallVoidMethodA(target, id, a) : env->CallStaticVoidMethodA(type, id, a);
            break;
        case 'Z': {
            jboolean answer = target ? env->CallBooleanMethodA(target, id, a) : env->CallStaticBooleanMethodA(type, id, a);
            result = answer != JNI_FALSE;
            break;
        }
        case 'I':
            result = int(target ? env->CallIntMethodA(target, id, a) : env->CallStaticIntMethodA(type, id, a));
            break;
        case 'S':
        case 'L': {
            jobject answer = target ? env->CallObjectMethodA(target, id, a) : env->CallStaticObjectMethodA(type, id, a);
            // Checked before answer is used, because converting it or making a global reference
            // needs further JNI calls.
            if (JniUtils::clearException(env, name.c_str())) return std::nullopt;
            if (javaReturnKind(method.signature) == 'S') {
                result = JniUtils::toStdString(env, static_cast<jstring>(answer));
            } else if (answer) {
                // Taken while the frame still holds answer; the JniObject owns the global
                // reference and deletes it. A null answer skips this and leaves result at its
                // default, which differs from the nullopt of a failed call.
                result = JavaObjectPtr(std::make_shared<JniObject>(_vm, env->NewGlobalRef(answer)));
            }
            break;
        }
        default:
            engine::logError("java %s: unsupported signature %s", name.c_str(), method.signature);
            return std::nullopt;
    }
    // Covers the void, boolean and int kinds, whose result means nothing if Java threw.
    if (JniUtils::clearException(env, name.c_str())) return std::nullopt;
    return result;
}

}  // namespace platform
