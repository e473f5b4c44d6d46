// Real drags through each mode's board: what the special cells do on screen,
// when, and with which sounds. After every move the cells must show exactly
// the board the rules hold.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/board/GameLogic2.h"
#include "game/board/GameLogic3.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

using rules_test::Picture;
using Sounds = std::vector<std::string>;

class BoardModes : public BoardTest {
protected:
    // The cells show what the rules hold.
    void expectShownIsTheRules() const {
        EXPECT_EQ(shown(), rules_test::picture(logic()->game()->board()));
        for (int i = 0; i < static_cast<int>(logic()->_playSprites.size()); ++i) {
            const PlaySprite* cell = logic()->cellAt(i);
            EXPECT_EQ(cell->get_X() + cell->get_Y() * logic()->_cols, i) << "cell " << i << " is not in its place";
            EXPECT_EQ(centreOf(i), placeCentre(i)) << "cell " << i << " is not where its place is";
        }
    }
    static int count(const Sounds& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
};

// ---- mode 1 ----

TEST_F(BoardModes, EnteringANeighbourFlippingCellTurnsItsNeighboursAndSteppingBackTurnsThemBack) {
    // Index picture:  3 4 5
    //                 0 1 2
    writeLevelPicture(1, 1, 1, {"b b b", "B n b"});
    start(1, 1, 1);
    press(0);
    moveTo(1);
    EXPECT_EQ(shown(), (Picture{"b w b", "W n w"}));
    EXPECT_EQ(logic()->cellAt(4)->getFlopCount(), 1);
    EXPECT_EQ(logic()->cellAt(3)->getFlopCount(), 0);

    moveTo(0);
    EXPECT_EQ(shown(), (Picture{"b b b", "B n b"}));
    EXPECT_EQ(logic()->cellAt(0)->getFlopCount(), 2);
    EXPECT_EQ(logic()->cellAt(2)->getFlopCount(), 2);

    moveTo(1);
    lift();
    settle();
    // The start was turned white by its neighbour, so it is used up as a white start.
    EXPECT_EQ(shown(), (Picture{"b w b", "b w w"}));
    expectShownIsTheRules();
}

TEST_F(BoardModes, ABlockingCellWobblesAndStaysOffThePath) {
    writeLevelPicture(1, 1, 1, {"b b b", "B x b"});
    start(1, 1, 1);
    press(0);
    takeSounds();
    moveTo(1);
    EXPECT_EQ(takeSounds(), Sounds{"guaiwu.mp3"});
    EXPECT_EQ(logic()->_touchPath, std::vector<int>{0});
    EXPECT_GT(logic()->cellAt(1)->getNumberOfRunningActions(), 0u);
    moveTo(1);  // still on it: once per visit
    EXPECT_TRUE(takeSounds().empty());
    moveTo(2);  // beyond it: not a neighbour of the start
    EXPECT_EQ(takeSounds(), Sounds{"cable_no_way.mp3"});
    EXPECT_EQ(logic()->_touchPath, std::vector<int>{0});
}

// ---- mode 2 ----

TEST_F(BoardModes, Mode2EndsOnItsMoveBudgetAndBurstsWhatIsLeft) {
    // Index picture:  5 6 7 8 9
    //                 0 1 2 3 4       two start cells: two moves
    writeLevelPicture(2, 1, 1, {"b w w w w", "B b m b* W"});
    auto* board = static_cast<GameLogic2*>(start(2, 1, 1));
    EXPECT_EQ(board->_startCount, 2);
    EXPECT_TRUE(board->cellAt(3)->isTSprite());

    drag({2, 1});  // from the magic cell
    settle();
    EXPECT_EQ(board->_moveCount, 1);
    EXPECT_FALSE(board->_isResultReady);
    drag({0, 5});
    settle();
    expectShownIsTheRules();
    EXPECT_EQ(shown(), (Picture{"w w w w w", "w w w b* W"}));
    ASSERT_TRUE(board->_isResultReady);
    EXPECT_TRUE(BaseGameLogic::_isPass);
    EXPECT_FALSE(board->_isAllBlack);

    takeSounds();
    EXPECT_FLOAT_EQ(board->DoGameOverThing(), 2.5f);
    EXPECT_EQ(takeSounds(), Sounds{"mofaSound.mp3"});
    PlaySprite* left = board->cellAt(4);
    const auto& children = left->getChildren();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                            [](engine::Node* n) { return dynamic_cast<engine::ParticleSystem*>(n) != nullptr; }));
    step(17);
    EXPECT_FALSE(shows(left, "game2_202.png"));
    step();  // 0.3 s on
    EXPECT_TRUE(shows(left, "game2_202.png"));
    EXPECT_EQ(left->getCurrentColor(), 204);  // the burst changes the picture only

    step(42);  // a second after the end effects began
    EXPECT_EQ(takeSounds(), Sounds{"doOverTSprite.mp3"});
    step(25);
    EXPECT_FLOAT_EQ(board->cellAt(3)->getScale(), 0);
}

