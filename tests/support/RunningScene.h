#pragma once

// What a player sees of the running game, for tests that drive it as one:
// the scene on the screen, its nodes by name, taps on them, and waiting on
// the stepped clock until something shows, with a cap that says what ran
// instead. Free of the test framework, so the benchmarks drive the same road.

#include <functional>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace testing_support {

// How a step of the road went: whether it got there, and if not, why.
struct Reached {
    bool ok = true;
    std::string why;
    explicit operator bool() const { return ok; }
    static Reached no(std::string why) { return {false, std::move(why)}; }
};

// The running scene once no transition is under way, or nullptr.
engine::Scene* settledScene();

// The settled scene when it is a T, else its first child that is one; nullptr
// while neither is (or a transition runs).
template <typename T>
T* running() {
    engine::Scene* scene = settledScene();
    if (!scene) return nullptr;
    if (auto* found = dynamic_cast<T*>(scene)) return found;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// What runs, for a failure message: the classes of the running scene and of its children.
std::string whatRuns();

// The node of that name under `root` (the settled scene when none), depth first; nullptr when none.
engine::Node* findNode(const std::string& name, engine::Node* root = nullptr);

// A tap on the middle of the node, which must be shown and on the screen.
Reached tapNode(engine::Node* node);
// The same for the settled scene's node of that name.
Reached tapNode(const std::string& name, engine::Node* root = nullptr);

// Frames until `done` holds, at most `most`; `what` names it in the failure.
Reached runUntil(const std::function<bool()>& done, int most, const std::string& what);

// Until a T runs (see running()), at most `most` frames.
template <typename T>
Reached waitFor(int most, const std::string& what) {
    return runUntil([] { return running<T>() != nullptr; }, most, what);
}

}  // namespace testing_support
