// The board's life cycle: start, per-frame update, reading the level file,
// laying the cells out, and how a cell shows its code and flips.
#include "game/board/BaseGameLogic.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "game/board/LevelFlags.h"
#include "game/rules/LevelFile.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"

int BaseGameLogic::_bigLevel = 1;
int BaseGameLogic::_smallLevel = 1;
bool BaseGameLogic::_isPass = false;
bool BaseGameLogic::_isPassNewLevel = false;
bool BaseGameLogic::_isPassBigLevel = false;
bool BaseGameLogic::_isSelectToGame = false;

namespace {

// The side of the cell pictures: a cell of this size is drawn at scale 1.
constexpr double kCellPictureSide = 137.17110443115234;
constexpr float kMostCellScale = 1.3f;
constexpr int kCellZ = 1;
constexpr int kFadeInFrame = 10;
constexpr int kTouchFrame = 25;

}  // namespace

BaseGameLogic::~BaseGameLogic() {
    // A cell may outlive the board (held by a pending action elsewhere): its
    // flips call back into this layer, so they stop with it.
    for (const auto& cell : _playSprites) cell->stopAllActions();
}

bool BaseGameLogic::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameCommon.plist");
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (int i = 1; i <= 5; ++i) audio->preloadEffect(formatToString("cable_press_%d.mp3", i));
    audio->preloadEffect("cable_line.mp3");
    for (int i = 1; i <= 5; ++i) audio->preloadEffect(formatToString("cable_release_%d.mp3", i));
    audio->preloadEffect("cable_no_way.mp3");
    for (int i = 1; i <= 4; ++i) audio->preloadEffect(formatToString("blip%d.mp3", i));

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    _visibleSize = {static_cast<int>(visible.width), static_cast<int>(visible.height)};
    _visibleOrigin = director->getVisibleOrigin();
    _bigLevel = player_place::chapter;
    _smallLevel = player_place::level;

    _isResultReady = false;
    _isPass = false;
    _isPassNewLevel = false;
    _isPassBigLevel = false;
    _isCanTouch = true;
    _frameCount = 0;
    _flipDelay = 0;
    _tipsIndex = 0;
    _isTouching = false;
    _guideSprites.clear();
    _tipsMoves.clear();
    return true;
}

void BaseGameLogic::initLogic() {
    BaseFile::setIsInedGame(_gameModle);
    buildBoard();
    startPlay();
}

void BaseGameLogic::loadModeSheets(const std::string& cells, const std::string& entry) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(cells);
    // The entry pictures are large and flat: half the memory does for them.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA4444);
    frames->addSpriteFramesWithFile(entry);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
}

void BaseGameLogic::unloadSheet(const std::string& name) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(name + ".plist");
    engine::TextureCache::getInstance()->removeTextureForKey(name + ".png");
}

void BaseGameLogic::setBaseCodes() {
    const rules::BaseCodes codes = rules::baseCodes(mode());
    _usedStartColorB = codes._usedStartColorB;
    _usedStartColorA = codes._usedStartColorA;
    _startColorA = codes._startColorA;
    _startColorB = codes._startColorB;
    _emptyColor = codes._emptyColor;
}

void BaseGameLogic::buildBoard() {
    createBackGround();
    createMotionStreaks();
    creatSprites(false);
}

void BaseGameLogic::startPlay() {
    if (level_flags::tipsing && !doTips()) level_flags::tipsing = false;
    runAfter(1.0f, [this] {
        const auto starts = _startSprites;
        for (const auto& cell : starts) creatStartParticle(cell.get());
        schedule([this](float dt) { startSpriteParticle(dt); }, 6.0f, "startSpriteParticle");
    });
    scheduleUpdate();
}

void BaseGameLogic::update(float) {
    ++_frameCount;
    if (_frameCount == kFadeInFrame) {
        fadePlayVector(true, 0.5f);
        for (engine::Sprite* figure : {_leftHero, _rightHero, _lightSprite}) {
            if (figure) figure->runAction(engine::FadeTo::create(0.5f, 255));
        }
    }
    if (_frameCount == kTouchFrame) createListenerTouch();
    if (_isNeedCheckOver) {
        _isNeedCheckOver = false;
        checkGameOver();
    }
}

