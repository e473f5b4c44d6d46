// Every shipped level and tutorial board played to its end through the real
// board layer. A level's hint drawn with touches on the stepped clock, as a
// player traces it, ends the level solved and opens the next level in the progress file, or, after
// a mode's last level, leaves that level solved as the newest record.
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/io/JsonReader.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/GameScene.h"
#include "game/rules/LevelSet.h"
#include "game/tutorial/BaseHelpScene.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "menus/select/StoryScene.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/tutorial/TutorialFixture.h"
#include "tests/support/RunningScene.h"
#include "tools/previews/LevelAutoplay.h"
#include "ui/Formatter.h"

namespace board_test {
namespace {

const std::string kJson = std::string(GAME_TEST_SOURCE_DIR) + "/assets/json/";

Json::Value parse(const std::string& text) { return engine::readJson(text, "a shipped file").value_or(Json::Value()); }

struct Chapter {
    int mode;
    int chapter;
};
void PrintTo(const Chapter& c, std::ostream* out) { *out << "mode " << c.mode << " chapter " << c.chapter; }

std::vector<Chapter> chapters() {
    std::vector<Chapter> all;
    const Json::Value numbers = parse(rules::fileText(kJson + "levelNumber.json"));
    for (int mode = 1; mode <= 3; ++mode) {
        for (int c = 1; c <= numbers["game" + std::to_string(mode)][0].asInt(); ++c) all.push_back({mode, c});
    }
    return all;
}

// A progress file whose newest open level is this one.
Json::Value progressAt(int chapter, int level) {
    Json::Value progress(Json::arrayValue);
    Json::Value record(Json::objectValue);
    record["bigLevel"] = chapter;
    record["smallLevel"] = level;
    record["status"] = 1;
    progress.append(record);
    Json::Value count(Json::objectValue);
    count["succeedAllLevel"] = 1;
    progress.append(count);
    return progress;
}

class ShippedLevelsPlay : public BoardTest, public testing::WithParamInterface<Chapter> {};

TEST_P(ShippedLevelsPlay, HintsSolveEveryLevelOfTheChapter) {
    const Chapter& c = GetParam();
    const std::string table = rules::fileText(kJson + "levelNumber.json");
    writeResource("levelNumber.json", table);
    const Json::Value numbers = parse(table)["game" + std::to_string(c.mode)];
    const int levels = numbers[c.chapter].asInt();
    const std::string folder = kJson + rules::levelFolder(static_cast<rules::Mode>(c.mode)) + "/";
    ASSERT_GT(levels, 0);

    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(c.mode) + "-" + std::to_string(c.chapter) + "-" + std::to_string(level));
        const rules::HintRead hints = rules::readHints(parse(rules::fileText(folder + BaseFile::getLevelTipsFile(c.mode, c.chapter, level))));
        ASSERT_TRUE(hints) << hints.error;
        writeProgress(c.mode, progressAt(c.chapter, level));
        BaseGameLogic* board = start(c.mode, c.chapter, level);
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->_playSprites.empty()) << "the level did not load";
        if (board->isAllUIBTsEnabeld()) {
            // A first-level guide shows: the first tap only puts it away.
            press(hints.moves->front().front());
            lift();
            EXPECT_FALSE(board->isAllUIBTsEnabeld());
        }

        for (const std::vector<int>& move : *hints.moves) {
            ASSERT_FALSE(board->_isResultReady) << "the level ended before its last move";
            drag(move);
            settle();
        }
        EXPECT_TRUE(board->_isResultReady);
        EXPECT_TRUE(BaseGameLogic::_isPass);

        const Json::Value progress = ProgressFile::load(c.mode);
        const bool lastOfChapter = level == levels;
        ASSERT_TRUE(ProgressFile::isValid(progress));
        EXPECT_EQ(progress[0]["status"].asInt(), 2);
        // After the mode's last level, level 1 of the chapter past the last: the cleared mode's record.
        EXPECT_EQ(progress[1]["succeedAllLevel"].asInt(), 2);
        EXPECT_EQ(progress[1]["bigLevel"].asInt(), lastOfChapter ? c.chapter + 1 : c.chapter);
        EXPECT_EQ(progress[1]["smallLevel"].asInt(), lastOfChapter ? 1 : level + 1);
        EXPECT_TRUE(BaseGameLogic::_isPassNewLevel);
        EXPECT_EQ(BaseGameLogic::_isPassBigLevel, lastOfChapter);

        board->removeFromParent();
        step();
    }
}

INSTANTIATE_TEST_SUITE_P(Set, ShippedLevelsPlay, testing::ValuesIn(chapters()),
                         [](const testing::TestParamInfo<Chapter>& p) {
                             return "Mode" + std::to_string(p.param.mode) + "Chapter" + std::to_string(p.param.chapter);
                         });

}  // namespace
}  // namespace board_test

