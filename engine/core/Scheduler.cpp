/*
 * Drives callbacks from the frame clock, with updates and timers kept as entries in two lists.
 * Scheduling stamps an entry with the first frame it may run in, and update() skips it until then.
 * While update() walks the lists, removal only sets a flag and new entries are appended; the
 * clean-up and the sort follow once the walk is over. Only the function queue is locked, so
 * everything else belongs to the engine thread.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"

namespace engine {
namespace {
// Slack for rounding: six steps of 1/60 add up to about 0.1, a hair below the float 0.1f, and
// without it that timer would fire one frame late.
constexpr double kTimeEpsilon = 1e-6;
// Limits the catch-up after a long frame: with dt 5 and interval 0.1 a timer fires 10 times and
// carries the other 4 seconds into later frames.
constexpr int kMaxFiresPerTick = 10;
}  // namespace

// One update or timer. The target is only compared as an address, never retained or dereferenced,
// so its owner must unschedule it before it goes away.
struct Scheduler::Entry {
    const void* target = nullptr;
    Callback callback;
    std::string key;
    int priority = 0;
    uint64_t sequence = 0;
    uint64_t activeFrom = 0;  // first frame it may run in
    bool paused = false;
    bool removed = false;
    // Timers only.
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;  // calls left after the next one
    bool delayPending = false;
};

Scheduler::Scheduler(ActionManager& actions) : _actions(actions) {}
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, int priority, Callback update, bool paused) {
    // A repeated call is ignored whole: the first callback, priority and pause flag stay. An entry
    // already flagged as removed does not block a new one.
    for (auto& e : _updates)
        if (e->target == target && !e->removed) return;  // already scheduled
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(update);
    entry->priority = priority;
    entry->sequence = _nextSequence++;
    // Scheduled in frame 7, it first runs in frame 8.
    entry->activeFrom = _frame + 1;
    entry->paused = paused;
    // The upper bound lies behind all entries of equal priority, which keeps ties in scheduling
    // order.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), entry, [](const auto& a, const auto& b) {
        return a->priority < b->priority;
    });
    if (_updating) {
        // Inserting would shift the list being walked: append and sort after the tick.
        _updates.push_back(std::move(entry));
    } else {
        _updates.insert(at, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : _updates)
        if (e->target == target) e->removed = true;
    // During a tick the entry must stay: erasing would shift the indexes and could destroy the
    // callback that is running.
    if (!_updating) collectRemoved();
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (auto& e : _timers)
        if (!e->removed && e->target == target && e->key == key) return e.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (Entry* existing = findTimer(key, target)) {
        // The elapsed time is kept: at 0.8 s, a change from 1 to 0.5 makes the timer fire on its
        // next tick.
        existing->interval = interval;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->key = key;
    entry->sequence = _nextSequence++;
    entry->activeFrom = _frame + 1;
    entry->paused = paused;
    entry->interval = interval;
    entry->delay = delay;
    // The delay replaces the first interval instead of adding to it: delay 0.25 with interval 1
    // fires at 0.25, 1.25 and 2.25.
    entry->delayPending = delay > 0;
    entry->repeat = repeat;
    _timers.push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* e = findTimer(key, target)) e->removed = true;
    if (!_updating) collectRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& e : _updates)
        if (e->target == target) e->removed = true;
    for (auto& e : _timers)
        if (e->target == target) e->removed = true;
    if (!_updating) collectRemoved();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto* list : {&_updates, &_timers})
        for (auto& e : *list)
            if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto* list : {&_updates, &_timers})
        for (auto& e : *list)
            if (e->target == target && e->paused) {
                e->paused = false;
                // Only paused entries are touched, so resuming a running target costs it no frame.
                // Elapsed time stood still during the pause, so a timer waits just for the rest.
                e->activeFrom = std::max(e->activeFrom, _frame + 1);
            }
}

void Scheduler::clear() {
    // Moved out first: a callback's captures may free nodes, which unschedule themselves.
    auto updates = std::move(_updates);
    auto timers = std::move(_timers);
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // The old functions are destroyed on return, after the lock is gone, so a destructor may
        // queue work again.
        queued.swap(_queue);
    }
    _updates.clear();
    _timers.clear();
    _frame = 0;
}

void Scheduler::performInEngineThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(fn));
}

void Scheduler::runQueuedFunctions() {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Functions run without the lock, so one may queue another, which then waits for the next
        // tick.
        queued.swap(_queue);
    }
    for (auto& fn : queued) fn();
}

void Scheduler::update(double dt) {
    runQueuedFunctions();
    _actions.update(dt, _frame);

    _updating = true;
    // Index loops: callbacks may schedule more (appended, not run this frame).
    for (size_t i = 0; i < _updates.size(); ++i) {
        // Entries live behind unique_ptr, so this pointer survives the list growing during a
        // callback.
        Entry* e = _updates[i].get();
        if (e->removed || e->paused || e->activeFrom > _frame) continue;
        e->callback(float(dt));
    }
    for (size_t i = 0; i < _timers.size(); ++i) {
        Entry* e = _timers[i].get();
        if (e->removed || e->paused || e->activeFrom > _frame) continue;
        e->elapsed += dt;
        for (int fires = 0; fires < kMaxFiresPerTick && !e->removed; ++fires) {
            double due = e->delayPending ? e->delay : e->interval;
            if (e->elapsed + kTimeEpsilon < due) break;
            // A repeat of 2 counts 2, 1, 0 and so makes three calls.
            bool last = e->repeat == 0;
            // Keeps the remainder so that timers do not drift: 0.13 elapsed with 0.1 due leaves
            // 0.03. The max stops the slack above from leaving a negative rest.
            e->elapsed = std::max(0.0, e->elapsed - due);
            e->delayPending = false;
            // Flagged before the call, so the callback may schedule the same key again and get a
            // new entry.
            if (last) e->removed = true;
            else if (e->repeat != kRepeatForever) --e->repeat;
            // Copy: the callback may unschedule its own entry.
            Callback callback = e->callback;
            // Passes the nominal wait rather than the real frame time; only a timer with no wait
            // gets dt.
            callback(float(due > 0 ? due : dt));
            e = _timers[i].get();
            if (due <= 0) break;  // every-frame timers fire once a frame
        }
    }
    _updating = false;
    collectRemoved();
    // Moves entries appended during the tick to their priority; the sequence number settles ties.
    std::stable_sort(_updates.begin(), _updates.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
    });
}

void Scheduler::collectRemoved() {
    auto gone = [](const std::unique_ptr<Entry>& e) { return e->removed; };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), gone), _updates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), gone), _timers.end());
}

}  // namespace engine
