#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <json/value.h>

// The one door to the app's Java part. Every outward call names a static Java
// method by class path, name and JNI signature; a backend carries it out:
// real JNI on a device (or in a test that starts a JVM), the desktop stand-in
// everywhere else. A call that cannot be made (no class, no method, a Java
// exception) gives the caller's failure default.
namespace platform {

struct JavaMethod {
    const char* classPath;  // "com/tavix/platform/AppPlatform"
    const char* name;
    const char* signature;  // "(Ljava/lang/String;)Z"
};

// A Java object handed back by a call; the backend keeps it alive while this lives.
class JavaObject {
public:
    virtual ~JavaObject() = default;
};
using JavaObjectPtr = std::shared_ptr<JavaObject>;

// An ordered dictionary, handed to Java as a java.util.HashMap of strings.
using JavaDictionary = std::vector<std::pair<std::string, Json::Value>>;

using JavaArg = std::variant<bool, int, std::string, JavaDictionary>;
// A result: nothing (void, or a null object), a boolean, an int, a string or an object.
using JavaValue = std::variant<std::monostate, bool, int, std::string, JavaObjectPtr>;
using JavaArgs = std::vector<JavaArg>;

class JavaBackend {
public:
    virtual ~JavaBackend() = default;
    // Calls a static method; nullopt when it cannot be found or it threw.
    virtual std::optional<JavaValue> callStatic(const JavaMethod& method, const JavaArgs& args) = 0;
    // Calls an instance method on an object an earlier call returned.
    virtual std::optional<JavaValue> callInstance(const JavaObject& target, const JavaMethod& method,
                                                  const JavaArgs& args) = 0;
};

class JavaBridge {
public:
    // The backend in use; the desktop stand-in until another is set. Any thread.
    static std::shared_ptr<JavaBackend> backend();
    static void setBackend(std::shared_ptr<JavaBackend> backend);

    // Calls that give their fallback when the call fails or answers with another type.
    static void callVoid(const JavaMethod& method, const JavaArgs& args = {});
    static bool callBool(const JavaMethod& method, const JavaArgs& args = {}, bool fallback = false);
    static int callInt(const JavaMethod& method, const JavaArgs& args, int fallback);
    static std::string callString(const JavaMethod& method, const JavaArgs& args = {});
    static JavaObjectPtr callObject(const JavaMethod& method, const JavaArgs& args = {});
    static void callVoidOn(const JavaObject& target, const JavaMethod& method, const JavaArgs& args = {});
};

// The kind of result a JNI signature declares: 'V', 'Z', 'I', 'S' for
// java.lang.String, 'L' for any other object or array, '?' otherwise.
char javaReturnKind(const char* signature);
// Whether the arguments fit the parameters of a JNI signature (Z bool, I int,
// java.lang.String string, java.util.HashMap dictionary).
bool javaArgsMatch(const char* signature, const JavaArgs& args);

}  // namespace platform
