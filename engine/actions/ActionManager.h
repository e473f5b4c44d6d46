#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps running actions once a frame, in the order they were started. An action
// started during a frame takes its first step in the next frame; the target is
// kept alive while its actions step.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // Stops every action and counts frames from 0 again, as the scheduler does on its clear.
    void clear();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActions(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(double dt, uint64_t frame);

private:
    struct Entry {
        Node* target;
        Action* action;  // retained
        uint64_t activeFrom;
        bool paused;
        bool removed;
    };
    // Marks the matching entries removed and stops their actions.
    template <typename Match>
    void removeWhere(Match match, bool firstOnly);
    // Drops the entries marked removed, unless a step or a removal is under way.
    void collectRemoved();

    std::vector<Entry> _entries;
    uint64_t _frame = 0;
    // Steps and removals under way: an action's step or stop may delete a node, whose
    // destructor removes that node's actions while the list is being walked.
    int _busy = 0;
    bool _anyRemoved = false;
};

}  // namespace engine