std::optional<rules::Board> BaseGameLogic::readLevelFile(Json::Value& level) {
    const std::string name = BaseFile::getSpriteLevelFile(_gameModle, _bigLevel, _smallLevel);
    const std::string path = engine::FileSystem::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        engine::logError("Board: level file %s is missing", name.c_str());
        return std::nullopt;
    }
    level = EncryptUtil::loadJsonFile(path, false);
    rules::LevelRead read = rules::readLevel(mode(), level);
    if (!read) {
        engine::logError("Board: level file %s is refused: %s", name.c_str(), read.error.c_str());
        return std::nullopt;
    }
    return std::move(read.board);
}

void BaseGameLogic::layOut(int cols, int rows, float& cellSize, float& cellScale) const {
    const int W = _visibleSize.width;
    const int H = _visibleSize.height;
    const float heightTerm = static_cast<float>((H - 0.1 * H - 0.1 * H) / rows);
    const float widthTerm = (static_cast<float>(W) - 0.04f * static_cast<float>(W)) / static_cast<float>(cols);
    cellSize = std::min(heightTerm, widthTerm);
    cellScale = std::min(static_cast<float>(cellSize / kCellPictureSide), kMostCellScale);
}

void BaseGameLogic::creatSprites(bool) {
    _startSprites.clear();
    Json::Value level;
    std::optional<rules::Board> board = readLevelFile(level);
    if (!board) {
        _game.reset();
        return;
    }
    float cellSize = 0, cellScale = 0;
    layOut(board->cols(), board->rows(), cellSize, cellScale);
    _game.emplace(std::move(*board));
    _release = {};
    placeCells(_game->board().cols(), _game->board().rows(), cellSize, cellScale, level);
}

void BaseGameLogic::placeCells(int cols, int rows, float cellSize, float cellScale, const Json::Value& level) {
    _cols = cols;
    _rows = rows;
    _cellSize = cellSize;
    _cellScale = cellScale;
    for (int j = 0; j < _rows; ++j) {
        for (int k = 0; k < _cols; ++k) {
            PlaySprite* cell = PlaySprite::create();
            cell->setOpacity(0);
            cell->setScale(_cellScale);
            cell->set_X(k);
            cell->set_Y(j);
            cell->setPosition(placePosition(k + j * _cols));
            cell->setFlopCount(0);
            addChild(cell, kCellZ);
            _playSprites.emplace_back(cell);
            setSpriteProperty(cell, level, k + j * _cols);
        }
    }
}

void BaseGameLogic::setSpriteProperty(PlaySprite* cell, const Json::Value&, int index) {
    // The rules read and checked the entry; the cell shows what they hold.
    const int code = _game->board().code(index);
    if (isStart(code)) _startSprites.emplace_back(cell);
    setCurrentColor(cell, code);
}

void BaseGameLogic::restart(bool keepColours) {
    for (const auto& cell : _playSprites) {
        cell->removeAllChildren();
        removeChild(cell.get());
    }
    _playSprites.clear();
    creatSprites(keepColours);
    fadePlayVector(true, 0.5f);
    if (_leftHero) _leftHero->setPosition(_leftHero->getContentSize().width / 2, 0);
    if (_rightHero) _rightHero->setPosition(_visibleSize.width - _rightHero->getContentSize().width / 2, 0);
}

void BaseGameLogic::removeSprite() {
    for (const auto& cell : _playSprites) {
        cell->removeAllChildren();
        removeChild(cell.get());
    }
    _playSprites.clear();
}

void BaseGameLogic::doStop() {
    _tipsIndex = 0;
    clearCilps();
}

bool BaseGameLogic::isStart(int code) { return rules::isStart(mode(), code); }

PlaySprite* BaseGameLogic::cellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_playSprites.size())) return nullptr;
    return _playSprites[static_cast<size_t>(index)].get();
}

int BaseGameLogic::placeOf(const PlaySprite* cell) const { return cell->get_X() + cell->get_Y() * _cols; }

int BaseGameLogic::entryOf(const PlaySprite* cell) const {
    for (size_t i = 0; i < _playSprites.size(); ++i) {
        if (_playSprites[i].get() == cell) return static_cast<int>(i);
    }
    return -1;
}

