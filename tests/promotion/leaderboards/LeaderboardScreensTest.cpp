#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "platform/TPlatform.h"
#include "promotion/leaderboards/KTLeaderboardRoot.h"
#include "promotion/leaderboards/LeaderboardPage.h"
#include "promotion/leaderboards/RankPage.h"
#include "storage/EncryptUtil.h"
#include "storage/LBMgr.h"
#include "storage/TextMgr.h"
#include "tests/support/GameResources.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/Touches.h"
#include "ui/Formatter.h"

namespace {

using testing_support::tap;

// The slides take 0.2 s.
constexpr int kSlideFrames = 12;

// The overlay as the bridge opens it, over a running scene, with the game's
// assets (leaderboard.csv has three records) and the social kit's stand-in.
class LeaderboardScreensTest : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        KTLeaderboardRoot::registerMaker();
    }
    void TearDown() override {
        TPlatform::setLeaderboardMaker(nullptr);
        LBMgr::getInstance()->reset(EncryptUtil::loadCSVFileFromSource(LBMgr::kFileName, false));
        PlatformTest::TearDown();
    }

    KTLeaderboardRoot* open() {
        TPlatform::showLeaderboard();
        root = nullptr;
        for (engine::Node* child : scene()->getChildren())
            if (auto* found = dynamic_cast<KTLeaderboardRoot*>(child)) root = found;
        if (root) {
            list = root->getLeaderboardPage();
            rank = root->getRankPage();
        }
        step(kSlideFrames);
        return root;
    }
    bool isOpen() const {
        for (engine::Node* child : scene()->getChildren())
            if (dynamic_cast<KTLeaderboardRoot*>(child)) return true;
        return false;
    }
    // The texts of the labels under a node, depth first.
    static std::vector<std::string> textsIn(engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
            for (const std::string& text : textsIn(child)) texts.push_back(text);
        }
        return texts;
    }
    // The middle of a row on screen.
    static engine::Vec2 rowMiddle(engine::ui::TableView* table, ssize_t idx) {
        engine::Rect slot = table->rectForCellAtIndex(idx);
        return table->getInnerContainer()->convertToWorldSpace({slot.midX(), slot.midY()});
    }
    static std::string text(const char* id) { return TextMgr::VALUE(id); }
    // The rank page's back button, in the page's space.
    engine::Vec2 backButton() const {
        engine::Size visible = director()->getVisibleSize();
        return {30, visible.height - 20};
    }

    testing_support::GameResources resources;
    KTLeaderboardRoot* root = nullptr;
    LeaderboardPage* list = nullptr;
    RankPage* rank = nullptr;
};

TEST_F(LeaderboardScreensTest, TheOverlaySlidesUpOverTheSceneAndTakesEveryTouch) {
    int clicks = 0;
    engine::ui::Button* under = engine::ui::Button::create();
    under->ignoreContentAdaptWithSize(false);
    under->setContentSize({640, 1136});
    under->setPosition(320, 568);
    under->addClickEventListener([&](engine::Ref*) { ++clicks; });
    scene()->addChild(under);

    TPlatform::showLeaderboard();
    ASSERT_TRUE(isOpen());
    root = dynamic_cast<KTLeaderboardRoot*>(scene()->getChildren().back());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLocalZOrder(), 10);
    EXPECT_EQ(root->getPosition(), (engine::Vec2{0, -1136}));
    step(kSlideFrames);
    EXPECT_EQ(root->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(root->getLeaderboardPage()->isVisible());
    EXPECT_FALSE(root->getRankPage()->isVisible());
    EXPECT_EQ(root->getRankPage()->getPosition(), (engine::Vec2{640, 0}));

    tap({320, 1000});  // between the title and the rate button
    tap({320, 100});  // below the rows
    EXPECT_EQ(clicks, 0);
}

TEST_F(LeaderboardScreensTest, AnEmptyTableGivesNoRows) {
    Csv empty;
    empty.parse("ID,NameTID\r\n");
    LBMgr::getInstance()->reset(empty);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(list->getTableView()->getCellsInSightCount(), 0u);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), 0);
    std::vector<std::string> texts = textsIn(list);
    EXPECT_NE(std::find(texts.begin(), texts.end(), fillNumbers(text("TID_KTPLAY_LB_NUM"), {0})), texts.end());
}

