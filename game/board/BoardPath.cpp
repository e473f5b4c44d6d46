// The drag: press on a start cell, step onto neighbours, step back, and the
// cable that grows between the path's cells and flows towards the newest one.
#include <array>
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/DrawNode.h"
#include "game/board/BaseGameLogic.h"
#include "ui/BoardSound.h"
#include "ui/Formatter.h"

namespace {

// Which way a cable piece flows, as its sprite's tag: towards +x, -y, -x, +y.
constexpr int kFlowRight = 1;
constexpr int kFlowDown = 2;
constexpr int kFlowLeft = 3;
constexpr int kFlowUp = 4;
constexpr const char* kLineScroll = "lineScroll";

}  // namespace

// ---- touches ----

engine::EventListener* BaseGameLogic::addTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    listener->setSwallowTouches(false);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

bool BaseGameLogic::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_isCanTouch || _isTouching || isGameOver()) return false;
    return pressCell(touch);
}

void BaseGameLogic::onTouchMoved(engine::Touch* touch, engine::Event*) { dragTo(touch); }

void BaseGameLogic::onTouchEnded(engine::Touch*, engine::Event*) { doTouchEnd(); }

void BaseGameLogic::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }

bool BaseGameLogic::pressCell(engine::Touch* touch) {
    _hasNewTouchCell = false;
    if (!_game) return false;
    const int index = cellIndexAt(convertToNodeSpace(touch->getLocation()));
    if (index < 0) return false;
    const rules::PressResult press = _game->press(index);
    if (press.outcome == rules::PressOutcome::NotAStart) playNoWay();
    if (press.outcome != rules::PressOutcome::Started) return false;
    _isTouching = true;
    playEffect("cable_press_%d.mp3", 5);
    chooseEffect(cellAt(index));
    _touchPath = _game->touchPath();
    _lastTouchIndex = index;
    return true;
}

rules::StepResult BaseGameLogic::dragTo(engine::Touch* touch) {
    rules::StepResult result;
    if (!_isTouching || !_game || _touchPath.empty()) return result;
    const int index = cellIndexAt(convertToNodeSpace(touch->getLocation()));
    if (index < 0) return result;
    PlaySprite* cell = cellAt(index);
    if (cell->getCurrentColor() == _emptyColor) return result;
    // Still on the cell handled last: a cell is handled once per visit.
    if (index == _lastTouchIndex && !_hasNewTouchCell) return result;
    if (index != _lastTouchIndex) _hasNewTouchCell = true;
    _lastTouchIndex = index;

    PlaySprite* last = cellAt(_touchPath.back());
    result = _game->step(index);
    _lastStep = result;
    switch (result.outcome) {
        case rules::StepOutcome::BackStep:
            playMoveEffect(cellAt(result.cell));
            _touchPath = _game->touchPath();
            clearlastClips();
            break;
        case rules::StepOutcome::OlderCell:
            playNoWay();
            break;
        case rules::StepOutcome::Joined:
            _touchPath = _game->touchPath();
            if (isCanTouchMove(cell, last)) doCanMove(cell, index);
            break;
        case rules::StepOutcome::NotNeighbour:
            isCanTouchMove(cell, last);
            break;
        case rules::StepOutcome::Ignored:
        case rules::StepOutcome::OnLastCell:
        case rules::StepOutcome::Blocked:
            break;
    }
    _hasNewTouchCell = false;
    return result;
}

bool BaseGameLogic::isCanTouchMove(PlaySprite* cell, PlaySprite* lastCell) {
    const int a = placeOf(cell);
    const int b = placeOf(lastCell);
    if (a == b || _game->board().areNeighbours(a, b)) return true;
    playNoWay();
    return false;
}

void BaseGameLogic::doCanMove(PlaySprite* cell, int) {
    chooseEffect(cell);
    if (_touchPath.size() >= 2) createLine(cell, cellAt(_touchPath[_touchPath.size() - 2]));
    playMoveEffect(cell);
}

void BaseGameLogic::playMoveEffect(PlaySprite*) { board_sound::play("cable_line.mp3"); }

void BaseGameLogic::playNoWay() { board_sound::play("cable_no_way.mp3"); }

void BaseGameLogic::playEffect(const std::string& format, int n) {
    const float x = engine::Random::instance().unit() * 1000.0f;
    if (n == 1) {
        board_sound::play(format);
        return;
    }
    const int number = n == 0 ? static_cast<int>(x) + 1 : n == -1 ? 1 : static_cast<int>(x) % n + 1;
    board_sound::play(fillNumbers(format, {number}));
}

