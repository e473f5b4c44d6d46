/*
 * Passes each call to the current backend and turns the answer into the C++ type the caller asked
 * for. The backend pointer is shared state behind one mutex, held only while the pointer is read,
 * created or replaced and not during the Java call. The two signature helpers at the end read JNI
 * signatures, so that a backend can check arguments and result kind before it acts.
 */
#include "platform/JavaBridge.h"

#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "platform/DesktopJava.h"

namespace platform {
namespace {

// A function-local static is built on first use, so the bridge also works when called during
// static initialisation.
std::mutex& backendMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<JavaBackend>& currentBackend() {
    static std::shared_ptr<JavaBackend> backend;
    return backend;
}

// No answer and a monostate give the fallback quietly; a value of another type also logs a
// warning. An int call with fallback -1 that is answered by a string warns and returns -1.
template <typename T>
T answerAs(const JavaMethod& method, const std::optional<JavaValue>& answer, T fallback) {
    if (!answer) return fallback;
    if (const T* value = std::get_if<T>(&*answer)) return *value;
    if (!std::holds_alternative<std::monostate>(*answer))
        engine::logWarning("java %s.%s answered with an unexpected type", method.classPath, method.name);
    return fallback;
}

}  // namespace

std::shared_ptr<JavaBackend> JavaBridge::backend() {
    std::lock_guard<std::mutex> lock(backendMutex());
    auto& backend = currentBackend();
    if (!backend) backend = std::make_shared<DesktopJava>(false);
    // The caller gets its own shared pointer, which keeps the backend alive through a call even if
    // setBackend replaces it meanwhile.
    return backend;
}

void JavaBridge::setBackend(std::shared_ptr<JavaBackend> backend) {
    std::lock_guard<std::mutex> lock(backendMutex());
    currentBackend() = std::move(backend);
}

void JavaBridge::callVoid(const JavaMethod& method, const JavaArgs& args) { backend()->callStatic(method, args); }

bool JavaBridge::callBool(const JavaMethod& method, const JavaArgs& args, bool fallback) {
    return answerAs(method, backend()->callStatic(method, args), fallback);
}

int JavaBridge::callInt(const JavaMethod& method, const JavaArgs& args, int fallback) {
    return answerAs(method, backend()->callStatic(method, args), fallback);
}

std::string JavaBridge::callString(const JavaMethod& method, const JavaArgs& args) {
    return answerAs(method, backend()->callStatic(method, args), std::string());
}

JavaObjectPtr JavaBridge::callObject(const JavaMethod& method, const JavaArgs& args) {
    return answerAs(method, backend()->callStatic(method, args), JavaObjectPtr());
}

void JavaBridge::callVoidOn(const JavaObject& target, const JavaMethod& method, const JavaArgs& args) {
    backend()->callInstance(target, method, args);
}

char javaReturnKind(const char* signature) {
    const char* close = std::strchr(signature, ')');
    if (!close) return '?';
    const char* type = close + 1;
    // Compared as a whole before the switch, where its leading L would make it a plain object.
    if (!std::strcmp(type, "Ljava/lang/String;")) return 'S';
    switch (*type) {
        case 'V': return 'V';
        case 'Z': return 'Z';
        case 'I': return 'I';
        case 'L':
        case '[': return 'L';
        default: return '?';
    }
}

// Walks the signature one parameter per argument. For "(ZLjava/lang/String;)V" and {true, "a"} p
// passes the Z, then the string type, and stops at ')', which is a match.
bool javaArgsMatch(const char* signature, const JavaArgs& args) {
    if (*signature != '(') return false;
    const char* p = signature + 1;
    for (const JavaArg& arg : args) {
        bool fits = false;
        if (*p == 'Z') {
            fits = std::holds_alternative<bool>(arg), ++p;
        } else if (*p == 'I') {
            fits = std::holds_alternative<int>(arg), ++p;
        } else if (*p == 'L') {
            const char* end = std::strchr(p, ';');
            if (!end) return false;
            std::string type(p, end + 1);
            fits = type == "Ljava/lang/String;" ? std::holds_alternative<std::string>(arg)
                                                 : type == "Ljava/util/HashMap;" && std::holds_alternative<JavaDictionary>(arg);
            p = end + 1;
        }
        // Also reached for a surplus argument, where p is already at ')', and for a parameter type
        // not handled above.
        if (!fits) return false;
    }
    // With too few arguments p still stands on a parameter here.
    return *p == ')';
}

}  // namespace platform
