#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named broadcasts. Observers are called in the order they were added; an
// observer removed during a post is not called afterwards.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;
    static NotificationCenter* getInstance();

    // One observer per (target, name); adding it again does nothing.
    void addObserver(const void* target, Callback callback, const std::string& name);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    void collectRemoved();

    std::vector<Observer*> _observers;
    int _posting = 0;
};

}  // namespace engine
