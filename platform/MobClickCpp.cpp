/*
 * Turns analytics calls into events that go to the debug log and then to an optional sink. The
 * reporting calls pass through record, while the sink, parameters and key flag sit in one shared
 * state guarded by a mutex.
 */
#include "platform/MobClickCpp.h"

#include <mutex>

#include "engine/core/Log.h"

namespace umeng {
namespace {

struct KitState {
    std::mutex mutex;
    MobClickCpp::Sink sink;
    std::map<std::string, std::string> params;
    bool hasKey = false;
};

// Built on first use, so calls made during static initialization elsewhere find it ready.
KitState& kit() {
    static KitState state;
    return state;
}

void record(const char* kind, const char* id, const char* label) {
    AnalyticsEvent event{kind, id ? id : "", label ? label : ""};
    engine::logDebug("analytics %s: %s%s%s", kind, event.id.c_str(), event.label.empty() ? "" : " / ",
                     event.label.c_str());
    // The sink is copied under the lock and called after it is released. The mutex is not
    // recursive, so a sink that called setSink or getConfigParams under the lock would deadlock.
    MobClickCpp::Sink sink;
    {
        std::lock_guard<std::mutex> lock(kit().mutex);
        sink = kit().sink;
    }
    if (sink) sink(event);
}

}  // namespace

void MobClickCpp::doNotCallItFromYourCode(const char* appKey, const char* channelId) {
    {
        std::lock_guard<std::mutex> lock(kit().mutex);
        // A null or empty key counts as no key; the start event is recorded either way.
        kit().hasKey = appKey && *appKey;
    }
    if (!appKey || !*appKey) engine::logDebug("analytics: no app key in this build");
    record("start", channelId, nullptr);
}

void MobClickCpp::event(const char* eventId, const char* label) { record("event", eventId, label); }
void MobClickCpp::startLevel(const char* level) { record("startLevel", level, nullptr); }
void MobClickCpp::finishLevel(const char* level) { record("finishLevel", level, nullptr); }
void MobClickCpp::failLevel(const char* level) { record("failLevel", level, nullptr); }
void MobClickCpp::end() { record("end", nullptr, nullptr); }

std::string MobClickCpp::getConfigParams(const char* key) {
    std::lock_guard<std::mutex> lock(kit().mutex);
    auto it = kit().params.find(key ? key : "");
    return it == kit().params.end() ? std::string() : it->second;
}

void MobClickCpp::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(kit().mutex);
    kit().sink = std::move(sink);
}

// Replaces the whole set: keys missing from the new map are gone.
void MobClickCpp::setConfigParams(std::map<std::string, std::string> params) {
    std::lock_guard<std::mutex> lock(kit().mutex);
    kit().params = std::move(params);
}

bool MobClickCpp::hasAppKey() {
    std::lock_guard<std::mutex> lock(kit().mutex);
    return kit().hasKey;
}

}  // namespace umeng
