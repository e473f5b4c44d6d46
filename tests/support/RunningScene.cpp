/*
 * Finds nodes in the running scene, taps them and steps frames until a condition holds. Failures
 * come back as a Reached whose text mostly includes whatRuns(), so a stuck test tells which scene
 * and children were there.
 */
#include "tests/support/RunningScene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/nodes/Transition.h"
#include "tests/support/Touches.h"
#include "ui/UIHelper.h"

namespace testing_support {

namespace {

std::string className(const engine::Node* node) {
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(*node).name();
}

// A node is on show only if all its ancestors are visible too.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

engine::Scene* settledScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a transition the running scene is the transition itself, so callers get null until it
    // is over.
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return nullptr;
    return scene;
}

std::string whatRuns() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "no scene";
    std::string text = className(scene) + " [";
    const char* between = "";
    for (engine::Node* child : scene->getChildren()) {
        text += between + className(child);
        between = ", ";
    }
    return text + "]";
}

engine::Node* findNode(const std::string& name, engine::Node* root) {
    // A null root means the whole settled scene, so passing a dialog that is not there widens the
    // search.
    if (!root) root = settledScene();
    return root ? UIHelper::getChild(root, name) : nullptr;
}

Reached tapNode(engine::Node* node) {
    if (!node) return Reached::no("no node to tap in " + whatRuns());
    if (!shown(node)) return Reached::no(node->getName() + " is hidden");
    const engine::Vec2 at = centreOf(node);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // Points on the very edge are refused, and the negated form refuses NaN too. Whether the node
    // is enabled or covered is not checked, so callers wait for that first.
    if (!(at.x > 0 && at.y > 0 && at.x < screen.width && at.y < screen.height))
        return Reached::no(node->getName() + " is off the screen at " + std::to_string(at.x) + ", " +
                           std::to_string(at.y));
    tap(at);
    return {};
}

Reached tapNode(const std::string& name, engine::Node* root) {
    engine::Node* node = findNode(name, root);
    if (!node) return Reached::no("no node " + name + " in " + whatRuns());
    return tapNode(node);
}

Reached runUntil(const std::function<bool()>& done, int most, const std::string& what) {
    // The condition is tested before any step: with most = 2 it is checked after 0, 1 and 2
    // frames.
    for (int frames = 0; frames <= most; ++frames) {
        if (done()) return {};
        engine::Director::getInstance()->step();
    }
    return Reached::no(what + ": not after " + std::to_string(most) + " frames; running " + whatRuns());
}

}  // namespace testing_support
