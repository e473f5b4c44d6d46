#include "game/board/GameLogic2.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/board/LevelFlags.h"
#include "ui/BoardSound.h"

namespace {
constexpr int kGuideChapter = 5;
constexpr int kMarkTag = 501;
}  // namespace

GameLogic2* GameLogic2::create() { return engine::createAutoreleased<GameLogic2>(); }

bool GameLogic2::init() {
    if (!BaseGameLogic::init()) return false;
    loadModeSheets("gameSprite2.plist", "selectToGame2.plist");
    _gameModle = 2;
    setBaseCodes();
    _moveCount = 0;
    _startCount = 0;
    initLogic();
    doGuide();
    return true;
}

void GameLogic2::creatSprites(bool) {
    BaseGameLogic::creatSprites(false);
    _moveCount = 0;
    _startCount = _game ? _game->startCount() : 0;
}

void GameLogic2::setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) {
    BaseGameLogic::setSpriteProperty(cell, level, index);
    cell->setIsTSprite(_game->board().cell(index).isTSprite);
    if (cell->isTSprite()) showMark(cell);
    if (isLevel(kGuideChapter, 1) && isMofaPlay(cell->getCurrentColor())) _guideSprites.emplace_back(cell);
}

void GameLogic2::showMark(PlaySprite* cell) {
    // The mark keeps its own colour on cells of either; it fades and turns with its cell.
    engine::Sprite* mark = frameSprite("game2_mark.png");
    const engine::Size size = cell->getContentSize();
    mark->setPosition(size.width / 2, size.height / 2);
    cell->addChild(mark, 1, kMarkTag);
    cell->setCascadeOpacityEnabled(true);
}

void GameLogic2::createListenerTouch() { addTouchListener(); }

bool GameLogic2::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_isCanTouch || _isTouching) return false;
    if (isRemoveGuide() || isGameOver()) return false;
    return pressCell(touch);
}

void GameLogic2::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const rules::StepResult step = dragTo(touch);
    if (step.outcome == rules::StepOutcome::BackStep && !_touchPath.empty()) {
        PlaySprite* last = cellAt(_touchPath.back());
        setCurrentColor(last, last->getCurrentColor());
    }
}

void GameLogic2::doActive() {
    if (_game) _moveCount = _game->moveCount();
    BaseGameLogic::doActive();
}

bool GameLogic2::isAllUIBTsEnabeld() { return isFirstInGuide() && isLevel(kGuideChapter, 1); }

void GameLogic2::tipingChangSprite(PlaySprite*, PlaySprite*) {}

void GameLogic2::doGuide() {
    if (level_flags::restart || level_flags::tipsing) return;
    setIsFirstInGuide(true);
    if (isLevel(kGuideChapter, 1)) {
        createGuide("level_2_5");
    } else {
        setIsFirstInGuide(false);
    }
}

bool GameLogic2::isRemoveGuide() {
    if (!isAllUIBTsEnabeld()) return false;
    removeGuide();
    return true;
}

float GameLogic2::DoGameOverThing() {
    // The rules named the cells left to burst and the marked cells to fade.
    float wait = 0;
    for (int index : _release.burst) {
        if (PlaySprite* cell = cellAt(index)) {
            doGameOverMofasFlop(cell, cell->getCurrentColor());
            wait = 1;
        }
    }
    if (_isPass) {
        for (int index : _release.fadingMarked) {
            PlaySprite* cell = cellAt(index);
            if (cell) runAfter(wait, [this, cell] { doGameOverTsprite(cell); });
        }
    }
    float result = 0.6f;
    if (wait > 0.1f) {
        board_sound::play("mofaSound.mp3");
        result = wait + 0.6f;
    }
    if (_isPass) {
        runAfter(wait, [] { board_sound::play("doOverTSprite.mp3"); });
        result = wait + 1.5f;
    }
    return result;
}

void GameLogic2::doGameOverMofasFlop(PlaySprite* cell, int code) {
    const engine::Size size = cell->getContentSize();
    createParticle(cell, {size.width / 2, size.height / 2}, "boom_magic.plist");
    const std::string picture = code > 250 ? "game2_252.png" : "game2_202.png";
    cell->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                             engine::CallFunc::create([cell, picture] { cell->setSpriteFrame(picture); })));
}

void GameLogic2::doGameOverTsprite(PlaySprite* cell) {
    cell->runAction(engine::Spawn::create(engine::FadeOut::create(0.4f), engine::ScaleTo::create(0.4f, 0)));
}

bool GameLogic2::isMofaPlay(int code) const { return rules::kindOf(rules::Mode::Two, code) == rules::Kind::Magic; }

bool GameLogic2::isTouchStart(int code) const { return rules::canStartPath(rules::Mode::Two, code); }

void GameLogic2::createParticle(engine::Node* node, engine::Vec2 position, const std::string& file) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create(file);
    if (!burst) return;
    burst->setAutoRemoveOnFinish(true);
    burst->setPositionType(engine::ParticleSystem::PositionType::Grouped);
    burst->setPosition(position);
    node->addChild(burst);
}
