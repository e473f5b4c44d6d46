#include "tests/menus/select/SelectSceneFixture.h"

#include "app/GameApplication.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelProgress.h"
#include "game/level/BaseGameUI.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "services/TavixAdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Touches.h"
#include "tools/previews/LevelAutoplay.h"
#include "ui/BoardSound.h"
#include "ui/UIHelper.h"

namespace select_test {

void SelectSceneTest::SetUp() {
    PlatformTest::SetUp();
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(GAME_TEST_ASSET_ROOT);
    files->setSearchPaths(GameApplication::searchPaths());
    files->purgeCachedEntries();
    // A test may have read maps of its own.
    engine::LayoutLoader::getInstance()->purgeCache();
    UmengConfigMgr::getInstance()->reset();
    TavixAdsMgr::getInstance()->reset();
    board_sound::setListener([this](const std::string& name) { _sounds.push_back(name); });
    StartScene::_gameModle = 1;
    StartScene::_isStartBgFlipY = false;
    BaseSelectScene::_bigLevel = BaseSelectScene::_smallLevel = 1;
    BaseSelectScene::_whereToSelect = 0;
    BaseSelectScene::_inSelectNums = 0;
    BaseSelectScene::_isSelectToStart = false;
    BaseGameLogic::_isPassNewLevel = BaseGameLogic::_isPassBigLevel = BaseGameLogic::_isSelectToGame = false;
    BaseGameLogic::setIsFirstInGuide(false);
    BaseGameUI::_isTipsing = BaseGameUI::_isRestart = BaseGameUI::_isSuspending = false;
    BaseGameUI::_successOrFailCount = 0;
    UIHelper::m_gameOverCounts = 2;
    UIHelper::m_inSelectCounts = 4;
}

void SelectSceneTest::TearDown() {
    board_sound::setListener(nullptr);
    UmengConfigMgr::getInstance()->reset();
    TavixAdsMgr::getInstance()->reset();
    PlatformTest::TearDown();
    engine::FileSystem::getInstance()->setSearchPaths({});
    engine::LayoutLoader::getInstance()->purgeCache();
}

BaseSelectScene* SelectSceneTest::enterFromMenu(int mode) {
    StartScene::_gameModle = mode;
    BaseSelectScene::_whereToSelect = 1;
    select_scenes::Layouts layouts;
    select_scenes::loadCheckpointLayouts(layouts);
    engine::Scene* scene = select_scenes::createScene(mode, layouts);
    director()->replaceScene(engine::TransitionSlide::create(0.6f, scene, engine::TransitionSlide::From::Top));
    runUntil([this, scene] { return this->scene() == scene; }, 60);
    return select();
}

BaseSelectScene* SelectSceneTest::enterFromLevel(int mode, std::pair<int, int> played, std::pair<int, int> opened) {
    StartScene::_gameModle = mode;
    BaseSelectScene::_bigLevel = played.first;
    BaseSelectScene::_smallLevel = played.second;
    BaseGameLogic::_bigLevel = opened.first;
    BaseGameLogic::_smallLevel = opened.second;
    BaseGameLogic::_isPassNewLevel = opened != played;
    BaseGameLogic::_isPassBigLevel =
        BaseGameLogic::_isPassNewLevel && level_progress::opensChapter({opened.first, opened.second});
    BaseSelectScene::_whereToSelect = 3;
    select_scenes::Layouts layouts;
    select_scenes::loadCheckpointLayouts(layouts);
    engine::Scene* scene = select_scenes::createScene(mode, layouts);
    director()->replaceScene(scene);
    step();
    return select();
}

BaseSelectScene* SelectSceneTest::select() const { return running<BaseSelectScene>(); }

StartScene* SelectSceneTest::menu() const { return running<StartScene>(); }

StartScene* SelectSceneTest::openMenu() {
    select_scenes::Layouts layouts;
    select_scenes::loadCheckpointLayouts(layouts);
    director()->replaceScene(StartScene::createScene(layouts[0].get(), layouts[1].get(), layouts[2].get()));
    step(10);
    return menu();
}

GameScene* SelectSceneTest::level() const { return dynamic_cast<GameScene*>(scene()); }

SuccessLayer* SelectSceneTest::solvedDialog() const {
    GameScene* shown = level();
    if (!shown || !shown->getHud()) return nullptr;
    for (engine::Node* child : shown->getHud()->getChildren()) {
        if (auto* dialog = dynamic_cast<SuccessLayer*>(child)) return dialog;
    }
    return nullptr;
}

void SelectSceneTest::playLevel(int chapter, int number) {
    ASSERT_TRUE(untilInputOn());
    tapOn(select()->levelButton(chapter, number));
    // The wobble, the pan, and the level scene 1.4 s after the press, with no transition.
    EXPECT_EQ(runUntil([this] { return level() != nullptr; }, 200), 83);
    GameScene* shown = level();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getBoard(), nullptr) << "level " << chapter << "-" << number << " was not built";
    LevelAutoplay* autoplay = LevelAutoplay::create(shown->getBoard());
    ASSERT_NE(autoplay, nullptr);
    shown->addChild(autoplay);
    ASSERT_GE(runUntil([this] { return solvedDialog() != nullptr; }, 3000), 0) << "the level was not solved";
    step(90);  // the dialog has faded in
    tapOn(UIHelper::getChild(solvedDialog()->_csbNode, "back_button58"));
    ASSERT_GE(runUntil([this] { return select() != nullptr; }, 200), 0) << "the way back did not reach the map";
    takeSounds();
    ASSERT_TRUE(untilInputOn(800));
}

