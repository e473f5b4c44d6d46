#include "tests/game/board/BoardFixture.h"

#include <fstream>
#include <sstream>

#include "app/GameApplication.h"
#include "engine/core/Log.h"
#include "engine/events/Touch.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Scene.h"
#include "game/board/GameLogic.h"
#include "game/board/GameLogic2.h"
#include "game/board/GameLogic3.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "ui/BoardSound.h"

namespace board_test {

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void BoardTest::SetUp() {
    EngineTest::SetUp();
    engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) _problems.push_back(line);
    });
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(GAME_TEST_ASSET_ROOT);
    _resources = tempDir() + "levels/";
    engine::FileSystem::createDirectory(_resources);
    std::vector<std::string> paths{_resources};
    const std::vector<std::string> game = GameApplication::searchPaths();
    paths.insert(paths.end(), game.begin(), game.end());
    files->setSearchPaths(paths);
    board_sound::setListener([this](const std::string& name) { _sounds.push_back(name); });
    writeLevelNumber({3, 3, 3, 3});
}

void BoardTest::TearDown() {
    director()->setRenderer(nullptr);
    board_sound::setListener(nullptr);
    engine::setLogSink(nullptr);
    EngineTest::TearDown();
    _renderer.reset();
}

void BoardTest::drawFrames() {
    _renderer = engine::SDLRenderer::createHeadless(640, 1136);
    ASSERT_TRUE(_renderer);
    director()->setRenderer(_renderer.get());
}

const engine::Image& BoardTest::snapshot() {
    step();
    EXPECT_TRUE(_renderer && _renderer->readPixels(_frame));
    return _frame;
}

engine::Color4B BoardTest::pixelAt(engine::Vec2 p) const {
    const float scale = _renderer->getScale();
    return _frame.getPixel(int(p.x * scale), _frame.getHeight() - 1 - int(p.y * scale));
}

void BoardTest::writeResource(const std::string& name, const std::string& text) {
    writeFile(_resources + name, text);
    // A name looked up before (missing) must be looked up afresh.
    engine::FileSystem::getInstance()->purgeCachedEntries();
}

void BoardTest::writeLevel(int mode, int chapter, int level, const rules::Board& board) {
    writeResource(BaseFile::getSpriteLevelFile(mode, chapter, level), rules::levelText(board));
}

void BoardTest::writeLevelPicture(int mode, int chapter, int level, const rules_test::Picture& picture) {
    writeLevel(mode, chapter, level, rules_test::board(static_cast<rules::Mode>(mode), picture));
}

void BoardTest::writeHints(int mode, int chapter, int level, const rules::HintMoves& moves) {
    writeResource(BaseFile::getLevelTipsFile(mode, chapter, level), rules::jsonText(rules::hintsJson(moves)));
}

void BoardTest::writeLevelNumber(const std::vector<int>& chapters) {
    Json::Value table(Json::objectValue);
    for (int mode = 1; mode <= 3; ++mode) {
        Json::Value& counts = table["game" + std::to_string(mode)];
        counts = Json::Value(Json::arrayValue);
        for (int n : chapters) counts.append(n);
    }
    writeResource("levelNumber.json", rules::jsonText(table));
}

void BoardTest::writeProgress(int mode, const Json::Value& progress) {
    ASSERT_TRUE(ProgressFile::save(progress, mode));
}

std::string BoardTest::progressText(int mode) const {
    return readFile(EncryptUtil::writablePath(BaseFile::getSuccessLevelFile(mode)));
}

BaseGameLogic* BoardTest::start(int mode, int chapter, int level, int frames) {
    StartScene::_gameModle = mode;
    BaseSelectScene::_bigLevel = chapter;
    BaseSelectScene::_smallLevel = level;
    switch (mode) {
        case 1: _logic = GameLogic::create(); break;
        case 2: _logic = GameLogic2::create(); break;
        default: _logic = GameLogic3::create(); break;
    }
    scene()->addChild(_logic);
    if (!_logic) return nullptr;
    adopt(_logic);
    while (_logic->getCount() < frames) step();
    return _logic;
}

void BoardTest::adopt(BaseGameLogic* logic) {
    _logic = logic;
    _placeCentres.clear();
    for (size_t i = 0; i < _logic->_playSprites.size(); ++i) _placeCentres.push_back(centreOf(static_cast<int>(i)));
}

engine::Vec2 BoardTest::centreOf(int index) const {
    if (!_logic || !_logic->cellAt(index)) {
        ADD_FAILURE() << "the board has no cell " << index;
        return {};
    }
    return _logic->convertToWorldSpace(_logic->cellAt(index)->getPosition());
}

void BoardTest::press(int index) {
    _finger = centreOf(index);
    director()->queueTouch(engine::TouchPhase::Began, 1, _finger);
    step();
}

void BoardTest::moveTo(int index) { moveToPoint(centreOf(index)); }

void BoardTest::moveToPoint(engine::Vec2 point) {
    _finger = point;
    director()->queueTouch(engine::TouchPhase::Moved, 1, point);
    step();
}

void BoardTest::lift() {
    director()->queueTouch(engine::TouchPhase::Ended, 1, _finger);
    step();
}

void BoardTest::drag(const std::vector<int>& path) {
    press(path.front());
    for (size_t i = 1; i < path.size(); ++i) moveTo(path[i]);
    lift();
}

void BoardTest::settle(int mostFrames) {
    // Flips take half a second and the end-of-move check waits for them.
    step(45);
    for (int i = 0; i < mostFrames && !_logic->_isCanTouch && !_logic->_isResultReady; ++i) step();
    step(40);
}

rules_test::Picture BoardTest::shown() const {
    const rules::Mode mode = _logic->mode();
    rules::Board board(mode, _logic->_cols, _logic->_rows);
    for (int i = 0; i < board.size(); ++i) {
        const PlaySprite* cell = _logic->cellAt(i);
        board.setCode(i, cell->getCurrentColor());
        board.cell(i).isTSprite = cell->isTSprite();
    }
    return rules_test::picture(board);
}

std::vector<std::string> BoardTest::takeSounds() {
    std::vector<std::string> taken;
    taken.swap(_sounds);
    return taken;
}

}  // namespace board_test