TEST_F(BoardModes, Mode2EndEffectsWithNothingLeftToBurst) {
    writeLevelPicture(2, 1, 1, {"B w"});
    auto* board = static_cast<GameLogic2*>(start(2, 1, 1));
    drag({0, 1});
    settle();
    ASSERT_TRUE(board->_isResultReady);
    EXPECT_FALSE(BaseGameLogic::_isPass);
    EXPECT_FLOAT_EQ(board->DoGameOverThing(), 0.6f);
}

TEST_F(BoardModes, Mode2BackStepShowsTheNewLastCellAgain) {
    // Index picture:  3 4 5
    //                 0 1 2
    writeLevelPicture(2, 1, 1, {"M b2 b", "B w w"});
    start(2, 1, 1);
    press(3);
    moveTo(4);
    moveTo(5);
    moveTo(4);
    EXPECT_EQ(logic()->_touchPath, (std::vector<int>{3, 4}));
    EXPECT_TRUE(shows(logic()->cellAt(4), "game2_252.png"));
    lift();
    settle();
    expectShownIsTheRules();
    EXPECT_EQ(shown(), (Picture{"b w2 b", "B w w"}));
}

// ---- mode 3 ----

TEST_F(BoardModes, AnExchangeCellOnThePathSwapsWithItsPartner) {
    // Index picture:  2 3
    //                 0 1        1 and 2 are an exchange pair
    writeLevelPicture(3, 2, 1, {"E1 b", "B e1"});
    start(3, 2, 1);
    PlaySprite* onPath = logic()->cellAt(1);
    PlaySprite* partner = logic()->cellAt(2);
    const engine::Vec2 there = partner->getPosition();
    const engine::Vec2 here = onPath->getPosition();

    drag({0, 1});
    EXPECT_EQ(count(takeSounds(), "chgMove.mp3"), 1);
    EXPECT_FLOAT_EQ(logic()->_flipDelay, 0.6f);
    EXPECT_EQ(logic()->cellAt(1), partner);  // the board's list follows at once
    step(18);
    EXPECT_EQ(onPath->getPosition(), there);
    EXPECT_EQ(partner->getPosition(), here);
    EXPECT_EQ(partner->getFlopCount(), 0);  // the flip waits for the delay
    step(20);
    EXPECT_EQ(partner->getFlopCount(), 1);
    EXPECT_EQ(onPath->getFlopCount(), 0);
    settle();
    EXPECT_EQ(shown(), (Picture{"e b", "w e"}));
    expectShownIsTheRules();
    EXPECT_EQ(partner->getIndex(), 1);
    EXPECT_EQ(partner->getExchgOtherIndex(), 2);
}

TEST_F(BoardModes, SteppingBackOffAnExchangeCellTakesItOffTheMove) {
    // Index picture:  3 4 5
    //                 0 1 2        1 and 4 are an exchange pair
    writeLevelPicture(3, 2, 1, {"b E1 b", "B e1 b"});
    start(3, 2, 1);
    press(0);
    moveTo(1);
    EXPECT_TRUE(logic()->cellAt(1)->isSelect());
    moveTo(0);
    EXPECT_FALSE(logic()->cellAt(1)->isSelect());
    moveTo(3);
    moveTo(4);
    lift();
    settle();
    // Its partner left the path, so the one on the path swaps: no half-swap.
    ASSERT_EQ(logic()->lastRelease().swaps.size(), 1u);
    expectShownIsTheRules();
}

