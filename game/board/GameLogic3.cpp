#include "game/board/GameLogic3.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Random.h"
#include "engine/nodes/DrawNode.h"
#include "game/board/LevelFlags.h"
#include "ui/BoardSound.h"

namespace {

constexpr int kPairLightTag = 500;

struct Guide {
    int chapter;
    const char* key;
    rules::Kind raised;
};
constexpr Guide kGuides[] = {
    {1, "level_3_1", rules::Kind::Exchange},
    {3, "level_3_3", rules::Kind::Trap},
    {5, "level_3_5", rules::Kind::Connected},
};

const Guide* guideOfLevel() {
    for (const Guide& guide : kGuides) {
        if (BaseGameLogic::_bigLevel == guide.chapter && BaseGameLogic::_smallLevel == 1) return &guide;
    }
    return nullptr;
}

rules::Kind kindOf(const PlaySprite* cell) { return rules::kindOf(rules::Mode::Three, cell->getCurrentColor()); }

}  // namespace

GameLogic3* GameLogic3::create() { return engine::createAutoreleased<GameLogic3>(); }

bool GameLogic3::init() {
    if (!BaseGameLogic::init()) return false;
    loadModeSheets("gameSprite3.plist", "selectToGame3.plist");
    _gameModle = 3;
    _flipDelay = 0;
    setBaseCodes();
    _isChgSoundPlayed = false;
    setBreathingColor();
    initLogic();
    doGuide();
    return true;
}

void GameLogic3::setBreathingColor() {
    _breathColors = {{178, 255, 183}, {255, 190, 146}, {253, 127, 255},
                     {74, 244, 255},  {255, 248, 165}, {255, 163, 153}};
}

void GameLogic3::creatSprites(bool keepColours) {
    BaseGameLogic::creatSprites(false);
    addBreathings(keepColours);
}

void GameLogic3::setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) {
    BaseGameLogic::setSpriteProperty(cell, level, index);
    const rules::Cell& c = _game->board().cell(index);
    cell->setIndex(index);
    cell->setExchgOterIndex(c.exchgOtherIndex);
    cell->setHaveExchgOther(c.haveExchgOther);
    cell->setIsTrap(c.isTrap);
    cell->setHaveConnects(c.haveConnects);
    cell->setConnectIndex(c.connectIndex);
    const Guide* guide = guideOfLevel();
    if (guide && kindOf(cell) == guide->raised) _guideSprites.emplace_back(cell);
}

// ---- pair lights ----

void GameLogic3::addBreathings(bool keepColours) {
    if (!_game) return;
    const std::vector<rules::CellPair> pairs = rules::lightPairs(_game->board());
    _breathColours.assign(static_cast<int>(pairs.size()), keepColours,
                          [] { return engine::Random::instance().next(); });
    _usedBreathColors = _breathColours.used();
    for (size_t i = 0; i < pairs.size(); ++i) {
        setBreathColorIndex(keepColours, static_cast<int>(i));
        createBreathingLight(cellAt(pairs[i].a));
        createBreathingLight(cellAt(pairs[i].b));
    }
    setBreathColorIndex(keepColours, static_cast<int>(pairs.size()));
}

void GameLogic3::setBreathColorIndex(bool, int i) {
    _breathColorIndex = i < static_cast<int>(_usedBreathColors.size()) ? _usedBreathColors[static_cast<size_t>(i)] : 0;
}

bool GameLogic3::createBreathingLight(PlaySprite* cell) {
    if (!cell || cell->getChildByTag(kPairLightTag)) return false;
    engine::Sprite* light = frameSprite("playBreath.png");
    const engine::Size size = cell->getContentSize();
    light->setPosition(size.width / 2, size.height / 2);
    cell->addChild(light, -1, kPairLightTag);
    light->setScale(0.8f);
    light->setVisible(false);
    light->setColor(_breathColors[static_cast<size_t>(_breathColorIndex) % _breathColors.size()]);
    auto* grow = engine::Spawn::create(engine::EaseOut(engine::ScaleTo::create(0.8f, 1.0f), 1.2f),
                                       engine::FadeTo::create(0.8f, 120));
    auto* shrink = engine::Spawn::create(engine::EaseIn(engine::ScaleTo::create(0.8f, 0.7f), 1.2f),
                                         engine::FadeTo::create(0.8f, 200));
    light->runAction(engine::RepeatForever::create(engine::Sequence::create(grow, shrink)));
    return true;
}

// ---- touches ----

void GameLogic3::createListenerTouch() { addTouchListener(); }

bool GameLogic3::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_isCanTouch || _isTouching) return false;
    if (isRemoveGuide() || isGameOver()) return false;
    _isChgSoundPlayed = false;
    return pressCell(touch);
}

