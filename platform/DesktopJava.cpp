#include "platform/DesktopJava.h"

#include "engine/core/Log.h"
#include "platform/JavaMethods.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/PlatformSettings.h"

namespace platform {
namespace {

// The signature is part of the key, so overloads of one name get separate handlers.
std::string keyOf(const JavaMethod& method) {
    return std::string(method.classPath) + "." + method.name + method.signature;
}

struct StandInObject : JavaObject {
    explicit StandInObject(std::string n) : name(std::move(n)) {}
    std::string name;
};

}  // namespace

std::string describeJavaArg(const JavaArg& arg) {
    struct Describe {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const JavaDictionary& d) const { return "{" + std::to_string(d.size()) + " entries}"; }
    };
    return std::visit(Describe{}, arg);
}

DesktopJava::DesktopJava(bool recordCalls) : _recordCalls(recordCalls) {
    using namespace java;
    // Two Java classes report the version and package, so both are given the same answers.
    answer(app::versionCode, PlatformSettings::kVersionCode);
    answer(app::versionName, std::string(BuildSettings::kVersionName));
    answer(app::packageName, std::string(PlatformSettings::kPackageName));
    answer(package::versionCode, PlatformSettings::kVersionCode);
    answer(package::versionName, std::string(BuildSettings::kVersionName));
    answer(package::packageName, std::string(PlatformSettings::kPackageName));
    answer(package::getGamePackageName, std::string(PlatformSettings::kPackageName));
}

void DesktopJava::answer(const JavaMethod& method, JavaValue value) {
    answerWith(method, [value](const JavaArgs&) { return std::optional<JavaValue>(value); });
}

void DesktopJava::answerWith(const JavaMethod& method, Handler handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _handlers[keyOf(method)] = std::move(handler);
}

void DesktopJava::makeMissing(const JavaMethod& method) {
    std::lock_guard<std::mutex> lock(_mutex);
    // An empty handler is not the same as no entry: dispatch returns nullopt for it even when the
    // method is void.
    _handlers[keyOf(method)] = nullptr;
}

JavaObjectPtr DesktopJava::makeObject(const std::string& name) { return std::make_shared<StandInObject>(name); }

std::optional<JavaValue> DesktopJava::callStatic(const JavaMethod& method, const JavaArgs& args) {
    return dispatch(method, args, "");
}

std::optional<JavaValue> DesktopJava::callInstance(const JavaObject& target, const JavaMethod& method,
                                                   const JavaArgs& args) {
    auto* object = dynamic_cast<const StandInObject*>(&target);
    // "?" stands for an object that makeObject did not create.
    return dispatch(method, args, object ? object->name : "?");
}

std::optional<JavaValue> DesktopJava::dispatch(const JavaMethod& method, const JavaArgs& args,
                                               const std::string& target) {
    // A call that does not fit its signature is neither recorded nor passed to a handler.
    if (!javaArgsMatch(method.signature, args)) {
        engine::logError("java %s.%s called with arguments that do not fit %s", method.classPath, method.name,
                         method.signature);
        return std::nullopt;
    }
    // The handler is copied out and run after the lock is released; std::mutex is not recursive,
    // so a handler that called answer() or calls() under it would lock it twice.
    Handler handler;
    bool scripted = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _handlers.find(keyOf(method));
        if (it != _handlers.end()) {
            if (!it->second) return std::nullopt;  // no such method: nothing is called
            handler = it->second;
            scripted = true;
        }
        // Recorded before the handler runs, so a call that its handler lets fail is listed too.
        if (_recordCalls) _calls.push_back({method.classPath, method.name, method.signature, args, target});
    }
    if (scripted) return handler(args);
    if (javaReturnKind(method.signature) != 'V') return std::nullopt;  // no device service answers
    std::string line;
    for (const JavaArg& arg : args) line += (line.empty() ? "" : ", ") + describeJavaArg(arg);
    engine::logDebug("java stand-in: %s.%s(%s)", method.classPath, method.name, line.c_str());
    // Holds a monostate: the void call was made, unlike nullopt, which means it failed.
    return std::optional<JavaValue>(std::in_place);
}

std::vector<DesktopJava::Call> DesktopJava::calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<DesktopJava::Call> DesktopJava::callsTo(const std::string& name) const {
    std::vector<Call> found;
    // calls() returns a copy, so moving entries out leaves the record whole.
    for (Call& call : calls())
        if (call.name == name) found.push_back(std::move(call));
    return found;
}

void DesktopJava::clearCalls() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}

}  // namespace platform
