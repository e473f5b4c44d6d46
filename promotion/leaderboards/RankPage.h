#pragma once

#include <vector>

#include "engine/ui/TableView.h"
#include "storage/LBMgr.h"
#include "ui/BaseLayer.h"

namespace engine {
class Label;
}
class KTLeaderboardRoot;

// The overlay's second page: the ranking of the chosen leaderboard. Its rows,
// from the top: the player's own result (or a login button), one blank row a
// own entry, the all-players header with the player count, then every player.
class RankPage : public BaseLayer,
                 public engine::ui::TableViewDataSource,
                 public engine::ui::TableViewDelegate {
public:
    static constexpr float kRowHeight = 110;

    static RankPage* create(KTLeaderboardRoot* root);
    using BaseLayer::init;
    virtual bool init(KTLeaderboardRoot* root);

    // Shows the leaderboard of that row of the list page.
    void reload(long index);
    // Turns back to the list page.
    void back(engine::Ref* sender);
    // Asks the social kit to log in and closes the overlay.
    void login(engine::Ref* sender);

    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override {}
    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;

    engine::ui::TableView* getTableView() const { return m_tableView; }
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    long getChosenIndex() const { return m_chosenIndex; }

private:
    // The chosen record, or nullptr while none is.
    const LBMgr::Leaderboard* chosen() const;
    void addOwnResult(engine::Node* cell, const LBMgr::Leaderboard& board);
    void addPlayersHeader(engine::Node* cell, const LBMgr::Leaderboard& board);
    void addPlayer(engine::Node* cell, const LBMgr::Player& player);

    KTLeaderboardRoot* m_root = nullptr;  // the overlay, this page's parent
    engine::Label* m_titleLabel = nullptr;
    long m_chosenIndex = -1;  // -1: none chosen yet
    engine::ui::TableView* m_tableView = nullptr;
    // The table's records when the leaderboard was chosen.
    std::vector<LBMgr::Leaderboard> m_leaderboards;
};
