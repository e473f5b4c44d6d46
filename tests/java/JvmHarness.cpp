/*
 * Starts one Java VM inside a gtest program and lets the tests script and question a Java class
 * over JNI. main reads its own options, creates the VM, gives JavaBridge a backend on it and then
 * runs the tests. The helpers reach Java through callScript, which finds a static method by name
 * and signature and turns a Java exception into a test failure. What the VM prints goes through
 * captureOutput into a shared buffer, which JvmTest empties before a test and searches for
 * warnings after it.
 */
#include "tests/java/JvmHarness.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/JavaBridge.h"
#include "platform/JniBackend.h"
#include "platform/JniUtils.h"
#include "platform/TPlatform.h"

namespace jvm_test {
namespace {

JavaVM* theVm = nullptr;
bool classesOnPath = false;
std::string libraryPath;
bool libraryLoaded = false;

std::mutex outputMutex;
std::string vmOutput;

// Answers the full formatted length, as vfprintf does, though the buffer keeps at most 4095
// characters of a message. The stream asked for is ignored: the text goes to stderr and to
// vmOutput, under a lock because the VM may print from several threads.
jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::fputs(buffer, stderr);
    std::lock_guard<std::mutex> lock(outputMutex);
    vmOutput += buffer;
    return n;
}

// Calls a static method of the script class; the test fails on a Java exception.
jobject callScript(const char* name, const char* signature, ...) {
    JNIEnv* e = env();
    jclass script = e->FindClass("flippath/testing/Script");
    // A failed lookup leaves a Java exception pending, and few JNI calls are allowed until it is
    // cleared.
    if (e->ExceptionCheck() || !script) {
        e->ExceptionClear();
        ADD_FAILURE() << "no script class";
        return nullptr;
    }
    jmethodID id = e->GetStaticMethodID(script, name, signature);
    if (e->ExceptionCheck() || !id) {
        e->ExceptionClear();
        ADD_FAILURE() << "no script method " << name;
        return nullptr;
    }
    va_list args;
    va_start(args, signature);
    jobject result = nullptr;
    // The character after ')' starts the return type: "()V" takes the void call and leaves result
    // null, "()Ljava/lang/String;" takes the object call. Signatures returning a primitive such as
    // int do not fit here.
    if (std::strchr(signature, ')')[1] == 'V')
        e->CallStaticVoidMethodV(script, id, args);
    else
        result = e->CallStaticObjectMethodV(script, id, args);
    va_end(args);
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "script method " << name << " threw";
    }
    // The main thread does not return to Java, which would free its local references, so they are
    // deleted by hand.
    e->DeleteLocalRef(script);
    return result;
}

std::string takeString(jobject value) {
    std::string text = JniUtils::toStdString(env(), static_cast<jstring>(value));
    if (value) env()->DeleteLocalRef(value);
    return text;
}

// Runs f with a fresh Java string made from text.
template <typename F>
void withString(const std::string& text, F f) {
    jstring s = JniUtils::newString(env(), text);
    f(s);
    env()->DeleteLocalRef(s);
}

}  // namespace

JavaVM* vm() { return theVm; }

JNIEnv* env() {
    JNIEnv* e = nullptr;
    theVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    return e;
}

bool haveClasses() { return classesOnPath; }

std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return std::exchange(vmOutput, std::string());
}

std::string takeCalls() { return takeString(callScript("takeCalls", "()Ljava/lang/String;")); }

void answerText(const char* method, const std::string& value) {
    withString(method, [&](jstring m) {
        withString(value, [&](jstring v) { callScript("answerText", "(Ljava/lang/String;Ljava/lang/String;)V", m, v); });
    });
}

void answerInt(const char* method, int value) {
    // The arguments pass through C varargs, where nothing converts them to the signature's types,
    // hence the explicit cast.
    withString(method, [&](jstring m) { callScript("answerInt", "(Ljava/lang/String;I)V", m, jint(value)); });
}

void answerBool(const char* method, bool value) {
    withString(method, [&](jstring m) { callScript("answerBool", "(Ljava/lang/String;Z)V", m, jboolean(value)); });
}

void throwIn(const char* method) {
    withString(method, [&](jstring m) { callScript("throwIn", "(Ljava/lang/String;)V", m); });
}

std::string lastTextCodePoints() { return takeString(callScript("lastTextCodePoints", "()Ljava/lang/String;")); }

void loadNativeLibrary() {
    if (libraryLoaded) return;
    withString(libraryPath, [&](jstring path) { callScript("loadLibrary", "(Ljava/lang/String;)V", path); });
    libraryLoaded = true;
}

std::string callNative(const std::string& which, bool onNewThread) {
    std::string answer;
    withString(which, [&](jstring w) {
        answer = takeString(callScript("callNative", "(Ljava/lang/String;Z)Ljava/lang/String;", w, jboolean(onNewThread)));
    });
    return answer;
}

void JvmTest::SetUp() {
    EngineTest::SetUp();
    if (classesOnPath) callScript("reset", "()V");
    // Drops what was printed before the test, so that an earlier warning is not charged to it.
    takeVmOutput();
}

void JvmTest::TearDown() {
    std::string output = takeVmOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "the VM warned:\n" << output;
    EngineTest::TearDown();
}

}  // namespace jvm_test

// Usage: jni_tests [--classes=DIR] [--library=PATH] [gtest options]
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string classes;
    // InitGoogleTest has already removed its own options. Both prefixes are 10 characters long, so
    // "--classes=out" leaves "out".
    for (int i = 1; i < argc; ++i) {
        if (!std::strncmp(argv[i], "--classes=", 10)) classes = argv[i] + 10;
        if (!std::strncmp(argv[i], "--library=", 10)) jvm_test::libraryPath = argv[i] + 10;
    }
    jvm_test::classesOnPath = !classes.empty();

    std::string classPath = "-Djava.class.path=" + classes;
    std::vector<JavaVMOption> options;
    options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
    options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&jvm_test::captureOutput)});
    // classPath is passed by pointer, so it has to outlive JNI_CreateJavaVM.
    if (!classes.empty()) options.push_back({classPath.data(), nullptr});
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_10;
    init.nOptions = jint(options.size());
    init.options = options.data();
    // An option the VM does not know makes the start fail instead of being skipped.
    init.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&jvm_test::theVm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
        std::fprintf(stderr, "could not start a JVM\n");
        return 1;
    }
    platform::JavaBridge::setBackend(std::make_shared<platform::JniBackend>(jvm_test::theVm));
    TPlatform::getInstance();  // this thread is the engine's
    return RUN_ALL_TESTS();
}
