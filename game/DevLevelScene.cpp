/*
 * Plays one board at a time and moves from level to level by replacing the whole scene. The mode,
 * chapter and level travel in statics of StartScene and BaseSelectScene: the create functions or
 * goOn write them, and init then picks the logic class and adds it as a child. update polls the
 * board each frame, feeds it autoplay touches and, once the result is ready, waits for the end
 * effects before showResult lets a tap through to goOn.
 */
#include "game/DevLevelScene.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Transition.h"
#include "game/BaseGameUI.h"
#include "game/GameLogic.h"
#include "game/GameLogic2.h"
#include "game/GameLogic3.h"
#include "game/LevelProgress.h"
#include "menus/BaseSelectScene.h"
#include "menus/StartScene.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"
#include "ui/Formatter.h"

namespace {
constexpr float kResultWait = 0.5f;  // as the level scene waits before its result dialog
constexpr int kAutoplayFrame = 60;   // lets the board's entry (fade, zoom) finish first
}  // namespace

bool DevLevelScene::_autoplay = false;

DevLevelScene* DevLevelScene::createLevel(int mode, int chapter, int level) {
    // create() takes no level, so the choice has to be in these statics before it runs.
    StartScene::_gameModle = mode;
    BaseSelectScene::_bigLevel = chapter;
    BaseSelectScene::_smallLevel = level;
    return create();
}

DevLevelScene* DevLevelScene::createNewest(int mode) {
    // Level 1-1 stands unless three checks pass: the progress is valid, it names a newest level,
    // and the table has that level for this mode.
    level_progress::LevelId level{1, 1};
    const Json::Value progress = ProgressFile::load(mode);
    const Json::Value table = level_table::load();
    if (ProgressFile::isValid(progress)) {
        const auto newest = level_progress::newestLevel(progress);
        if (newest && level_progress::hasLevel(table, mode, *newest)) level = *newest;
    }
    return createLevel(mode, level.big, level.small);
}

DevLevelScene* DevLevelScene::create() { return engine::createAutoreleased<DevLevelScene>(); }

