#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/events/Event.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;
class View;

// Runs the frame loop and owns the running scene. One frame, always in this
// order: the pending scene change from the last frame is already in place;
// queued input is dispatched; the scheduler runs functions from other threads,
// actions, updates and timers; a scene change asked for in the frame takes
// place; the autorelease pool drains; the frame is drawn.
class Director {
public:
    static Director* getInstance();
    // One frame in tests and in the headless runner.
    static constexpr double kFixedStep = 1.0 / 60.0;

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actions; }
    EventDispatcher* getEventDispatcher() const { return _dispatcher; }

    void setView(View* view);
    View* getView() const { return _view.get(); }
    // The design size fitted to the screen; the same as the visible size.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // The first scene; takes effect in the next frame.
    void runWithScene(Scene* scene);
    // Replaces the running scene (or the one still pending) in this or the next frame.
    void replaceScene(Scene* scene);
    // The scene on screen, or a transition while one runs.
    Scene* getRunningScene() const { return _running.get(); }
    bool isInTransition() const;

    // While stopped, frames do nothing.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    void setClearColor(Color4B color) { _clearColor = color; }

    // Draws with this renderer at the end of each frame; none draws nothing.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    // Input, queued until the start of the next frame. Points in design coordinates.
    void queueTouch(TouchPhase phase, int id, Vec2 point);
    void queueKey(KeyCode key, bool pressed);

    // One frame of dt seconds.
    void mainLoop(double dt);
    // frames frames of 1/60 s each (tests).
    void step(int frames = 1);
    uint64_t getTotalFrames() const { return _frames; }

    // Ends the game: every running node gets its onExit, the store is flushed.
    void end();
    // end() at the start of the next frame, outside whatever callback asks for it.
    void requestEnd();
    // end() has run since the last scene was set: the desktop loop stops.
    bool hasEnded() const { return _ended; }
    // end(), then forgets every action, schedule and listener: a clean engine for the next test.
    void reset();

private:
    Director();
    void setNextScene();
    void dispatchQueuedInput();
    void drawScene();

    Scheduler* _scheduler;
    ActionManager* _actions;
    EventDispatcher* _dispatcher;
    RefPtr<View> _view;
    Renderer* _renderer = nullptr;
    RefPtr<Scene> _running;
    RefPtr<Scene> _next;
    bool _animating = true;
    bool _displayStats = false;
    double _animationInterval = kFixedStep;
    Color4B _clearColor{0, 0, 0, 255};
    uint64_t _frames = 0;
    // How often the frame loop looks for pictures no screen has drawn for a while.
    static constexpr uint64_t kIdleSweepFrames = 60;
    // Frames after a scene takes over (a transition's end too) when the pictures not
    // drawn since give their memory back: the scene gone left them.
    static constexpr uint64_t kSceneChangeSweepFrames = 2;
    uint64_t _sceneChangeSweep = 0;  // the frame of that sweep, 0 for none
    bool _ended = false;

    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };
    std::mutex _inputMutex;
    std::vector<QueuedInput> _input;
    std::map<int, Touch*> _touches;  // retained, by finger id
};

}  // namespace engine