engine::Vec2 BaseGameLogic::placePosition(int place) const {
    // The grid is centred in the visible area.
    const float x0 = _cellSize / 2 + (_visibleOrigin.x + _visibleSize.width - _cellSize * _cols) / 2;
    const float y0 = _cellSize / 2 + (_visibleOrigin.y + _visibleSize.height - _cellSize * _rows) / 2;
    const int k = _cols > 0 ? place % _cols : 0;
    const int j = _cols > 0 ? place / _cols : 0;
    return {x0 + _cellSize * k, y0 + _cellSize * j};
}

int BaseGameLogic::cellIndexAt(engine::Vec2 point) const {
    for (size_t i = 0; i < _playSprites.size(); ++i) {
        const engine::Vec2 centre = _playSprites[i]->getPosition();
        const engine::Rect square(centre.x - _cellSize / 2, centre.y - _cellSize / 2, _cellSize, _cellSize);
        if (square.containsPoint(point)) return static_cast<int>(i);
    }
    return -1;
}

// ---- how a cell shows its code ----

std::string BaseGameLogic::cellPicture(int mode, int code) { return formatToString("game%d_%d.png", mode, code); }

std::string BaseGameLogic::modeOnePicture(int code, int chapter) {
    if (code == 3 || code == 4) return formatToString("game1_%d_4.png", chapter);
    if ((code > 5 && code % 2 == 0) || (code < 5 && code % 2 != 0)) ++code;
    return cellPicture(1, code);
}

void BaseGameLogic::setCurrentColor(PlaySprite* cell, int code) {
    cell->setCurrentColor(code);
    if (code == _emptyColor) {
        cell->setVisible(false);
        return;
    }
    cell->setVisible(true);
    cell->setSpriteFrame(getSpriteFile(cell));
    setSpriteColor(cell);
}

std::string BaseGameLogic::getSpriteFile(PlaySprite* cell) {
    int code = cell->getCurrentColor();
    // One picture serves both colours of a kind; the tint tells them apart.
    if (code % 2 != 0 && code != _emptyColor) ++code;
    if (isStart(code)) return formatToString("game%d_%d_%d.png", _gameModle, _bigLevel, code);
    return cellPicture(_gameModle, code);
}

void BaseGameLogic::setSpriteColor(PlaySprite* cell) {
    const bool black = rules::colourOf(mode(), cell->getCurrentColor()) == rules::Colour::Black;
    cell->setColor(black ? engine::Color3B::black() : engine::Color3B::white());
}

void BaseGameLogic::showCodeChange(PlaySprite* cell, int code) {
    cell->setCurrentColor(code);
    doFlopAction(cell, getSpriteFile(cell));
}

// ---- the three-dimensional flip ----

void BaseGameLogic::doFlopAction(PlaySprite* cell, const std::string& picture) {
    const int turns = cell->getFlopCount();
    cell->runAction(engine::OrbitCamera::create(0.5f, 0.1f, 0, turns * 180.0f, 180.0f, 0, 0));
    cell->setFlopCount(turns + 1);
    cell->runAction(engine::Sequence::create(engine::DelayTime::create(0.26f),
                                             engine::CallFunc::create([this, cell, picture] {
                                                 flopAfterAction(cell, picture);
                                             })));
}

void BaseGameLogic::flopAfterAction(engine::Node* node, const std::string& picture) {
    auto* cell = dynamic_cast<PlaySprite*>(node);
    if (!cell) return;
    // Seen from behind after an odd number of half turns: mirror it so it reads right.
    cell->setFlippedX(cell->getFlopCount() % 2 != 0);
    cell->setSpriteFrame(picture);
    setSpriteColor(cell);
}

// ---- helpers ----

engine::Sprite* BaseGameLogic::frameSprite(const std::string& frameName) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (frames->hasSpriteFrame(frameName)) return engine::Sprite::createWithSpriteFrameName(frameName);
    engine::logError("Board: no picture %s", frameName.c_str());
    return engine::Sprite::create();
}

void BaseGameLogic::runAfter(float seconds, std::function<void()> fn) {
    if (seconds <= 0) {
        fn();
        return;
    }
    UIHelper::runAfter(this, seconds, std::move(fn));
}