bool DevLevelScene::init() {
    if (!Scene::init()) return false;
    // A traced hint gone astray starts the level again; a refused level says so.
    BaseGameLogic::_newLevelScene = [] { return DevLevelScene::create(); };
    // The hook captures nothing and looks up the running scene when it is called, so it cannot
    // hold a pointer to a scene that has since been replaced. If another kind of scene is running,
    // it does nothing.
    BaseGameLogic::_leaveLevel = [] {
        auto* shown = dynamic_cast<DevLevelScene*>(engine::Director::getInstance()->getRunningScene());
        if (shown && shown->_note) shown->_note->setString("This level cannot be played");
    };
    switch (StartScene::getGameModle()) {
        case 1: _logic = GameLogic::create(); break;
        case 2: _logic = GameLogic2::create(); break;
        case 3: _logic = GameLogic3::create(); break;
        default: break;
    }
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    _note = engine::Label::createWithTTF(formatToString("%d-%d", BaseGameLogic::_bigLevel, BaseGameLogic::_smallLevel),
                                         "zumd.ttf", 44);
    _note->setPosition(size.width / 2, size.height - 80);
    addChild(_note, 1);
    // A mode outside 1 to 3 leaves _logic null. The scene still opens and shows its level number,
    // but the touch listener and the per-frame update are set up just for a scene with a board.
    if (!_logic) return true;
    addChild(_logic, 0);
    // _autoplay is the wish shared by all scenes, _autoplaying this scene's answer: it is true
    // only when the board could load its stored moves. Otherwise the level is left to be played by
    // hand.
    _autoplaying = _autoplay && _logic->loadTipsMoves();
    if (_autoplay && !_autoplaying) _note->setString("This level has no stored solution");

    auto* taps = engine::EventListenerTouchOneByOne::create();
    // Returning false until the result is shown leaves earlier touches to the board.
    taps->onTouchBegan = [this](engine::Touch*, engine::Event*) { return _canGoOn; };
    taps->onTouchEnded = [this](engine::Touch*, engine::Event*) { goOn(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(taps, this);
    scheduleUpdate();
    return true;
}

void DevLevelScene::update(float) {
    if (_autoplaying && !_logic->_isResultReady) autoplayStep();
    // _resultSeen lets the rest run once, however many frames the result stays ready. Without it
    // the end effects and the timer would start again on each frame.
    if (_resultSeen || !_logic || !_logic->_isResultReady) return;
    _resultSeen = true;
    float wait = kResultWait;
    // In mode 2 this call also starts the end effects, and their length is added to the wait. A
    // win with no bursting cell gives 0.5 + 1.5 = 2 s.
    if (auto* mode2 = dynamic_cast<GameLogic2*>(_logic)) wait += mode2->DoGameOverThing();
    scheduleOnce([this](float) { showResult(); }, wait, "showResult");
}

void DevLevelScene::showResult() {
    _note->setString(BaseGameLogic::_isPass ? "Solved - tap for the next level" : "Not one colour - tap to retry");
    _canGoOn = true;
}

void DevLevelScene::goOn() {
    if (!_canGoOn) return;
    // Closed at once, so a second tap during the 0.3 s fade cannot replace the scene again.
    _canGoOn = false;
    // This static outlives the scene. Left true, it would make the next board skip its guide.
    BaseGameUI::_isTipsing = false;
    // After a win that opened a level the board names it; a replayed level is
    // followed by the one after it; a loss plays the level again.
    if (BaseGameLogic::_isPass && BaseGameLogic::_isPassNewLevel) {
        BaseSelectScene::_bigLevel = BaseGameLogic::_bigLevel;
        BaseSelectScene::_smallLevel = BaseGameLogic::_smallLevel;
    } else if (BaseGameLogic::_isPass && _logic->createNextLevelName()) {
        BaseSelectScene::_bigLevel = _logic->_nextBigLevel;
        BaseSelectScene::_smallLevel = _logic->_nextSmallLevel;
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.3f, DevLevelScene::create(), engine::Color3B::white()));
}

// Gives at most one touch per call. With the queue empty it first expands the next stored move:
// cells {4, 5, 9} become Began 4, Moved 5, Moved 9 and Ended 9, spread over four calls. Each
// stored move needs at least one cell, because its front and back are read.
void DevLevelScene::autoplayStep() {
    if (_fingers.empty()) {
        // Asked only while the queue is empty, so a move that has begun is given to its end
        // without waiting again.
        const bool ready = _logic->getCount() >= kAutoplayFrame && _logic->_isCanTouch && !_logic->_isTouching;
        if (!ready || _nextMove >= _logic->_tipsMoves.size()) return;
        const std::vector<int>& move = _logic->_tipsMoves[_nextMove];
        // _nextMove does not advance in this case, so the same move is expanded again once the
        // guide is gone.
        if (_logic->isAllUIBTsEnabeld()) {
            // A first-level guide shows: the first tap only puts it away.
            _fingers = {{engine::TouchPhase::Began, move.front()}, {engine::TouchPhase::Ended, move.front()}};
        } else {
            _fingers.push_back({engine::TouchPhase::Began, move.front()});
            for (size_t i = 1; i < move.size(); ++i) _fingers.push_back({engine::TouchPhase::Moved, move[i]});
            _fingers.push_back({engine::TouchPhase::Ended, move.back()});
            ++_nextMove;
        }
    }
    const Finger finger = _fingers.front();
    // Taken off before the range check, so a cell number outside the board is dropped instead of
    // blocking the queue for good.
    _fingers.erase(_fingers.begin());
    if (finger.cell < 0 || finger.cell >= static_cast<int>(_logic->_playSprites.size())) return;
    // The sprite's position is in the board's own space, while a queued touch is given in world
    // space.
    const engine::Vec2 at = _logic->convertToWorldSpace(_logic->_playSprites[static_cast<size_t>(finger.cell)]->getPosition());
    engine::Director::getInstance()->queueTouch(finger.phase, 1, at);
}