void GameLogic3::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const rules::StepResult step = dragTo(touch);
    if (step.outcome != rules::StepOutcome::BackStep) return;
    // Off the path means off this move, so an exchange pair never half-swaps.
    if (PlaySprite* leaving = cellAt(step.cell)) leaving->setSelect(false);
    if (!_touchPath.empty()) {
        PlaySprite* last = cellAt(_touchPath.back());
        setCurrentColor(last, last->getCurrentColor());
    }
}

void GameLogic3::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    BaseGameLogic::onTouchEnded(touch, event);
    resetSprtePreperty();
}

void GameLogic3::doCanMove(PlaySprite* cell, int index) {
    BaseGameLogic::doCanMove(cell, index);
    cell->setSelect(true);
}

void GameLogic3::resetSprtePreperty() {
    for (const auto& cell : _playSprites) {
        cell->setConnectTouchNums(0);
        cell->setSelect(false);
    }
}

// ---- the release ----

void GameLogic3::doActive() {
    if (_release.path.size() < 2) {
        BaseGameLogic::doActive();
        return;
    }
    showMove(false);
    doActiveAfter();
}

void GameLogic3::dotipsFlip(const std::vector<int>& cells, PlaySprite* first) {
    if (playHintList(cells, first)) showMove(true);
    clearCilps();
    resetSprtePreperty();
}

void GameLogic3::showMove(bool fromHintList) {
    std::vector<int> path = _release.path;
    setIsDelayFlip(path);
    for (int index : path) {
        if (PlaySprite* cell = cellAt(index)) cell->setSelect(true);
    }
    doTrapAdjust(path);
    runAfter(_flipDelay, [this] { playEffect("cable_release_%d.mp3", 5); });

    PlaySprite* first = cellAt(path.front());
    _trapLinesShown = false;
    for (int index : path) {
        if (PlaySprite* cell = cellAt(index)) doFlip(first, cell, fromHintList);
    }
    _exchanges.clear();
    for (const rules::CellSwap& swap : _release.swaps) doChgAction(cellAt(swap.a), cellAt(swap.b), fromHintList);
    engine::RefPtr<PlaySprite> kept(first);
    runAfter(_flipDelay, [this, kept] { landMove(kept.get()); });
}

void GameLogic3::landMove(PlaySprite* first) {
    for (const auto& [cell, partner] : _exchanges) cell->doExchgOther(partner);
    _exchanges.clear();
    for (const rules::CellFlip& flip : _release.flips) doBaseFlip(first, cellAt(flip.index), false, true);
}

void GameLogic3::setIsDelayFlip(const std::vector<int>&) { _flipDelay = _release.flipDelay; }

void GameLogic3::doTrapAdjust(std::vector<int>& path) {
    _trapLines.clear();
    _pathTraps.clear();
    for (const rules::TrapLine& line : _release.trapLines) {
        _pathTraps.push_back(line.trap);
        _trapLines.push_back(line.cells);
    }
    path = _release.moveCells;
}

void GameLogic3::doFlip(PlaySprite*, PlaySprite* cell, bool fromHintList) {
    switch (kindOf(cell)) {
        case rules::Kind::Trap:
            if (!fromHintList && !_trapLinesShown) {
                _trapLinesShown = true;
                addTrapLines();
            }
            break;
        case rules::Kind::Connected:
            doConnectFlip(cell, fromHintList);
            break;
        default:
            break;
    }
}

void GameLogic3::doChgAction(PlaySprite* cell, PlaySprite* partner, bool) {
    if (!cell || !partner) return;
    // Found by entry, not by column and row: those are traded only when the move lands.
    const int a = entryOf(cell);
    const int b = entryOf(partner);
    if (a < 0 || b < 0) return;
    std::swap(_playSprites[static_cast<size_t>(a)], _playSprites[static_cast<size_t>(b)]);
    if (!_isChgSoundPlayed) {
        _isChgSoundPlayed = true;
        board_sound::play("chgMove.mp3");
    }
    partner->runAction(engine::MoveTo::create(0.3f, placePosition(a)));
    cell->runAction(engine::MoveTo::create(0.3f, placePosition(b)));
    _exchanges.emplace_back(cell, partner);
}

void GameLogic3::doBaseFlip(PlaySprite* first, PlaySprite* cell, bool fromHintList, bool now) {
    if (!cell) return;
    if (now) {
        BaseGameLogic::doFlip(first, cell, fromHintList);
        return;
    }
    engine::RefPtr<PlaySprite> keptFirst(first);
    engine::RefPtr<PlaySprite> keptCell(cell);
    runAfter(_flipDelay, [this, keptFirst, keptCell, fromHintList] {
        BaseGameLogic::doFlip(keptFirst.get(), keptCell.get(), fromHintList);
    });
}

