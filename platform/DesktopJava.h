#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace platform {

// The Java part as the app would be with no device services: the version and
// package come from the build settings, every other question gets its failure
// default, every action is logged. Tests script answers and read the calls.
class DesktopJava : public JavaBackend {
public:
    struct Call {
        std::string classPath, name, signature;
        JavaArgs args;
        std::string target;  // the object's name for an instance call, else empty
    };
    using Handler = std::function<std::optional<JavaValue>(const JavaArgs&)>;

    // Tests keep a record of the calls; the program's stand-in keeps none, so
    // nothing grows for as long as it runs.
    explicit DesktopJava(bool recordCalls = true);

    std::optional<JavaValue> callStatic(const JavaMethod& method, const JavaArgs& args) override;
    std::optional<JavaValue> callInstance(const JavaObject& target, const JavaMethod& method,
                                          const JavaArgs& args) override;

    // Scripting: a fixed answer, a function of the arguments (nullopt acts as a
    // failed call), or a method that does not exist (never reached, not recorded).
    void answer(const JavaMethod& method, JavaValue value);
    void answerWith(const JavaMethod& method, Handler handler);
    void makeMissing(const JavaMethod& method);
    // An object an answer can hand back; instance calls on it record its name.
    static JavaObjectPtr makeObject(const std::string& name);

    std::vector<Call> calls() const;
    // The calls of one method name, in order.
    std::vector<Call> callsTo(const std::string& name) const;
    void clearCalls();

private:
    std::optional<JavaValue> dispatch(const JavaMethod& method, const JavaArgs& args, const std::string& target);

    mutable std::mutex _mutex;
    std::map<std::string, Handler> _handlers;  // by class path, name and signature
    std::vector<Call> _calls;
    bool _recordCalls;
};

// One argument as a log line shows it (dictionaries only by size: they hold keys).
std::string describeJavaArg(const JavaArg& arg);

}  // namespace platform