// Both tutorials played to their end with their shipped solutions: every
// board is solved by its moves, and the tutorial leaves for the chapter's
// story (its first level until the story scene exists) on the first start,
// or for the select scene of the mode the menu shows otherwise.
namespace board_test {
namespace {

struct TutorialRun {
    int tutorialMode;
    int menuMode;
    bool firstStart;
};
void PrintTo(const TutorialRun& r, std::ostream* out) {
    *out << "tutorial " << r.tutorialMode << " from mode " << r.menuMode << (r.firstStart ? " on the first start" : "");
}

class ShippedTutorialsPlay : public TutorialTest, public testing::WithParamInterface<TutorialRun> {};

TEST_P(ShippedTutorialsPlay, SolutionsSolveEveryBoardToTheEnd) {
    const TutorialRun& r = GetParam();
    BaseHelpScene::_isStartToHelp = r.firstStart;
    BaseHelpScene* help = open(r.tutorialMode, r.menuMode);
    ASSERT_NE(help, nullptr);
    const int boards = r.tutorialMode == 2 ? 3 : 5;
    for (int board = 1; board <= boards; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        for (const std::vector<int>& move : solution(r.tutorialMode, board)) {
            ASSERT_TRUE(untilPlayable()) << "the board took no move";
            ASSERT_EQ(help->_helpStep, board);
            drag(move);
            step();
        }
        EXPECT_TRUE(help->isGameOver());
        EXPECT_TRUE(help->isSucceessEnd()) << "the stored moves leave the board unsolved";
        step(100);
        EXPECT_EQ(help->_helpStep, board + 1);
    }
    // The end captions run with the tutorial's input gone, and only its own.
    int otherTouches = 0;
    auto* other = engine::EventListenerTouchOneByOne::create();
    other->onTouchBegan = [&otherTouches](engine::Touch*, engine::Event*) { return ++otherTouches > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(other, scene());
    const engine::Vec2 middle(320, 568);
    director()->queueTouch(engine::TouchPhase::Began, 1, middle);
    step();
    EXPECT_FALSE(help->_isTouching);
    director()->queueTouch(engine::TouchPhase::Ended, 1, middle);
    step();
    EXPECT_EQ(otherTouches, 1);
    const std::string passed = text(formatToString("pass%d_%d", r.tutorialMode, boards));
    for (int i = 0; i < 300 && caption() != passed; ++i) step();
    EXPECT_EQ(caption(), passed);
    EXPECT_TRUE(help->_playSprites.empty());
    EXPECT_TRUE(problems().empty()) << problems().front();
    const engine::Scene* own = scene();
    int frames = 0;
    while (scene() == own && frames < 900) {
        step();
        ++frames;
    }
    ASSERT_NE(scene(), own) << "the tutorial was not left";
    EXPECT_EQ(BaseHelpScene::_isStartToHelp, r.firstStart) << "the flag is the level scene's to clear";
    if (!r.firstStart) EXPECT_EQ(BaseSelectScene::_whereToSelect, 2);
    step(70);  // through white
    if (r.firstStart) {
        // Chapter 1's story, whose go button opens its first level.
        const testing_support::Reached story =
            testing_support::waitFor<StoryScene>(200, "chapter 1's story after the first start");
        ASSERT_TRUE(story) << story.why;
        step(90);
        const testing_support::Reached go = testing_support::tapNode("go_Button");
        ASSERT_TRUE(go) << go.why;
        for (int i = 0; i < 200 && !dynamic_cast<GameScene*>(scene()); ++i) step();
        auto* level = dynamic_cast<GameScene*>(scene());
        ASSERT_NE(level, nullptr) << "the first start goes on to chapter 1";
        EXPECT_EQ(StartScene::getGameModle(), r.menuMode);
        EXPECT_EQ(BaseGameLogic::_bigLevel, 1);
        EXPECT_EQ(BaseGameLogic::_smallLevel, 1);
        // Level 1-1 plays to its end with every picture: the tutorial freed its
        // sheets before the level was made, which loaded its own.
        BaseGameLogic* board = level->getBoard();
        ASSERT_NE(board, nullptr);
        level->addChild(LevelAutoplay::create(board));
        for (int i = 0; i < 3000 && !board->_isResultReady; ++i) step();
        EXPECT_TRUE(BaseGameLogic::_isPass);
        for (const std::string& line : problems()) EXPECT_EQ(line.find("no picture"), std::string::npos) << line;
    } else {
        ASSERT_FALSE(scene()->getChildren().empty());
        auto* map = dynamic_cast<BaseSelectScene*>(scene()->getChildren().front());
        ASSERT_NE(map, nullptr) << "a replayed tutorial goes back to a map";
        EXPECT_EQ(map->_gameModle, r.menuMode == 2 || r.tutorialMode == 2 ? 2 : r.menuMode);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTutorialsPlay,
                         testing::Values(TutorialRun{1, 1, false}, TutorialRun{1, 3, true}, TutorialRun{2, 2, false}),
                         [](const testing::TestParamInfo<TutorialRun>& p) {
                             return "Tutorial" + std::to_string(p.param.tutorialMode) + "FromMode" +
                                    std::to_string(p.param.menuMode) + (p.param.firstStart ? "FirstStart" : "");
                         });

}  // namespace
}  // namespace board_test
