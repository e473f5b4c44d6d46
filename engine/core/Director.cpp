#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes may outlive static destruction order.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(nullptr), _actions(new ActionManager()), _dispatcher(new EventDispatcher()) {
    // Created in the body because _scheduler is declared before _actions: in the initializer list
    // it would be initialized first and read _actions before it is set.
    _scheduler = new Scheduler(*_actions);
}

void Director::setView(View* view) { _view = view; }

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size{640, 1136}; }
Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size{640, 1136}; }
Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2{0, 0}; }

void Director::runWithScene(Scene* scene) {
    if (_running || _next) {
        logError("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // A new scene takes back an earlier end(), so hasEnded() turns false again.
    _ended = false;
    // Holds a reference until the switch. A scene still pending here is dropped without ever being
    // entered.
    _next = scene;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(_running.get()) != nullptr; }

void Director::setNextScene() {
    RefPtr<Scene> next = std::move(_next);
    RefPtr<Scene> old = _running;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
    // A transition ending hands over to its own incoming scene, which is already entered.
    bool endingTransition = oldTransition && !nextTransition && oldTransition->getInScene() == next.get();

    if (old && !nextTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    _running = next;
    if (!endingTransition) {
        next->onEnter();
        if (!nextTransition) next->onEnterTransitionDidFinish();
    }
    _dispatcher->setInputEnabled(!nextTransition);
    if (!nextTransition) _sceneChangeSweep = _frames + kSceneChangeSweepFrames;
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 point) {
    std::lock_guard<std::mutex> lock(_inputMutex);
    _input.push_back({false, phase, id, point, KeyCode::Unknown, false});
}

void Director::queueKey(KeyCode key, bool pressed) {
    std::lock_guard<std::mutex> lock(_inputMutex);
    // The touch fields are fillers; isKey makes the dispatcher skip them.
    _input.push_back({true, TouchPhase::Began, 0, {}, key, pressed});
}

void Director::dispatchQueuedInput() {
    // Swapping the queue out keeps the lock short and lets a listener queue input without
    // deadlocking; that input waits for the next frame.
    std::vector<QueuedInput> input;
    {
        std::lock_guard<std::mutex> lock(_inputMutex);
        input.swap(_input);
    }
    for (const QueuedInput& in : input) {
        if (in.isKey) {
            EventKeyboard event(in.key, in.pressed);
            _dispatcher->dispatchEvent(&event);
            continue;
        }
        Touch* touch = nullptr;
        auto it = _touches.find(in.id);
        if (in.phase == TouchPhase::Began) {
            if (it != _touches.end()) {  // a lost end: finish the old touch first
                _dispatcher->forgetTouch(it->second);
                it->second->release();
                _touches.erase(it);
            }
            // The map keeps the creator's reference, given up by the release() calls here and in
            // end().
            touch = new Touch(in.id, in.point);
            _touches[in.id] = touch;
        } else {
            if (it == _touches.end()) continue;  // never began: ignore
            touch = it->second;
            touch->moveTo(in.point);
        }
        EventTouch event(in.phase, touch);
        _dispatcher->dispatchEvent(&event);
        if (in.phase == TouchPhase::Ended || in.phase == TouchPhase::Cancelled) {
            _dispatcher->forgetTouch(touch);
            _touches.erase(in.id);
            touch->release();
        }
    }
}

void Director::mainLoop(double dt) {
    if (!_animating) return;
    ++_frames;
    _scheduler->beginFrame();
    dispatchQueuedInput();
    _scheduler->update(dt);
    if (_next) setNextScene();
    AutoreleasePool::instance().drain();
    drawScene();
    // Now and then, the pictures no screen drew for a while give their memory back; and
    // just after a scene took over, those of the scene it replaced.
    if (_renderer && _frames == _sceneChangeSweep)
        TextureCache::getInstance()->releaseIdlePictures(_frames, kSceneChangeSweepFrames);
    else if (_renderer && _frames % kIdleSweepFrames == 0)
        TextureCache::getInstance()->releaseIdlePictures(_frames);
}

void Director::step(int frames) {
    for (int i = 0; i < frames; ++i) mainLoop(kFixedStep);
}

void Director::drawScene() {
    // Without a renderer the view is not presented either.
    if (!_renderer) return;
    _renderer->beginFrame(_clearColor);
    if (_running) _running->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
    if (_view) _view->present();
}

void Director::end() {
    if (_running) {
        // Moved out first, so the exit callbacks already see no running scene and a nested end()
        // cannot exit it twice.
        RefPtr<Scene> running = std::move(_running);
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    _next.reset();
    for (auto& [id, touch] : _touches) {
        _dispatcher->forgetTouch(touch);
        touch->release();
    }
    _touches.clear();
    {
        std::lock_guard<std::mutex> lock(_inputMutex);
        _input.clear();
    }
    // Comes after the exit callbacks, so values they store are flushed too.
    KeyValueStore::getInstance()->flush();
    AutoreleasePool::instance().drain();
    _ended = true;
}

void Director::requestEnd() {
    // Queued functions run before actions, updates and timers, so none of those is halfway through
    // when the scene is torn down. While animation is stopped the request waits, as mainLoop
    // returns early.
    _scheduler->performInEngineThread([this] { end(); });
}

void Director::reset() {
    end();
    _actions->clear();
    _scheduler->clear();
    _dispatcher->removeAllEventListeners();
    _dispatcher->setInputEnabled(true);
    AutoreleasePool::instance().drain();
    _animating = true;
    _frames = 0;
    _sceneChangeSweep = 0;
}

}  // namespace engine