TEST_F(LeaderboardScreensTest, EachRowOpensItsRecordAndTheKitsStandInGivesTwoRankRows) {
    const std::vector<LBMgr::Leaderboard> records = LBMgr::getInstance()->getLeaderboards();
    ASSERT_EQ(records.size(), 3u);
    ASSERT_NE(open(), nullptr);
    std::vector<std::string> texts = textsIn(list);
    EXPECT_NE(std::find(texts.begin(), texts.end(), fillNumbers(text("TID_KTPLAY_LB_NUM"), {3})), texts.end());
    EXPECT_EQ(rank->numberOfCellsInTableView(rank->getTableView()), 0);  // nothing chosen yet

    for (ssize_t row = 0; row < 3; ++row) {
        engine::ui::TableViewCell* cell = list->getTableView()->cellAtIndex(row);
        ASSERT_NE(cell, nullptr);
        // Rows from the top in file order, each not ranked: the kit never answers.
        EXPECT_EQ(textsIn(cell), (std::vector<std::string>{TextMgr::VALUE(records[size_t(row)].nameTID),
                                                           text("TID_KTPLAY_NO_RANK")}));
        if (row > 0) {
            EXPECT_LT(rowMiddle(list->getTableView(), row).y, rowMiddle(list->getTableView(), row - 1).y);
        }

        tap(rowMiddle(list->getTableView(), row));
        step(kSlideFrames);
        EXPECT_FALSE(list->isVisible()) << row;
        EXPECT_EQ(list->getPosition(), (engine::Vec2{-640, 0}));
        EXPECT_EQ(rank->getPosition(), (engine::Vec2{0, 0}));
        EXPECT_EQ(rank->getTitleLabel()->getString(), TextMgr::VALUE(records[size_t(row)].nameTID));

        // Not logged in: a login button, no own entries, the header with no players.
        engine::ui::TableView* table = rank->getTableView();
        ASSERT_EQ(rank->numberOfCellsInTableView(table), 2);
        EXPECT_EQ(textsIn(table->cellAtIndex(0)), std::vector<std::string>{text("TID_KTPLAY_LOGIN")});
        EXPECT_EQ(textsIn(table->cellAtIndex(1)),
                  std::vector<std::string>{fillNumbers(text("TID_KTPLAY_ALL_PLAYERS"), {0})});

        tap(backButton());
        step(kSlideFrames);
        EXPECT_FALSE(rank->isVisible());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->getPosition(), (engine::Vec2{0, 0}));
    }
    EXPECT_EQ(rank->getChosenIndex(), 2);
}

TEST_F(LeaderboardScreensTest, BackInTheMiddleOfATurnEndsOnTheList) {
    ASSERT_NE(open(), nullptr);
    tap(rowMiddle(list->getTableView(), 0));
    step(3);
    tap(rank->convertToWorldSpace(backButton()));  // the back button, still sliding in
    step(kSlideFrames + 1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(rank->isVisible());
    EXPECT_EQ(rank->getPosition(), (engine::Vec2{640, 0}));
}

// What the kit would fill in: ranks, scores and names are shown as they come,
// never read as formats.
TEST_F(LeaderboardScreensTest, ARankingFromTheKitIsShownAsItCame) {
    ASSERT_NE(open(), nullptr);
    LBMgr::Leaderboard* board = LBMgr::getInstance()->getLeaderboard(LBMgr::getInstance()->getLeaderboards()[0].id);
    board->myRank = 5000000000;
    board->playerCount = 2;
    board->players = {{"%s%n%d", "1200", 1}, {"Bo", "900", 5000000001}};
    engine::NotificationCenter::getInstance()->postNotification(LeaderboardPage::kCallbackNotification);
    step();
    EXPECT_EQ(textsIn(list->getTableView()->cellAtIndex(0))[1], fillText(text("TID_KTPLAY_MY_RANK"), {5000000000LL}));
    EXPECT_NE(textsIn(list->getTableView()->cellAtIndex(0))[1].find("5000000000"), std::string::npos);

    tap(rowMiddle(list->getTableView(), 0));
    step(kSlideFrames);
    engine::ui::TableView* table = rank->getTableView();
    ASSERT_EQ(rank->numberOfCellsInTableView(table), 4);
    EXPECT_EQ(textsIn(table->cellAtIndex(1)), std::vector<std::string>{fillNumbers(text("TID_KTPLAY_ALL_PLAYERS"), {2})});
    EXPECT_EQ(textsIn(table->cellAtIndex(2)), (std::vector<std::string>{"1", "%s%n%d", "1200"}));
    EXPECT_EQ(textsIn(table->cellAtIndex(3)), (std::vector<std::string>{"5000000001", "Bo", "900"}));
}

TEST_F(LeaderboardScreensTest, AnyKeyClosesTheOverlay) {
    for (engine::KeyCode key : {engine::KeyCode::Back, engine::KeyCode::Menu, engine::KeyCode::Space}) {
        ASSERT_NE(open(), nullptr);
        director()->queueKey(key, true);
        director()->queueKey(key, false);
        step(2);
        EXPECT_TRUE(isOpen());  // sliding down
        EXPECT_LT(root->getPositionY(), 0);
        step(kSlideFrames);
        EXPECT_FALSE(isOpen()) << int(key);
    }
}

TEST_F(LeaderboardScreensTest, DoneClosesLoginClosesAtOnceAndRateOpensTheStorePage) {
    ASSERT_NE(open(), nullptr);
    tap({320, 1136 * 0.8f});  // the rate button
    auto opened = java->callsTo("openUrl");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::get<std::string>(opened[0].args.at(0)), "market://details?id=com.tavix.flippath");

    tap({600, 1110});  // the Done bar, top right
    step(kSlideFrames + 1);
    EXPECT_FALSE(isOpen());

    ASSERT_NE(open(), nullptr);
    tap(rowMiddle(list->getTableView(), 0));
    step(kSlideFrames);
    tap(rowMiddle(rank->getTableView(), 0));  // the login button
    EXPECT_FALSE(isOpen());
}

}  // namespace