void GameLogic3::doConnectFlip(PlaySprite* cell, bool) {
    // Whether the pair flips is the rules' to say; the cell only counts itself.
    if (cell->isHaveConnects()) cell->setConnectTouchNums(1);
}

// ---- trap lines ----

void GameLogic3::addTrapLines() {
    for (size_t i = 0; i < _pathTraps.size() && i < _trapLines.size(); ++i) {
        if (_trapLines[i].size() >= 2) creatTrapLine(_trapLines[i], cellAt(_pathTraps[i]));
    }
}

void GameLogic3::creatTrapLine(const std::vector<int>& line, PlaySprite* trap) {
    if (!trap || line.size() < 2) return;
    const auto [low, high] = std::minmax_element(line.begin(), line.end());
    PlaySprite* lo = cellAt(*low);
    PlaySprite* hi = cellAt(*high);
    if (!lo || !hi) return;
    const float l = trap->getContentSize().width * _cellScale;
    const engine::Vec2 t = trap->getPosition();
    const engine::Vec2 a = lo->getPosition();
    const engine::Vec2 b = hi->getPosition();
    const bool isRow = lo->get_Y() == hi->get_Y();
    engine::Node* panelA = nullptr;
    engine::Node* panelB = nullptr;
    if (isRow) {
        panelA = createClipPanel(trap, {std::abs(t.x - a.x) - 0.6f * l, l}, {a.x + 0.3f * l, a.y}, {0, 0.5f});
        panelB = createClipPanel(trap, {std::abs(b.x - t.x) - 0.6f * l, l}, {t.x + 0.3f * l, t.y}, {0, 0.5f});
    } else {
        panelA = createClipPanel(trap, {l, std::abs(t.y - a.y) - 0.6f * l}, {a.x, a.y + 0.3f * l}, {0.5f, 0});
        panelB = createClipPanel(trap, {l, std::abs(b.y - t.y) - 0.6f * l}, {t.x, t.y + 0.3f * l}, {0.5f, 0});
    }
    board_sound::play("line_light.mp3");
    if (panelA) addClipPanelLine(panelA, isRow, true);
    if (panelB) addClipPanelLine(panelB, isRow, false);
}

engine::Node* GameLogic3::createClipPanel(engine::Node* node, engine::Size size, engine::Vec2 position,
                                          engine::Vec2 anchor) {
    // A trap at the end of its line has nothing to shine along on that side.
    if (!node || !node->getParent() || size.width <= 0 || size.height <= 0) return nullptr;
    auto* stencil = engine::DrawNode::create();
    stencil->drawSolidRect({0, 0}, {size.width, size.height}, engine::Color4F{0, 0, 1, 1});
    auto* panel = engine::ClippingNode::create(stencil);
    panel->setContentSize(size);
    panel->setAnchorPoint(anchor);
    panel->setPosition(position);
    node->getParent()->addChild(panel, -1);
    panel->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
    return panel;
}

void GameLogic3::addClipPanelLine(engine::Node* panel, bool isRow, bool towardLow) {
    if (_playSprites.empty()) return;
    const engine::Size size = panel->getContentSize();
    const float w = size.width;
    const float h = size.height;
    const float g = _playSprites.front()->getContentSize().width * _cellScale * 1.5f;
    float turn = 0;
    engine::Vec2 start;
    engine::Vec2 delta;
    if (isRow && towardLow) {
        turn = 180, start = {w, h / 2}, delta = {-w - g, 0};
    } else if (isRow) {
        turn = 0, start = {0, h / 2}, delta = {w + g, 0};
    } else if (towardLow) {
        turn = 90, start = {w / 2, h}, delta = {0, -h - g};
    } else {
        turn = 270, start = {w / 2, 0}, delta = {0, h + g};
    }
    engine::Sprite* streak = frameSprite("trapLine.png");
    streak->setAnchorPoint({1, 0.5f});
    streak->setRotation(turn);
    streak->setPosition(start);
    panel->addChild(streak);
    streak->runAction(engine::Sequence::create(engine::EaseIn(engine::MoveBy::create(0.2f, delta), 1.5f),
                                               engine::DelayTime::create(0.3f), engine::RemoveSelf::create()));
}

// ---- guides ----

bool GameLogic3::isAllUIBTsEnabeld() { return isFirstInGuide() && guideOfLevel() != nullptr; }

bool GameLogic3::isRemoveGuide() {
    if (!isAllUIBTsEnabeld()) return false;
    removeGuide();
    return true;
}

void GameLogic3::doGuide() {
    if (level_flags::restart || level_flags::tipsing) return;
    setIsFirstInGuide(true);
    if (const Guide* guide = guideOfLevel()) {
        createGuide(guide->key);
    } else {
        setIsFirstInGuide(false);
    }
}

void GameLogic3::tipingChangSprite(PlaySprite*, PlaySprite* b) {
    if (b && b->getIsTrap()) addTrapLines();
}
