/*
 * Converts strings and dictionaries between C++ and Java, and manages pending exceptions and local
 * references for code that calls JNI. Text passes through UTF-16 both ways. The conversions report
 * trouble through clearException, which logs it and leaves the thread able to make JNI calls, then
 * return null or "".
 */
#include "platform/JniUtils.h"

#include "engine/core/Log.h"
#include "platform/Utf16.h"

namespace {

// toString() of a throwable, for the log.
std::string describe(JNIEnv* env, jthrowable error) {
    // Needs a thread with no pending exception. Failures are cleared directly here, since
    // clearException would call this function again.
    jclass type = env->GetObjectClass(error);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(type);
    if (env->ExceptionCheck() || !toString) {
        env->ExceptionClear();
        return "?";
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "?";
    }
    std::string result = JniUtils::toStdString(env, text);
    env->DeleteLocalRef(text);
    return result;
}

}  // namespace

bool JniUtils::clearException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // The throwable is fetched first, as clearing drops it, and cleared before describe, which
    // makes JNI calls of its own.
    env->ExceptionClear();
    std::string text = error ? describe(env, error) : "?";
    if (error) env->DeleteLocalRef(error);
    engine::logWarning("java exception in %s: %s", where, text.c_str());
    return true;
}

jstring JniUtils::newString(JNIEnv* env, const std::string& text) {
    // NewStringUTF expects modified UTF-8, which encodes characters beyond U+FFFF differently, so
    // the text goes through UTF-16.
    std::u16string wide = platform::utf8ToUtf16(text);
    jstring result = env->NewString(reinterpret_cast<const jchar*>(wide.data()), jsize(wide.size()));
    if (clearException(env, "NewString")) return nullptr;
    return result;
}

std::string JniUtils::toStdString(JNIEnv* env, jstring text) {
    if (!text) return "";
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (clearException(env, "GetStringChars") || !chars) return "";
    // The length is passed along because GetStringChars does not promise a terminating zero.
    std::string result = platform::utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), size_t(length));
    env->ReleaseStringChars(text, chars);
    return result;
}

// Strings go over as they are and integers as digits, so 5 becomes "5". Nested containers are
// reduced to a marker word; their contents are not sent.
std::string JniUtils::dictionaryValueText(const Json::Value& value) {
    if (value.isString()) return value.asString();
    if (value.isInt()) return std::to_string(value.asInt());
    if (value.isObject()) return "Dictionary";
    if (value.isArray()) return "Array";
    return "Unknown Object";
}

jobject JniUtils::hashMapFromCCDictionary(JNIEnv* env, const platform::JavaDictionary* dictionary) {
    jclass mapClass = env->FindClass("java/util/HashMap");
    if (clearException(env, "FindClass java/util/HashMap") || !mapClass) return nullptr;
    jmethodID init = env->GetMethodID(mapClass, "<init>", "(I)V");
    // Skipped when init is null, because the failed lookup has left an exception pending.
    jmethodID put = init ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                         : nullptr;
    jobject map = nullptr;
    if (!clearException(env, "HashMap methods") && put) {
        map = env->NewObject(mapClass, init, jint(1));
        if (clearException(env, "new HashMap")) map = nullptr;
    }
    env->DeleteLocalRef(mapClass);
    if (!map || !dictionary) return map;
    for (const auto& [key, value] : *dictionary) {
        jstring javaKey = newString(env, key);
        jstring javaValue = javaKey ? newString(env, dictionaryValueText(value)) : nullptr;
        bool failed = !javaValue;
        if (!failed) {
            jobject previous = env->CallObjectMethod(map, put, javaKey, javaValue);
            failed = clearException(env, "HashMap.put");
            // put returns the old value when a key repeats; the later entry wins, and the old
            // value's reference is freed.
            if (previous) env->DeleteLocalRef(previous);
        }
        // Freed on each pass, so the number of live local references does not grow with the
        // dictionary.
        if (javaKey) env->DeleteLocalRef(javaKey);
        if (javaValue) env->DeleteLocalRef(javaValue);
        if (failed) {
            // A partly filled map is never returned: one failed entry fails the whole conversion.
            env->DeleteLocalRef(map);
            return nullptr;
        }
    }
    return map;
}

JniLocalFrame::JniLocalFrame(JNIEnv* env, int capacity) : _env(env) {
    _ok = env->PushLocalFrame(capacity) == 0;
    if (!_ok) JniUtils::clearException(env, "PushLocalFrame");
}

JniLocalFrame::~JniLocalFrame() {
    // Pops only a frame that was really pushed; otherwise this would release the caller's frame.
    if (_ok) _env->PopLocalFrame(nullptr);
}
