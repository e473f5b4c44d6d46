#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class ActionManager;

// Runs per-frame updates, interval timers and functions handed over from other
// threads. Within one tick: functions from other threads, then actions, then
// updates (lower priority first, ties in the order scheduled), then timers in
// the order scheduled. Anything scheduled or resumed during a frame first runs
// in the next frame.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    using Callback = std::function<void(float)>;

    explicit Scheduler(ActionManager& actions);
    ~Scheduler();

    void scheduleUpdate(const void* target, int priority, Callback update, bool paused);
    void unscheduleUpdate(const void* target);
    // Calls back every interval seconds (each frame for 0), repeat + 1 times in all;
    // the first call comes after delay when delay > 0, else after interval.
    // A key already scheduled for the target only gets its interval changed.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // Thread-safe: runs fn on the engine thread at the start of the next tick.
    void performInEngineThread(std::function<void()> fn);

    // Forgets every update, timer and queued function, and counts frames from 0
    // again. The object stays, so other threads may keep handing work to it.
    void clear();

    // Called once a frame by the director.
    void beginFrame() { ++_frame; }
    void update(double dt);
    uint64_t frame() const { return _frame; }

private:
    struct Entry;
    void runQueuedFunctions();
    void collectRemoved();
    Entry* findTimer(const std::string& key, const void* target) const;

    ActionManager& _actions;
    std::vector<std::unique_ptr<Entry>> _updates;  // sorted by priority, then order
    std::vector<std::unique_ptr<Entry>> _timers;   // in order scheduled
    uint64_t _frame = 0;
    uint64_t _nextSequence = 0;
    bool _updating = false;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
