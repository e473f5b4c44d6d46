/*
 * Keeps the list of running actions and walks it once a frame. addAction() appends an entry,
 * update() steps the entries that are due, and one that is done or removed is first marked and
 * later dropped by collectRemoved(). The two stages are needed because step() and stop() can call
 * back into this class: while _busy is above zero, entries keep their indexes.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

// Neither pointer may be null. The entry is in the list before startWithTarget() runs, so calls
// made from there already find the action. Added during frame 10, it gets activeFrom 11 and is
// skipped until then.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    action->retain();
    _entries.push_back({target, action, _frame + 1, paused, false});
    action->startWithTarget(target);
}

template <typename Match>
void ActionManager::removeWhere(Match match, bool firstOnly) {
    ++_busy;
    // By index: a stop() may start actions, which are appended.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].removed || !match(_entries[i])) continue;
        // Marked before stop(), so a nested removal skips this entry and does not stop the action
        // twice.
        _entries[i].removed = true;
        _anyRemoved = true;
        _entries[i].action->stop();  // may delete nodes, whose destructors come back here
        if (firstOnly) break;
    }
    --_busy;
    collectRemoved();
}

void ActionManager::removeAction(Action* action) {
    removeWhere([&](const Entry& e) { return e.action == action; }, false);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeWhere([&](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere([&](const Entry& e) { return e.target == target; }, false);
}

void ActionManager::removeAllActions() {
    removeWhere([](const Entry&) { return true; }, false);
}

void ActionManager::clear() {
    removeAllActions();
    // Without this, an action added after a clear at frame 500 would get activeFrom 501 and wait,
    // although the scheduler counts from 0 again.
    _frame = 0;
}

// Returns the earliest started match without retaining it, or nullptr.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

// Paused actions count too; entries marked removed do not, even while they are still in the list.
size_t ActionManager::getNumberOfRunningActions(const Node* target) const {
    return size_t(std::count_if(_entries.begin(), _entries.end(),
                                [&](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (Entry& e : _entries)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    for (Entry& e : _entries)
        if (e.target == target && e.paused) {
            e.paused = false;
            // Resumed during frame 8, an action next steps in frame 9, wherever it stands in the
            // list. max() keeps a later start if one is already set.
            e.activeFrom = std::max(e.activeFrom, _frame + 1);
        }
}

void ActionManager::update(double dt, uint64_t frame) {
    _frame = frame;
    ++_busy;
    // Actions started by callbacks are appended and skipped until the next frame.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].removed || _entries[i].paused || _entries[i].activeFrom > frame) continue;
        Node* target = _entries[i].target;
        Action* action = _entries[i].action;
        // The step may remove the action or drop the last outside reference to the node, so both
        // are held until the end of this pass.
        target->retain();
        action->retain();
        action->step(float(dt));
        // The vector may have grown: look the entry up by index again.
        if (!_entries[i].removed && action->isDone()) {
            _entries[i].removed = true;
            _anyRemoved = true;
            action->stop();
        }
        action->release();
        target->release();
    }
    --_busy;
    collectRemoved();
}

void ActionManager::collectRemoved() {
    if (_busy > 0 || !_anyRemoved) return;
    _anyRemoved = false;
    std::vector<Action*> released;
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].removed) released.push_back(_entries[i].action);
        else _entries[kept++] = _entries[i];
    }
    _entries.resize(kept);
    // After the list is whole again: a release may delete a node, whose destructor comes back here.
    for (Action* a : released) a->release();
}

}  // namespace engine