int SelectSceneTest::runUntil(const std::function<bool()>& done, int most) {
    for (int frames = 0; frames <= most; ++frames) {
        if (done()) return frames;
        step();
    }
    return -1;
}

bool SelectSceneTest::inputOn() const {
    BaseSelectScene* shown = select();
    return shown && shown->_scrollView->isEnabled() && shown->_keyListener->isEnabled();
}

bool SelectSceneTest::untilInputOn(int most) { return runUntil([this] { return inputOn(); }, most) >= 0; }

void SelectSceneTest::tapOn(engine::Node* node) {
    const testing_support::Reached tapped = testing_support::tapNode(node);
    ASSERT_TRUE(tapped.ok) << tapped.why;
}

void SelectSceneTest::backKey() { testing_support::backKey(); }

void SelectSceneTest::writeProgress(int mode, const Json::Value& progress) {
    ASSERT_TRUE(ProgressFile::save(progress, mode));
}

Json::Value SelectSceneTest::readProgress(int mode) const {
    return ProgressFile::load(mode);
}

Json::Value SelectSceneTest::progressThrough(const std::vector<std::pair<int, int>>& levels) {
    Json::Value progress = ProgressFile::fresh();
    for (size_t i = 1; i < levels.size(); ++i) level_progress::appendWin(progress, {levels[i].first, levels[i].second});
    return progress;
}

std::vector<std::pair<int, int>> SelectSceneTest::everyLevel(int mode) {
    const std::vector<int> counts = chapterLevels(mode);
    std::vector<std::pair<int, int>> levels;
    for (int c = 1; c <= counts.at(0); ++c)
        for (int l = 1; l <= counts.at(static_cast<size_t>(c)); ++l) levels.emplace_back(c, l);
    return levels;
}

std::vector<std::pair<int, int>> SelectSceneTest::levelsThrough(int mode, std::pair<int, int> newest) {
    std::vector<std::pair<int, int>> levels;
    for (const auto& level : everyLevel(mode)) {
        levels.push_back(level);
        if (level == newest) return levels;
    }
    levels.push_back(newest);
    return levels;
}

Json::Value SelectSceneTest::allPassed(int mode) { return progressThrough(levelsThrough(mode, clearedRecord(mode))); }

Json::Value SelectSceneTest::allPassedByOlderBuilds(int mode) {
    Json::Value progress = progressThrough(everyLevel(mode));
    progress[progress[1]["succeedAllLevel"].asUInt() - 1]["status"] = 2;
    return progress;
}

std::pair<int, int> SelectSceneTest::clearedRecord(int mode) { return {chapterLevels(mode).at(0) + 1, 1}; }

BaseSelectScene* SelectSceneTest::enterAfterClearing(int mode) {
    writeProgress(mode, allPassed(mode));
    return enterFromLevel(mode, everyLevel(mode).back(), clearedRecord(mode));
}

std::vector<int> SelectSceneTest::chapterLevels(int mode) {
    const Json::Value table = level_table::load();
    std::vector<int> levels{level_table::chapterCount(table, mode)};
    for (int c = 1; c <= levels[0]; ++c) levels.push_back(level_table::levelCount(table, mode, c));
    return levels;
}

std::vector<std::string> SelectSceneTest::mapLook(BaseSelectScene* shown) const {
    std::vector<engine::Node*> nodes;
    UIHelper::getChildren(shown->_selectLayout, nodes);
    std::vector<std::string> look;
    for (engine::Node* node : nodes) {
        const std::string& name = node->getName();
        if (auto* button = dynamic_cast<engine::ui::Button*>(node);
            button && (name.rfind("select_button", 0) == 0 || name.rfind("lock_button", 0) == 0)) {
            look.push_back(name + (button->isEnabled() ? " on " : " off ") + button->getNormalTextureName() + " " +
                           std::to_string(button->getTag()));
        } else if (name.rfind("line_sprite", 0) == 0 || name.rfind("select_text", 0) == 0) {
            look.push_back(name + " " + std::to_string(node->getOpacity()));
        }
    }
    return look;
}

std::vector<std::string> SelectSceneTest::takeSounds() {
    std::vector<std::string> taken;
    taken.swap(_sounds);
    return taken;
}

}  // namespace select_test
