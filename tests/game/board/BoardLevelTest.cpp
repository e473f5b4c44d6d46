// Loading a level: the grid's size and place on the screen, the hit test, and
// level files the board must refuse without a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nodes/Label.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

using rules_test::Picture;

class BoardLevel : public BoardTest {};

TEST_F(BoardLevel, CellsFillTheHeightOrTheWidthAndAreCentred) {
    // Four columns, six rows on 640 x 1136: the height decides.
    writeLevelPicture(1, 1, 1, {"b b b b", "b b b b", "b b b b", "b b b b", "b b b b", "B b b b"});
    start(1, 1, 1);
    EXPECT_NEAR(logic()->_cellSize, 0.8 * 1136 / 6, 1e-3);
    EXPECT_NEAR(logic()->_cellScale, logic()->_cellSize / 137.17110443115234, 1e-5);
    EXPECT_NEAR(logic()->_cellScale, 1.104, 1e-3);
    const float cs = logic()->_cellSize;
    EXPECT_NEAR(centreOf(0).x + centreOf(3).x, 640, 1e-3);
    EXPECT_NEAR(centreOf(0).y + centreOf(20).y, 1136, 1e-3);
    EXPECT_NEAR(centreOf(1).x - centreOf(0).x, cs, 1e-3);
    EXPECT_FLOAT_EQ(logic()->cellAt(5)->getScale(), logic()->_cellScale);
}

TEST_F(BoardLevel, ASmallGridKeepsItsSpacingButNotItsScale) {
    writeLevelPicture(1, 1, 1, {"B b"});
    start(1, 1, 1);
    EXPECT_FLOAT_EQ(logic()->_cellSize, 0.96f * 640 / 2);
    EXPECT_FLOAT_EQ(logic()->_cellScale, 1.3f);
    EXPECT_NEAR(centreOf(1).x - centreOf(0).x, logic()->_cellSize, 1e-3);
}

TEST_F(BoardLevel, TheLastTwoEntriesSizeTheGrid) {
    // Nine entries, the last two on row 0: a grid of three by one, the rest unplaced.
    rules::Board wide = rules_test::board(rules::Mode::One, {"b b b", "b b b", "B b b"});
    Json::Value level = rules::levelJson(wide);
    Json::Value reordered(Json::arrayValue);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 1, 2}) reordered.append(level[i]);
    writeResource("level_1_1", rules::jsonText(reordered));
    start(1, 1, 1);
    EXPECT_EQ(logic()->_cols, 3);
    EXPECT_EQ(logic()->_rows, 1);
    EXPECT_EQ(logic()->_playSprites.size(), 3u);
}

TEST_F(BoardLevel, APointOnTheEdgeBetweenTwoCellsBelongsToTheLowerIndex) {
    writeLevelPicture(1, 1, 1, {"b b", "B b"});
    start(1, 1, 1);
    const engine::Vec2 edge = (centreOf(0) + centreOf(1)) * 0.5f;
    EXPECT_EQ(logic()->cellIndexAt(logic()->convertToNodeSpace(edge)), 0);
    const engine::Vec2 corner = (centreOf(0) + centreOf(3)) * 0.5f;
    EXPECT_EQ(logic()->cellIndexAt(logic()->convertToNodeSpace(corner)), 0);
    const engine::Vec2 outside = centreOf(0) - engine::Vec2{logic()->_cellSize, 0};
    EXPECT_EQ(logic()->cellIndexAt(logic()->convertToNodeSpace(outside)), -1);
}

struct RefusedCase {
    const char* name;
    const char* text;  // the level file; nullptr: there is none
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedLevel : public BoardTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLevel, IsLoggedAndLeftWithoutABoard) {
    // A level the game does not ship, so "missing" is missing.
    if (GetParam().text) writeResource("level_40_9", GetParam().text);
    start(1, 40, 9);
    EXPECT_TRUE(logic()->_playSprites.empty());
    EXPECT_FALSE(logic()->game().has_value());
    EXPECT_TRUE(logic()->isGameOver());
    EXPECT_FALSE(problems().empty());
    // Touches find nothing to do.
    director()->queueTouch(engine::TouchPhase::Began, 1, {320, 568});
    director()->queueTouch(engine::TouchPhase::Moved, 1, {330, 560});
    director()->queueTouch(engine::TouchPhase::Ended, 1, {330, 560});
    step(3);
    EXPECT_FALSE(logic()->_isTouching);
}

