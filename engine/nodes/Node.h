#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// A node of the scene graph. A parent holds one reference to each child;
// removing a child gives it up. Children are drawn in z-order, ties in the
// order they were added; children with negative z-order are drawn before
// their parent.
class Node : public Ref {
public:
    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // ---- tree ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing a node that is not a child does nothing.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // The direct child with this tag or name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The scene this node is in, or nullptr.
    Scene* getScene() const;
    // Children sorted by z-order, then by arrival.
    void sortAllChildren();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // ---- geometry ----
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return _position; }
    void setPositionX(float x) { setPosition({x, _position.y}); }
    void setPositionY(float y) { setPosition({_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    Size getContentSize() const { return _contentSize; }
    void setScale(float scale);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The x scale (like the engine's plain scale getter).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    // A turn about the node's vertical axis in degrees (the card flip), drawn in perspective.
    void setRotation3DY(float degrees) { _rotation3DY = degrees; }
    float getRotation3DY() const { return _rotation3DY; }

    // Parent space of the node's content: position, rotation, scale, skew, anchor.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // ---- look ----
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    // Opacity after the cascade from parents that pass theirs on.
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return _realColor; }
    Color3B getDisplayedColor() const { return _displayedColor; }
    // When on, this node's displayed opacity or colour multiplies its children's.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void setFlippedX(bool flipped) { _flippedX = flipped; }
    virtual void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // ---- life cycle ----
    // Called when the node joins a running scene, children after the parent.
    virtual void onEnter();
    // Called when a scene transition into this node's scene has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when a scene transition out of this node's scene starts.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene.
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops every action and schedule of this node and its children.
    virtual void cleanup();
    // Holds this node's actions, schedules and listeners until resume().
    void pause();
    void resume();

    // ---- actions ----
    // Runs the action on this node; it takes its first step in the next frame.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- schedules ----
    // Calls update(dt) every frame; lower priorities run first, ties in the order scheduled.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Calls callback every interval seconds (every frame for 0), repeat + 1 times
    // (for ever by default), the first time after delay + interval.
    using TimerCallback = std::function<void(float)>;
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // ---- drawing ----
    // Draws this node and its children (children with negative z first).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws the node's own content; nodeToWorld maps content points to the screen.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // When on, the node and its subtree are drawn through a picture of the screen that
    // the renderer keeps while they draw the same: for full-screen layers that change
    // seldom (a backdrop drawn first, a dialog's covers over the board).
    void setDrawnCached(bool cached) { _drawnCached = cached; }
    bool isDrawnCached() const { return _drawnCached; }

    // ---- components ----
    // Objects kept with the node, one reference each, by key: other parts of the
    // engine hang their per-node data here (layouts keep placement rules).
    // nullptr removes the entry.
    void setComponent(const std::string& key, Ref* component);
    Ref* getComponent(const std::string& key) const;

    // When the node joined its parent: children of equal z-order are drawn in this order.
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

protected:
    // Recomputes the displayed opacity and colour from the parent's.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;

    // visit() without its check of visibility and of the cached picture.
    void visitTree(Renderer& renderer, const AffineTransform& parentToWorld);
    void setParent(Node* parent) { _parent = parent; }
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _childrenSorted = true;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    int _tag = -1;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _skewX = 0, _skewY = 0;
    float _rotation3DY = 0;

    bool _visible = true;
    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;
    bool _flippedX = false, _flippedY = false;
    bool _drawnCached = false;

    bool _running = false;
    std::vector<std::pair<std::string, Ref*>> _components;  // retained
};

}  // namespace engine