void BaseGameLogic::chooseEffect(PlaySprite* cell) {
    if (!cell) return;
    const float s = _cellScale;
    cell->setScale(s);
    cell->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.04f, s * 0.8f), engine::ScaleTo::create(0.03f, s * 1.1f),
         engine::ScaleTo::create(0.06f, s * 0.6f), engine::ScaleTo::create(0.08f, s * 1.2f),
         engine::ScaleTo::create(0.08f, s * 0.9f), engine::ScaleTo::create(0.04f, s * 1.1f),
         engine::ScaleTo::create(0.05f, s)}));
}

// ---- the cable ----

void BaseGameLogic::createLine(PlaySprite* cell, PlaySprite* previous) {
    if (!cell || !previous) return;
    const engine::Vec2 n = cell->getPosition();
    const engine::Vec2 p = previous->getPosition();
    const bool sameRow = cell->get_Y() == previous->get_Y();
    const bool sameColumn = cell->get_X() == previous->get_X();
    if (sameRow == sameColumn) return;  // not a step of a path

    const float t = previous->getContentSize().width * _cellScale * 0.32f;  // half the band's width
    engine::Sprite* line = frameSprite("line1.png");
    std::array<engine::Vec2, 4> band;
    if (sameRow) {
        const float xmin = std::min(n.x, p.x);
        const float xmax = std::max(n.x, p.x);
        const float y = n.y;
        if (n.x < p.x) {
            line->setAnchorPoint({0, 0.5f});
            line->setPosition(xmin, y);
            line->setTag(kFlowLeft);
        } else {
            line->setAnchorPoint({1, 0.5f});
            line->setPosition(xmax, y);
            line->setTag(kFlowRight);
        }
        band = {engine::Vec2{xmin + t, y - t}, {xmax - t, y - t}, {xmax - t, y + t}, {xmin + t, y + t}};
    } else {
        const float ymin = std::min(n.y, p.y);
        const float ymax = std::max(n.y, p.y);
        const float x = n.x;
        line->setAnchorPoint({0, 0.5f});
        if (n.y < p.y) {
            line->setPosition(x, ymin);
            line->setRotation(270);
            line->setTag(kFlowDown);
        } else {
            line->setPosition(x, ymax);
            line->setRotation(90);
            line->setTag(kFlowUp);
        }
        band = {engine::Vec2{x - t, ymin + t}, {x + t, ymin + t}, {x + t, ymax - t}, {x - t, ymax - t}};
    }
    _lineStarts.push_back(line->getPosition());

    // Only the band's shape matters: it is the stencil the cable shows through.
    auto* stencil = engine::DrawNode::create();
    stencil->drawPolygon(band.data(), 4, engine::Color4F{1, 0, 0, 1}, 0, engine::Color4F{0, 1, 0, 1});
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(0, 0);
    addChild(clip);
    clip->addChild(line);
    _lineSprites.emplace_back(line);
    _lineClips.emplace_back(clip);
    if (!isScheduled(kLineScroll)) schedule([this](float dt) { lineScroll(dt); }, 0, kLineScroll);
}

void BaseGameLogic::lineScroll(float) {
    const float reach = 1.5f * _cellSize;
    for (size_t i = 0; i < _lineSprites.size() && i < _lineStarts.size(); ++i) {
        engine::Sprite* line = _lineSprites[i].get();
        const engine::Vec2 start = _lineStarts[i];
        const float w = line->getContentSize().width;
        const float move = 0.02f * _cellSize;
        engine::Vec2 at = line->getPosition();
        switch (line->getTag()) {
            case kFlowRight:
                at.x += move;
                if (at.x - w + reach > start.x) at = start;
                break;
            case kFlowLeft:
                at.x -= move;
                if (at.x + w - reach < start.x) at = start;
                break;
            case kFlowDown:
                at.y -= move;
                if (at.y + w - reach < start.y) at = start;
                break;
            case kFlowUp:
                at.y += move;
                if (at.y - w + reach > start.y) at = start;
                break;
            default:
                break;
        }
        line->setPosition(at);
    }
}

void BaseGameLogic::clearlastClips() {
    if (_lineClips.empty()) return;
    engine::ClippingNode* clip = _lineClips.back().get();
    clip->removeAllChildren();
    removeChild(clip);
    _lineClips.pop_back();
    if (!_lineSprites.empty()) _lineSprites.pop_back();
    if (!_lineStarts.empty()) _lineStarts.pop_back();
}

void BaseGameLogic::clearCilps() {
    for (const auto& clip : _lineClips) clip->removeFromParent();
    _lineClips.clear();
    _lineSprites.clear();
    _lineStarts.clear();
}
