#include "promotion/leaderboards/RankPage.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/TPlatform.h"
#include "promotion/leaderboards/KTLeaderboardRoot.h"
#include "promotion/leaderboards/LeaderboardLook.h"
#include "promotion/leaderboards/LeaderboardPage.h"
#include "storage/TextMgr.h"
#include "ui/BaseUI.h"
#include "ui/Formatter.h"

namespace look = leaderboard_look;

namespace {
constexpr float kSlideSeconds = 0.2f;

// A left-aligned line of a row, its middle at (x, y).
engine::Label* addTextLine(engine::Node* cell, const std::string& text, float size, engine::Color3B colour,
                           engine::Vec2 at) {
    engine::Label* label = look::label(text, size, colour);
    label->setAnchorPoint({0, 0.5f});
    label->setAlignment(engine::TextHAlignment::Left);
    label->setPosition(at);
    cell->addChild(label);
    return label;
}

// Shrinks a label that is wider than the room it has. Ranks and names come from
// the kit, so their length is not ours to choose.
void fitWidth(engine::Label* label, float room) {
    float width = label->getContentSize().width;
    if (width > room) label->setScale(room / width);
}
}  // namespace

RankPage* RankPage::create(KTLeaderboardRoot* root) { return engine::createAutoreleased<RankPage>(root); }

bool RankPage::init(KTLeaderboardRoot* root) {
    BaseLayer::init();
    m_root = root;
    m_chosenIndex = -1;
    engine::Size visible = look::visibleSize();
    float w = visible.width, h = visible.height;
    float barHeight = h * 0.09f;

    engine::Sprite* background = BaseUI::createTextureSprite(visible);
    background->setPosition(w / 2, h / 2);
    addChild(background);
    engine::Sprite* bar = BaseUI::createTextureSprite({w, barHeight});
    bar->setPosition(w / 2, h - barHeight / 2);
    addChild(bar);

    m_titleLabel = look::label("", 39, look::kBlack);
    m_titleLabel->setPosition(w / 2, h * 0.95f);
    addChild(m_titleLabel, 1);

    engine::Label* backTitle = look::label(TextMgr::VALUE("TID_KTPLAY_BACK"), 39, look::kInk);
    engine::Sprite* backFace = BaseUI::createTextureSprite({backTitle->getContentSize().width * 1.4f, barHeight});
    auto* backItem = engine::MenuItemSprite::create(backFace, nullptr, nullptr,
                                                    [this](engine::Ref* sender) { back(sender); });
    backItem->setPosition(backItem->getContentSize().width / 2, h - barHeight / 2);
    backTitle->setPosition(backItem->getPosition());
    engine::Menu* menu = engine::Menu::create({backItem});
    menu->setPosition(0, 0);
    addChild(menu);
    addChild(backTitle, 1);

    look::addLine(this, w, 2, {w / 2, h * 0.91f});

    m_tableView = look::addTable(this, this, this, {w, h * 0.9f});
    return true;
}

const LBMgr::Leaderboard* RankPage::chosen() const {
    if (m_chosenIndex < 0 || size_t(m_chosenIndex) >= m_leaderboards.size()) return nullptr;
    return &m_leaderboards[size_t(m_chosenIndex)];
}

void RankPage::reload(long index) {
    // The list's rows run from the top in the table's order.
    m_chosenIndex = index;
    m_leaderboards = LBMgr::getInstance()->getLeaderboards();
    const LBMgr::Leaderboard* board = chosen();
    m_titleLabel->setString(board ? TextMgr::VALUE(board->nameTID) : "");
    m_tableView->reloadData();
}

void RankPage::back(engine::Ref*) {
    engine::Size visible = look::visibleSize();
    LeaderboardPage* list = m_root->getLeaderboardPage();
    // The turn to this page may still be under way: its end must not hide the list.
    stopAllActions();
    list->stopAllActions();
    runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {visible.width, 0}),
                                       engine::Hide::create()));
    list->setVisible(true);
    list->setEnable(true);
    list->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
}

void RankPage::login(engine::Ref*) {
    TPlatform::loginKTPlay();
    m_root->removeFromParent();
}

engine::Size RankPage::cellSizeForTable(engine::ui::TableView*) { return {look::visibleSize().width, kRowHeight}; }

ssize_t RankPage::numberOfCellsInTableView(engine::ui::TableView*) {
    const LBMgr::Leaderboard* board = chosen();
    return board ? ssize_t(board->players.size() + board->myEntries.size() + 2) : 0;
}

engine::ui::TableViewCell* RankPage::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) {
    engine::ui::TableViewCell* cell = look::emptyCell(table);
    const LBMgr::Leaderboard* board = chosen();
    if (!board || idx < 0) return cell;
    size_t row = size_t(idx), own = board->myEntries.size();
    // The own entries' rows stay blank: the kit never fills them.
    if (row == 0) addOwnResult(cell, *board);
    else if (row == own + 1) addPlayersHeader(cell, *board);
    else if (row >= own + 2 && row - own - 2 < board->players.size()) addPlayer(cell, board->players[row - own - 2]);
    return cell;
}

void RankPage::addOwnResult(engine::Node* cell, const LBMgr::Leaderboard& board) {
    float w = look::visibleSize().width;
    look::addLine(cell, w, 1, {w * 0.55f, 0});
    if (!TPlatform::isLoggedInKTPlay()) {
        look::addRoundButton(cell, TextMgr::VALUE("TID_KTPLAY_LOGIN"), {w / 2, kRowHeight / 2},
                             [this](engine::Ref* sender) { login(sender); });
        return;
    }
    std::string best = board.myRank < 0
                           ? TextMgr::VALUE("TID_KTPLAY_NO_RANK")
                           : fillText(TextMgr::VALUE("TID_KTPLAY_MY_BEST"), {(long long)board.myRank, board.myScore});
    addTextLine(cell, best, kRowHeight * 0.2f, look::kBlack, {w * 0.05f, kRowHeight * 0.3f});
}

void RankPage::addPlayersHeader(engine::Node* cell, const LBMgr::Leaderboard& board) {
    float w = look::visibleSize().width;
    look::addLine(cell, w, 1, {w * 0.55f, 0});
    addTextLine(cell, fillText(TextMgr::VALUE("TID_KTPLAY_ALL_PLAYERS"), {board.playerCount}), 30, look::kBlack,
            {w * 0.05f, kRowHeight * 0.3f});
}

void RankPage::addPlayer(engine::Node* cell, const LBMgr::Player& player) {
    float w = look::visibleSize().width;
    engine::Label* rank = look::label(std::to_string(player.rank), 60, look::kBlack);
    rank->setAnchorPoint({1, 0.5f});
    rank->setAlignment(engine::TextHAlignment::Right, engine::TextVAlignment::Center);
    rank->setPosition(w * 0.18f, kRowHeight * 0.45f);
    fitWidth(rank, w * 0.16f);
    cell->addChild(rank);

    // One line, so a long name never runs into the score below it.
    engine::Label* name = look::label(player.name, 32, look::kBlack);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(w * 0.25f, kRowHeight * 0.55f);
    fitWidth(name, w * 0.75f);
    cell->addChild(name);

    fitWidth(addTextLine(cell, player.score, 28, look::kGrey, {w * 0.25f, kRowHeight * 0.2f}), w * 0.75f);
}
