#include "promotion/leaderboards/LeaderboardPage.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "platform/TPlatform.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/leaderboards/KTLeaderboardRoot.h"
#include "promotion/leaderboards/LeaderboardLook.h"
#include "promotion/leaderboards/RankPage.h"
#include "storage/TextMgr.h"
#include "ui/BaseUI.h"
#include "ui/Formatter.h"

namespace look = leaderboard_look;

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr int kHighlightTag = 0;
constexpr uint8_t kHighlightOpacity = 100;
}  // namespace

LeaderboardPage* LeaderboardPage::create(KTLeaderboardRoot* root) {
    return engine::createAutoreleased<LeaderboardPage>(root);
}

LeaderboardPage::~LeaderboardPage() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LeaderboardPage::init(KTLeaderboardRoot* root) {
    BaseLayer::init();
    m_root = root;
    m_leaderboards = LBMgr::getInstance()->getLeaderboards();
    engine::Size visible = look::visibleSize();
    float w = visible.width, h = visible.height;
    float tableHeight = h * 0.7f - 30;

    engine::Sprite* background = BaseUI::createTextureSprite(visible);
    background->setPosition(w / 2, h / 2);
    addChild(background);
    look::addLine(this, w, 1, {w / 2, h * 0.91f});
    look::addLine(this, w, 1, {w / 2, tableHeight});

    engine::Label* title = look::label(TextMgr::VALUE("TID_APP_NAME"), 39, look::kBlack);
    title->setPosition(w / 2, h * 0.95f);
    addChild(title, 1);
    look::addRoundButton(this, TextMgr::VALUE("TID_KTPLAY_RATE"), {w / 2, h * 0.8f},
                         [this](engine::Ref* sender) { rate(sender); });

    m_countLabel = look::label("", 30, look::kBlack);
    m_countLabel->setAnchorPoint({0, 0.5f});
    m_countLabel->setPosition(w * 0.05f, h * 0.7f);
    addChild(m_countLabel);
    showCount();

    m_tableView = look::addTable(this, this, this, {w, tableHeight});

    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { ktLeaderboardCallback(sender); }, kCallbackNotification);
    return true;
}

void LeaderboardPage::showCount() {
    m_countLabel->setString(fillText(TextMgr::VALUE("TID_KTPLAY_LB_NUM"), {(long long)m_leaderboards.size()}));
}

void LeaderboardPage::rate(engine::Ref*) {
    TPlatform::openUrl(std::string("market://details?id=") + PlatformSettings::kPackageName);
}

void LeaderboardPage::ktLeaderboardCallback(engine::Ref*) {
    m_leaderboards = LBMgr::getInstance()->getLeaderboards();
    showCount();
    m_tableView->reloadData();
}

void LeaderboardPage::setEnable(bool enabled) { m_tableView->setTouchEnabled(enabled); }

engine::Size LeaderboardPage::cellSizeForTable(engine::ui::TableView*) {
    return {look::visibleSize().width, kRowHeight};
}

ssize_t LeaderboardPage::numberOfCellsInTableView(engine::ui::TableView*) { return ssize_t(m_leaderboards.size()); }

engine::ui::TableViewCell* LeaderboardPage::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) {
    engine::ui::TableViewCell* cell = look::emptyCell(table);
    if (idx < 0 || size_t(idx) >= m_leaderboards.size()) return cell;
    const LBMgr::Leaderboard& board = m_leaderboards[size_t(idx)];
    float w = look::visibleSize().width;

    engine::Sprite* highlight = BaseUI::createTextureSprite({w, kRowHeight});
    highlight->setColor(look::kGrey);
    highlight->setOpacity(kHighlightOpacity);
    highlight->setPosition(w / 2, kRowHeight / 2);
    highlight->setVisible(false);
    cell->addChild(highlight, 0, kHighlightTag);

    engine::Label* name = look::label(TextMgr::VALUE(board.nameTID), kRowHeight * 0.4f, look::kBlack);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(w * 0.2f, kRowHeight * 0.5f);
    cell->addChild(name);

    std::string rank = board.myRank < 0 ? TextMgr::VALUE("TID_KTPLAY_NO_RANK")
                                        : fillText(TextMgr::VALUE("TID_KTPLAY_MY_RANK"), {(long long)board.myRank});
    engine::Label* rankLine = look::label(rank, kRowHeight * 0.2f, look::kGrey);
    rankLine->setAnchorPoint({0, 0.5f});
    rankLine->setPosition(w * 0.2f, kRowHeight * 0.15f);
    cell->addChild(rankLine);
    return cell;
}

void LeaderboardPage::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell* cell) {
    engine::Size visible = look::visibleSize();
    setEnable(false);
    RankPage* rankPage = m_root->getRankPage();
    // A turn back still under way must not hide a page after this one arrives.
    stopAllActions();
    rankPage->stopAllActions();
    runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {-visible.width, 0}),
                                       engine::Hide::create()));
    rankPage->setVisible(true);
    rankPage->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
    rankPage->reload(long(cell->getIdx()));
}

void LeaderboardPage::tableCellHighlight(engine::ui::TableView*, engine::ui::TableViewCell* cell) {
    if (engine::Node* highlight = cell->getChildByTag(kHighlightTag)) highlight->setVisible(true);
}

void LeaderboardPage::tableCellUnhighlight(engine::ui::TableView*, engine::ui::TableViewCell* cell) {
    if (engine::Node* highlight = cell->getChildByTag(kHighlightTag)) highlight->setVisible(false);
}