const RefusedCase kRefused[] = {
    {"Missing", nullptr},
    {"NotJson", "[{\"_x\":0,"},
    {"NotAnArray", "{\"_x\":0,\"_y\":0,\"_currentColor\":3}"},
    {"FewerThanTwoEntries", "[{\"_x\":0,\"_y\":0,\"_currentColor\":3}]"},
    {"ShorterThanItsGrid",
     "[{\"_x\":0,\"_y\":0,\"_currentColor\":3},{\"_x\":1,\"_y\":1,\"_currentColor\":1},"
     "{\"_x\":1,\"_y\":1,\"_currentColor\":1}]"},
    {"ACodeOfAnotherMode", "[{\"_x\":0,\"_y\":0,\"_currentColor\":303},{\"_x\":1,\"_y\":0,\"_currentColor\":1}]"},
    {"NoStartCell", "[{\"_x\":0,\"_y\":0,\"_currentColor\":1},{\"_x\":1,\"_y\":0,\"_currentColor\":2}]"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedLevel, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

TEST_F(BoardLevel, Mode3PartnersThatDoNotPointBackAreRefused) {
    rules::Board board = rules_test::board(rules::Mode::Three, {"B e1 E1"});
    Json::Value level = rules::levelJson(board);
    level[2]["_exchgOtherIndex3"] = 0;
    writeResource("level3_2_1", rules::jsonText(level));
    start(3, 2, 1);
    EXPECT_TRUE(logic()->_playSprites.empty());
    EXPECT_FALSE(problems().empty());
}

// ---- first-level guides ----

TEST_F(BoardLevel, AGuideCoversTheBoardUntilTheFirstPress) {
    writeLevelPicture(1, 9, 1, {"b n b", "B b b"});
    start(1, 9, 1);
    EXPECT_TRUE(logic()->isAllUIBTsEnabeld());
    ASSERT_NE(logic()->getChildByTag(1000), nullptr);  // the cover
    ASSERT_NE(logic()->getChildByTag(1001), nullptr);  // the text
    ASSERT_EQ(logic()->_guideSprites.size(), 1u);
    EXPECT_EQ(logic()->cellAt(4)->getLocalZOrder(), 100);  // raised above the cover

    press(0);  // only takes the guide away
    EXPECT_FALSE(logic()->_isTouching);
    lift();
    EXPECT_EQ(logic()->getChildByTag(1000), nullptr);
    EXPECT_EQ(logic()->getChildByTag(1001), nullptr);
    EXPECT_EQ(logic()->cellAt(4)->getLocalZOrder(), 1);
    EXPECT_FALSE(logic()->isAllUIBTsEnabeld());
    press(0);
    EXPECT_TRUE(logic()->_isTouching);
}

TEST_F(BoardLevel, AGuideWithoutItsTextOrARaisedCellShowsAnEmptyTextInTheMiddle) {
    for (const char* texts : {"guide.json", "guide_EN.json"}) writeResource(texts, "{}");
    writeLevelPicture(1, 9, 1, {"B b"});  // no neighbour-flipping cell to raise
    start(1, 9, 1);
    auto* text = dynamic_cast<engine::Label*>(logic()->getChildByTag(1001));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "");
    EXPECT_FLOAT_EQ(text->getPositionY(), 1136 / 2.0f);
    EXPECT_FALSE(problems().empty());
}

TEST_F(BoardLevel, ARestartShowsNoGuide) {
    writeLevelPicture(2, 5, 1, {"m b b", "B b b"});
    BaseGameUI::_isRestart = true;
    start(2, 5, 1);
    EXPECT_EQ(logic()->getChildByTag(1000), nullptr);
    press(0);
    EXPECT_TRUE(logic()->_isTouching);
}

// ---- the hint replay ----

TEST_F(BoardLevel, AHintDrawsItsMoveCellByCellForThePlayerToTrace) {
    writeLevelPicture(1, 2, 1, {"B b b"});
    writeHints(1, 2, 1, {{0, 1, 2}});
    BaseGameUI::_isTipsing = true;
    start(1, 2, 1, 0);
    // The replay starts as the board is built: the start at once.
    EXPECT_FALSE(logic()->_isCanTouch);
    EXPECT_EQ(logic()->_tipsMoves, (std::vector<std::vector<int>>{{0, 1, 2}}));
    step(12);
    EXPECT_EQ(logic()->_lineClips.size(), 1u);
    step(12);
    EXPECT_EQ(logic()->_lineClips.size(), 2u);
    step(17);  // (3 - 1) * 0.2 + 0.3 s
    EXPECT_FALSE(logic()->_isCanTouch);
    step();
    EXPECT_TRUE(logic()->_isCanTouch);

    while (logic()->getCount() < 25) step();
    drag({0, 1, 2});
    settle();
    EXPECT_FALSE(BaseGameUI::_isTipsing);  // the last move ended the replay
    EXPECT_EQ(shown(), (Picture{"w w w"}));
    EXPECT_TRUE(BaseGameLogic::_isPass);
}

TEST_F(BoardLevel, ATracedMoveThatLeavesTheHintStartsTheLevelAgain) {
    writeLevelPicture(1, 2, 1, {"B b b"});
    writeHints(1, 2, 1, {{0, 1, 2}});
    BaseGameUI::_isTipsing = true;
    start(1, 2, 1, 60);
    takeSounds();
    drag({0, 1});
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(sounds.back(), "cable_no_way.mp3");
    EXPECT_EQ(shown(), (Picture{"B b b"}));
    step(20);  // through the white
    auto* again = dynamic_cast<GameScene*>(scene());
    ASSERT_NE(again, nullptr);
    adopt(again->getBoard());
    EXPECT_EQ(shown(), (Picture{"B b b"}));
    EXPECT_TRUE(BaseGameUI::_isTipsing);
    EXPECT_EQ(logic()->_tipsMoves.size(), 1u);  // the new board replays the hint
}

TEST_F(BoardLevel, ReleasingTheStartAloneKeepsTheHintWhereItIs) {
    writeLevelPicture(1, 2, 1, {"B b b"});
    writeHints(1, 2, 1, {{0, 1, 2}});
    BaseGameUI::_isTipsing = true;
    start(1, 2, 1, 60);
    press(0);
    lift();
    step(5);
    EXPECT_EQ(logic()->_tipsIndex, 0);
    EXPECT_EQ(logic()->_lineClips.size(), 2u);  // the hint's cables stay
    EXPECT_TRUE(BaseGameUI::_isTipsing);
}

}  // namespace
}  // namespace board_test
