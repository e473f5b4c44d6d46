#pragma once

#include <vector>

#include "engine/ui/TableView.h"
#include "storage/LBMgr.h"
#include "ui/BaseLayer.h"

namespace engine {
class Label;
}
class KTLeaderboardRoot;

// The overlay's first page: the game's name, a rate button, how many
// leaderboards there are, and one row a leaderboard with the player's rank in
// it. A row press turns to the rank page for that leaderboard.
class LeaderboardPage : public BaseLayer,
                        public engine::ui::TableViewDataSource,
                        public engine::ui::TableViewDelegate {
public:
    // What the social kit posts when a ranking arrives (nothing posts it here).
    static constexpr const char* kCallbackNotification = "KT_LEADERBOARD_CALL_BACK";
    static constexpr float kRowHeight = 100;

    static LeaderboardPage* create(KTLeaderboardRoot* root);
    ~LeaderboardPage() override;
    using BaseLayer::init;
    virtual bool init(KTLeaderboardRoot* root);

    // Opens the game's page in the app store.
    void rate(engine::Ref* sender);
    // A ranking arrived: the rows show the table's records again.
    void ktLeaderboardCallback(engine::Ref* sender);
    // Whether the rows take presses.
    void setEnable(bool enabled);

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;
    void tableCellHighlight(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    engine::ui::TableView* getTableView() const { return m_tableView; }

private:
    void showCount();

    KTLeaderboardRoot* m_root = nullptr;  // the overlay, this page's parent
    engine::ui::TableView* m_tableView = nullptr;
    engine::Label* m_countLabel = nullptr;
    // The table's records as the rows show them, first at the top.
    std::vector<LBMgr::Leaderboard> m_leaderboards;
};
