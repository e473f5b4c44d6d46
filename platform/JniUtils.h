#pragma once

#include <jni.h>

#include <string>

#include "platform/JavaBridge.h"

// Helpers for code that holds a JNIEnv. Every one checks for a pending Java
// exception after each JNI call that may raise one, logs it and clears it, so
// the next call on the thread works.
class JniUtils {
public:
    // A new java.util.HashMap holding the dictionary's entries as strings; an
    // empty map for a null dictionary; null when the map cannot be made.
    static jobject hashMapFromCCDictionary(JNIEnv* env, const platform::JavaDictionary* dictionary);
    // The text a dictionary value is handed over as.
    static std::string dictionaryValueText(const Json::Value& value);

    // A new Java string from UTF-8 text (through UTF-16); null on failure.
    static jstring newString(JNIEnv* env, const std::string& text);
    // The UTF-8 text of a Java string; "" for null.
    static std::string toStdString(JNIEnv* env, jstring text);
    // Logs and clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env, const char* where);
};

// Pushes a frame of local references for one call from native code and pops it
// on the way out: threads attached from native code never return to Java, so
// their local references would otherwise pile up.
class JniLocalFrame {
public:
    JniLocalFrame(JNIEnv* env, int capacity = 16);
    ~JniLocalFrame();
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;
    bool ok() const { return _ok; }

private:
    JNIEnv* _env;
    bool _ok;
};
