#pragma once

#include <jni.h>

#include <string>

#include "tests/support/EngineFixture.h"

// A JVM started once for the whole test program (see main in JvmHarness.cpp),
// and direct access to the stand-in Java classes' script.
namespace jvm_test {

JavaVM* vm();
// The calling thread's JNIEnv; the thread must be attached.
JNIEnv* env();
// Whether the stand-in Java classes are on the class path.
bool haveClasses();
// What the VM printed since the last call.
std::string takeVmOutput();

// The stand-in classes' record of calls, one "name(arg|arg)" a line, cleared by reading.
std::string takeCalls();
void answerText(const char* method, const std::string& value);
void answerInt(const char* method, int value);
void answerBool(const char* method, bool value);
void throwIn(const char* method);
// The code points of the last string argument Java received, in hex.
std::string lastTextCodePoints();
// Loads the native library from Java (once).
void loadNativeLibrary();
// Calls a native from Java code ("share", "video|true", "fullPath|name"...), on
// this thread or a new Java thread; gives its answer, if any.
std::string callNative(const std::string& which, bool onNewThread);

// A clean engine and a clean script for each test; fails when the VM warns
// (-Xcheck:jni reports misuse of JNI on its output).
class JvmTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace jvm_test
