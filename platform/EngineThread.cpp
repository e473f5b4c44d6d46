/*
 * Remembers the id of one marked thread and compares callers with it. Until markEngineThread has
 * run no thread matches, so runOnEngineThread queues all work, even the engine thread's own.
 */
#include "platform/EngineThread.h"

#include <atomic>
#include <thread>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace platform {
namespace {
std::atomic<std::thread::id> engineThread;
}

void markEngineThread() { engineThread = std::this_thread::get_id(); }

bool onEngineThread() { return engineThread.load() == std::this_thread::get_id(); }

void runOnEngineThread(std::function<void()> fn) {
    if (onEngineThread()) {
        fn();
        return;
    }
    engine::Director::getInstance()->getScheduler()->performInEngineThread(std::move(fn));
}

}  // namespace platform
