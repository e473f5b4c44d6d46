/*
 * Keeps the scene tree: parents hold references to their children, and position, opacity, colour,
 * running state and drawing all pass from parent to child. Adding a child to a running node makes
 * it enter at once, and removing one runs its exit callbacks before it is unlinked and released.
 * Actions, timers and event listeners live in services shared through the Director, keyed by the
 * node's address; they are paused while the node isn't running and removed when it is destroyed.
 * Each frame visit() composes the transforms downwards and draws the children in z order around
 * the node itself.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Shared by all nodes, so later additions get higher numbers whichever parent they go to.
uint64_t g_nextArrival = 1;
}

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
    // Children go first so none is left pointing at a dead parent.
    for (Node* child : _children) {
        // A child that others still hold outlives this node, so its parent pointer must be reset
        // before the release.
        child->setParent(nullptr);
        child->release();
    }
    _children.clear();
    for (auto& entry : _components) entry.second->release();
    Director* director = Director::getInstance();
    // These services know the node by its address, and the update timer's callback captures it.
    // Entries left behind would reach a destroyed object.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Scheduler& Node::scheduler() const { return *Director::getInstance()->getScheduler(); }
ActionManager& Node::actionManager() const { return *Director::getInstance()->getActionManager(); }

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->_parent) {
        logError("Node::addChild: the child already has a parent");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The two-argument version ignores null and reports a child that already has a parent. Going
    // there first leaves the tag of a refused child unchanged.
    if (!child || child->_parent) return addChild(child, localZOrder);
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->_parent) return addChild(child, localZOrder);
    child->_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // The parent's own reference, given back by detachChild or the destructor.
    child->retain();
    child->_localZOrder = z;
    child->_orderOfArrival = g_nextArrival++;
    // Set before the callbacks below, so that onEnter can already reach the parent and the scene.
    child->setParent(this);
    _children.push_back(child);
    // Sorting waits until the next visit, so adding many children costs one sort.
    _childrenSorted = false;
    if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
    // Under a parent that isn't running yet, the child enters later, with the parent's own
    // onEnter.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(size_t(it - _children.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    // The exit callbacks run while the child is still linked, so they can use its parent. A child
    // that never entered gets none.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, paused by onExit, and they go on if
    // it is added to a running node again.
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    // The callbacks above may have changed the list: find the child again unless it is still in place.
    auto it = index < _children.size() && _children[index] == child ? _children.begin() + long(index)
                                                                   : std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    // Comes last, since it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Taking children from the end moves no others, and checking the list each time also removes those
// added by exit callbacks.
void Node::removeAllChildren(bool cleanup) {
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    // Climbs to the root of the tree, so the result is nullptr for a node whose topmost ancestor
    // isn't a Scene.
    const Node* node = this;
    while (node->_parent) node = node->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::sortAllChildren() {
    if (_childrenSorted) return;
    // Equal z values fall back on the order of adding: children with z 0, -1, 0 added in that
    // order are drawn second, first, third.
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenSorted = true;
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    _localZOrder = z;
    // The arrival number stays the same, so among children with the new z the node takes its place
    // by when it was added.
    if (_parent) _parent->_childrenSorted = false;
}

// ---- geometry ----

void Node::setPosition(Vec2 position) { _position = position; }
void Node::setAnchorPoint(Vec2 anchor) { _anchorPoint = anchor; }
// An anchor of (0.5, 0.5) on a size of 100 by 40 is the point (50, 20).
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}
void Node::setContentSize(Size size) { _contentSize = size; }
void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScale(float sx, float sy) { _scaleX = sx; _scaleY = sy; }
void Node::setScaleX(float sx) { _scaleX = sx; }
void Node::setScaleY(float sy) { _scaleY = sy; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setSkewX(float degrees) { _skewX = degrees; }
void Node::setSkewY(float degrees) { _skewY = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // Content point -> minus anchor -> skew -> scale -> rotate (clockwise) -> plus position.
    Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t = AffineTransform::translation(-anchor.x, -anchor.y);
    if (_skewX != 0 || _skewY != 0) {
        // A horizontal skew of 45 degrees has a tangent of 1 and moves (0, 10) to (10, 10).
        AffineTransform skew{1, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)), 1, 0, 0};
        t = t.then(skew);
    }
    t = t.then(AffineTransform{_scaleX, 0, 0, _scaleY, 0, 0});
    if (_rotation != 0) {
        float r = degreesToRadians(_rotation);
        float c = std::cos(r), s = std::sin(r);
        // Positive angles turn clockwise with y up: at 90 degrees (10, 0) goes to (0, -10).
        t = t.then(AffineTransform{c, -s, s, c, 0, 0});
    }
    // The anchor was moved to the origin at the start, so skew, scale and rotation leave it there
    // and it lands exactly on the position.
    return t.then(AffineTransform::translation(_position.x, _position.y));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Goes outwards from the node, since each parent's transform applies to the result of the one
    // below it. Nothing is cached, so the cost grows with depth.
    for (const Node* p = _parent; p; p = p->_parent) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
// Measures from the anchor point instead of the content box's origin. convertToWorldSpaceAR undoes
// this by adding the anchor before it converts.
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The box is in the parent's space and covers this node's content size alone, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, _contentSize.width, _contentSize.height});
}

// ---- look ----

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // A parent that doesn't cascade counts as fully opaque, so the node shows its own opacity.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Opacity 128 under a displayed 128 gives 128 * 128 / 255 = 64, rounded down. The node's own
    // value is kept apart, so it comes back when the parent is opaque again.
    _displayedOpacity = uint8_t(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacity)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(Color3B color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3B parent) {
    _displayedColor = {uint8_t(_realColor.r * parent.r / 255), uint8_t(_realColor.g * parent.g / 255),
                       uint8_t(_realColor.b * parent.b / 255)};
    if (_cascadeColor)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Passing 255 when cascading is turned off takes the parent's share out of the children, which
    // would otherwise keep the dimmed value.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::white());
}

// ---- components ----

void Node::setComponent(const std::string& key, Ref* component) {
    auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& e) { return e.first == key; });
    // Retained before the old one is released, so setting the same component again can't destroy
    // it in between.
    if (component) component->retain();
    if (it != _components.end()) {
        Ref* old = it->second;
        // A null component removes the entry; setting null for an unknown key does nothing.
        if (component) it->second = component;
        else _components.erase(it);
        old->release();
    } else if (component) {
        _components.emplace_back(key, component);
    }
}

// The caller gets no reference of its own and must retain the component to keep it beyond its
// removal.
Ref* Node::getComponent(const std::string& key) const {
    for (const auto& entry : _components)
        if (entry.first == key) return entry.second;
    return nullptr;
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children are visited, so a child added from one of their callbacks enters at
    // once through insertChild.
    _running = true;
    // Starts whatever was added while the node was not running, since such actions and timers
    // begin paused.
    resume();
    // A copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        // Skips children that a sibling's callback has removed, and those that have already
        // entered. The reference taken above keeps a removed child valid until this check.
        if (child->_parent == this && !child->_running) child->onEnter();
        child->release();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        // Children that have been moved elsewhere during the loop are left out, as in onEnter.
        if (child->_parent == this) child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so actions or timers they add to this node start paused.
    _running = false;
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
        child->release();
    }
}

// Drops actions and timers in the whole subtree, running or not. Event listeners stay until the
// node is destroyed.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : _children) child->cleanup();
}

void Node::pause() {
    // The three services must be paused and resumed together, or the node would be half active
    // while out of the scene.
    actionManager().pauseTarget(this);
    scheduler().pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    actionManager().resumeTarget(this);
    scheduler().resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument starts the action paused when the node isn't running; resume() in onEnter
    // sets it going.
    actionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActions(this); }

// ---- schedules ----

void Node::scheduleUpdate(int priority) {
    // The callback holds a plain pointer to the node, which the unscheduling in the destructor
    // keeps from being used too late.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !_running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // An interval of 0 and no repeats leave a single call after the delay.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!_visible) return;
    // The callback captures its arguments by reference, so it must run before drawCached returns.
    if (_drawnCached) return renderer.drawCached(this, [&] { visitTree(renderer, parentToWorld); });
    visitTree(renderer, parentToWorld);
}

void Node::visitTree(Renderer& renderer, const AffineTransform& parentToWorld) {
    AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    // The card turn bends everything below this node, so it is handed to the renderer
    // rather than folded into the (flat) transform.
    bool turned = std::fmod(_rotation3DY, 360.0f) != 0.0f;
    // The turn pivots on the anchor point in world space. Whole turns such as 360 or -720 count as
    // flat and are left out.
    if (turned) renderer.pushCardTurn(toWorld.apply(getAnchorPointInPoints()), _rotation3DY);
    sortAllChildren();
    size_t i = 0;
    // Children with negative z lie behind the node's own drawing. Both loops share i and index the
    // live list, so children must not be added or removed while drawing.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, toWorld);
    // Must match the push above, after the last child, or the turn would carry over to nodes drawn
    // later.
    if (turned) renderer.popCardTurn();
}

}  // namespace engine
