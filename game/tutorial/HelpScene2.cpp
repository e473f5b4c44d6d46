// The script of the tutorial of mode 2.
#include "game/tutorial/HelpScene2.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/board/GameLogic2.h"
#include "ui/BoardSound.h"
#include "ui/Formatter.h"

namespace {
constexpr int kBoards = 3;
}  // namespace

engine::Scene* HelpScene2::createScene() { return sceneWith<HelpScene2>(); }

HelpScene2* HelpScene2::create() { return engine::createAutoreleased<HelpScene2>(); }

bool HelpScene2::init() {
    if (!BaseHelpScene::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameSprite2.plist");
    _gameModle = 2;
    setBaseCodes();
    createLabel();
    runAfter(6.5f, [this] { initHelp(); });
    scheduleUpdate();
    return true;
}

void HelpScene2::setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) {
    BaseHelpScene::setSpriteProperty(cell, level, index);
    cell->setIsTSprite(_game->board().cell(index).isTSprite);
    if (cell->isTSprite()) GameLogic2::showMark(cell);
}

void HelpScene2::checkHelpGameOver() {
    if (!isGameOver()) return;
    cancelBriefCaption();
    const int step = _helpStep;
    if (isSucceessEnd()) {
        runAfter(1.0f, [this] { DoGameOverThing(); });
        _helpFailCount = 0;
        _helpStep = step + 1;
        runAfter(1.5f, [this] { doSucces(_helpTexts); });
        if (_helpStep > kBoards) return;
        setHelpText(formatToString("pass2_%d", step), 0.8f, true);
        runAfter(5.0f, [this] { fadeAll(false, 0.5f); });
        runAfter(6.0f, [this] { restartSprites(); });
        return;
    }
    // Two failures on a board, and the rebuilt board replays its solution.
    ++_helpFailCount;
    setHelpText(formatToString("fail1_%d", step), 0.8f, true);
    runAfter(3.5f, [this] { fadeAll(false, 0.5f); });
    runAfter(4.5f, [this] { restartSprites(); });
}

void HelpScene2::doSucces(Json::Value) {
    if (_helpStep != kBoards + 1) return;
    removeTouchListener();
    runAfter(1.0f, [this] { fadeAll(false, 0.5f); });
    runAfter(1.5f, [this] {
        clearForEnd();
        setHelpText(formatToString("pass2_%d", kBoards), 0.8f, true);
    });
    runAfter(4.5f, [this] { setHelpText("end2_3_1", 0.8f, true); });
    runAfter(7.5f, [this] { setHelpText("end2_3_2", 0.8f, true); });
    runAfter(10.5f, [this] { chgScene(); });
}

void HelpScene2::DoGameOverThing() {
    for (const auto& cell : _playSprites) {
        if (!cell->isTSprite()) continue;
        cell->runAction(engine::Spawn::create(engine::FadeOut::create(0.4f), engine::ScaleTo::create(0.4f, 0)));
    }
    board_sound::play("doOverTSprite.mp3");
}

void HelpScene2::doResouce() {
    BaseHelpScene::doResouce();
    unloadSheet("gameSprite2");
}

void HelpScene2::replaceSelect() { openSelectScene(2); }
