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
    void collectRemoved();

    std::vector<Entry> _entries;
    uint64_t _frame = 0;
    bool _updating = false;
};

}  // namespace engine