TEST_F(BoardModes, ATrapLineThatReachesAnExchangePartnerFlipsBothOfThePair) {
    // Shipped level 4-5, its top rows:  16 17 18 19    18 a start, 15 a trap,
    //                                   12 13 14 15    19 and 14 an exchange pair
    writeLevelNumber({4, 10, 10, 10, 10});
    start(3, 4, 5);
    PlaySprite* onPath = logic()->cellAt(19);
    PlaySprite* partner = logic()->cellAt(14);
    ASSERT_EQ(onPath->getCurrentColor(), 351);
    ASSERT_EQ(partner->getCurrentColor(), 352);
    ASSERT_EQ(onPath->getExchgOtherIndex(), 14);
    ASSERT_TRUE(logic()->cellAt(15)->getIsTrap());

    // Entered from above, the trap adds its row, which holds the partner.
    drag({18, 19, 15});
    settle();
    EXPECT_EQ(logic()->cellAt(19), partner);
    EXPECT_EQ(logic()->cellAt(14), onPath);
    // Both places flip once, so both cells of the pair change colour.
    EXPECT_EQ(partner->getFlopCount(), 1);
    EXPECT_EQ(onPath->getFlopCount(), 1);
    EXPECT_EQ(partner->getCurrentColor(), 351);
    EXPECT_EQ(onPath->getCurrentColor(), 352);
    EXPECT_EQ(partner->getColor(), engine::Color3B::black());
    EXPECT_EQ(onPath->getColor(), engine::Color3B::white());
    expectShownIsTheRules();
}

TEST_F(BoardModes, ATrapEnteredFromBelowAddsItsRowAfterItsStreaks) {
    // Index picture:  6 7 8
    //                 3 4 5
    //                 0 1 2
    writeLevelPicture(3, 2, 1, {"b b b", "w t w", "w B w"});
    start(3, 2, 1);
    auto panels = [&] {
        const auto& children = logic()->getChildren();
        return std::count_if(children.begin(), children.end(),
                             [](engine::Node* n) { return dynamic_cast<engine::ClippingNode*>(n) != nullptr; });
    };
    drag({1, 4});
    EXPECT_EQ(count(takeSounds(), "line_light.mp3"), 1);
    EXPECT_FLOAT_EQ(logic()->_flipDelay, 0.4f);
    EXPECT_EQ(static_cast<GameLogic3*>(logic())->_trapLines, (std::vector<std::vector<int>>{{3, 4, 5}}));
    EXPECT_EQ(panels(), 2);  // the streaks' panels, one each way from the trap
    step(20);
    EXPECT_EQ(logic()->cellAt(3)->getFlopCount(), 0);
    step(8);
    EXPECT_EQ(logic()->cellAt(3)->getFlopCount(), 1);
    settle();
    EXPECT_EQ(shown(), (Picture{"b b b", "b T b", "w w w"}));
    expectShownIsTheRules();
    EXPECT_EQ(panels(), 0);
}

TEST_F(BoardModes, ConnectedCellsFlipOnlyAsAPair) {
    struct Case {
        Picture before;
        std::vector<int> path;
        Picture after;
    };
    const Case cases[] = {
        {{"B c1 b C1"}, {0, 1, 2}, {"w c w C"}},
        {{"B c1 C1"}, {0, 1, 2}, {"w C c"}},
    };
    int level = 1;
    for (const Case& c : cases) {
        writeLevelPicture(3, 2, level, c.before);
        start(3, 2, level);
        drag(c.path);
        settle();
        EXPECT_EQ(shown(), c.after);
        expectShownIsTheRules();
        scene()->removeChild(logic());
        ++level;
    }
}

TEST_F(BoardModes, PairLightsShareAColourAndAHintKeepsThem) {
    // 0 and 3 an exchange pair, 1 and 4 a connected pair.
    writeLevelPicture(3, 2, 1, {"E1 C2 b", "e1 c2 B"});
    writeHints(3, 2, 1, {{2, 5}});
    auto* board = static_cast<GameLogic3*>(start(3, 2, 1));
    auto colourOf = [&](int index) {
        const engine::Node* light = board->cellAt(index)->getChildByTag(500);
        EXPECT_NE(light, nullptr) << "cell " << index;
        return light ? light->getColor() : engine::Color3B{};
    };
    EXPECT_EQ(colourOf(0), colourOf(3));
    EXPECT_EQ(colourOf(1), colourOf(4));
    EXPECT_NE(colourOf(0), colourOf(1));
    EXPECT_EQ(board->cellAt(2)->getChildByTag(500), nullptr);
    EXPECT_TRUE(board->cellAt(0)->getChildByTag(500)->isVisible());  // shown by the fade-in
    const std::vector<int> drawn = board->_usedBreathColors;
    EXPECT_EQ(drawn.size(), 3u);  // one before each pair and one after

    const engine::Color3B exchange = colourOf(0);
    const engine::Color3B connected = colourOf(1);
    board->doTips();
    EXPECT_EQ(colourOf(0), exchange);
    EXPECT_EQ(colourOf(1), connected);
    EXPECT_EQ(board->_usedBreathColors, drawn);
    board->fadePlayVector(false, 0.2f);
    EXPECT_FALSE(board->cellAt(0)->getChildByTag(500)->isVisible());
}

}  // namespace
}  // namespace board_test
