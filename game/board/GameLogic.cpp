#include "game/board/GameLogic.h"

#include "engine/actions/ActionInterval.h"
#include "engine/events/Touch.h"
#include "game/board/LevelFlags.h"
#include "ui/BoardSound.h"

namespace {
constexpr int kGuideChapter = 9;
}  // namespace

GameLogic* GameLogic::create() { return engine::createAutoreleased<GameLogic>(); }

bool GameLogic::init() {
    if (!BaseGameLogic::init()) return false;
    loadModeSheets("gameSprite.plist", "selectToGame.plist");
    _gameModle = 1;
    setBaseCodes();
    // Mode 1 is marked entered by its select scene, not here.
    buildBoard();
    if (isLevel(kGuideChapter, 1) && !level_flags::tipsing && !level_flags::restart) {
        setIsFirstInGuide(true);
        createGuide("level_1_9");
    }
    startPlay();
    return true;
}

void GameLogic::setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) {
    BaseGameLogic::setSpriteProperty(cell, level, index);
    if (isLevel(kGuideChapter, 1) && isNeighbourFlipping(cell->getCurrentColor())) _guideSprites.emplace_back(cell);
}

std::string GameLogic::getSpriteFile(PlaySprite* cell) { return modeOnePicture(cell->getCurrentColor(), _bigLevel); }

void GameLogic::createListenerTouch() { addTouchListener(); }

bool GameLogic::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_isCanTouch || _isTouching || isGameOver()) return false;
    if (isAllUIBTsEnabeld()) {
        removeGuide();
        return false;
    }
    return pressCell(touch);
}

void GameLogic::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const rules::StepResult step = dragTo(touch);
    if (step.outcome == rules::StepOutcome::Blocked) {
        guaiWuEffect(cellAt(step.cell), 1.4f);
        board_sound::play("guaiwu.mp3");
    } else if (step.outcome == rules::StepOutcome::BackStep) {
        newVaryChangeActive(cellAt(step.cell));  // the neighbours turn back
    }
}

void GameLogic::doCanMove(PlaySprite* cell, int index) {
    BaseGameLogic::doCanMove(cell, index);
    if (isNeighbourFlipping(cell->getCurrentColor())) newVaryChangeActive(cell);
}

void GameLogic::newVaryChangeActive(PlaySprite* cell) {
    if (!cell || _lastStep.cell != placeOf(cell)) return;
    for (const rules::CellFlip& turned : _lastStep.neighbourFlips) newVarySpriteTurn(cellAt(turned.index));
}

void GameLogic::newVarySpriteTurn(PlaySprite* cell) {
    if (!cell) return;
    const int code = rules::neighbourTurnedCode(cell->getCurrentColor());
    if (code == cell->getCurrentColor()) return;
    showCodeChange(cell, code);
}

void GameLogic::guaiWuEffect(PlaySprite* cell, float factor) {
    if (!cell) return;
    const float s = _cellScale;
    cell->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.08f, s * factor), engine::ScaleTo::create(0.05f, s * factor * 0.9f),
         engine::ScaleTo::create(0.05f, s * factor * 1.1f), engine::ScaleTo::create(0.06f, s * factor * 0.9f),
         engine::ScaleTo::create(0.06f, s)}));
}

PlaySprite* GameLogic::newGetTrunSprite(int column, int row) { return cellAt(column + row * _cols); }

bool GameLogic::isAllUIBTsEnabeld() { return isFirstInGuide() && isLevel(kGuideChapter, 1); }

void GameLogic::tipingChangSprite(PlaySprite*, PlaySprite* b) {
    if (b && isNeighbourFlipping(b->getCurrentColor())) newVaryChangeActive(b);
}
