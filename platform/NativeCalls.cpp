#include "platform/NativeCalls.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Scene.h"
#include "platform/EngineThread.h"
#include "platform/JavaMethods.h"
#include "platform/settings/PlatformSettings.h"

namespace {

NativeCalls::DownloadListener& downloadListener() {
    static NativeCalls::DownloadListener listener;
    return listener;
}

// On the engine thread: a delay on the running scene, then the callback.
void afterNoticeDelay(const char* what, std::function<void()> callback) {
    // The scene is looked up when the queued work runs, not when Java reported. Without a running
    // scene there is nothing to carry the delay, so the notice is dropped with a warning and not
    // kept for later.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) {
        engine::logWarning("no running scene, %s dropped", what);
        return;
    }
    running->runAction(engine::Sequence::create(engine::DelayTime::create(NativeCalls::kNoticeDelay),
                                                engine::CallFunc::create(std::move(callback))));
}

}  // namespace

platform::JavaDictionary NativeCalls::platformConfig() {
    platform::JavaDictionary config;
    // Entries are appended in table order, which keeps the order Java expects.
    for (const auto& [key, value] : PlatformSettings::kPlatformConfig) config.emplace_back(key, Json::Value(value));
    return config;
}

void NativeCalls::loadConfig() {
    platform::JavaBridge::callVoid(platform::java::config::initConfig, {platformConfig()});
    engine::logDebug("config load end!");
}

std::string NativeCalls::writablePath() { return engine::FileSystem::getInstance()->getWritablePath(); }

std::string NativeCalls::fullPathForFilename(const std::string& name) {
    return engine::FileSystem::getInstance()->fullPathForFilename(name);
}

void NativeCalls::shareSuccessNotification() {
    platform::runOnEngineThread([] {
        afterNoticeDelay("share notice", [] {
            engine::NotificationCenter::getInstance()->postNotification("SHARE_SUCCESSFUL_NOTIFICATION");
        });
    });
}

void NativeCalls::videoCompleted(bool completed) {
    platform::runOnEngineThread([completed] {
        afterNoticeDelay("video notice", [completed] {
            // The flag is tested after the delay; an uncompleted video waits too, but posts
            // nothing.
            if (completed) engine::NotificationCenter::getInstance()->postNotification(kVideoCompleted);
        });
    });
}

void NativeCalls::updateProgress(int percent, int state, const std::string& package) {
    platform::runOnEngineThread([percent, state, package] {
        if (downloadListener()) downloadListener()(percent, state, package);
        else engine::logWarning("a download report for %s came before the promotion list; dropped", package.c_str());
    });
}

void NativeCalls::setDownloadListener(DownloadListener listener) { downloadListener() = std::move(listener); }

void NativeCalls::exitGame() {
    platform::runOnEngineThread([] { engine::Director::getInstance()->end(); });
}
