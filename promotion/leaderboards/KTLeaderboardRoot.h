#pragma once

#include "ui/BaseLayer.h"

class LeaderboardPage;
class RankPage;

// The social kit's leaderboard overlay: the list of the game's leaderboards
// and, beside it, the ranking of the one chosen. It slides in from the bottom,
// takes every touch and key while it is up, and a Done bar over both pages
// (or any key) slides it out again.
class KTLeaderboardRoot : public BaseLayer {
public:
    static KTLeaderboardRoot* create();
    // Lets TPlatform::showLeaderboard open the overlay.
    static void registerMaker();
    bool init() override;

    // Slides out and removes the overlay; only the first call counts.
    void back(engine::Ref* sender);
    // Any released key closes the overlay.
    void onKeyReleased();
    // Asks the social kit for the ranking of every leaderboard in the table.
    void getAllLeaderboard();
    // Slides in from the bottom in 0.2 s.
    void showAction();

    LeaderboardPage* getLeaderboardPage() const { return m_leaderboardPage; }
    RankPage* getRankPage() const { return m_rankPage; }

private:
    void addDoneBar();

    LeaderboardPage* m_leaderboardPage = nullptr;  // children of the overlay
    RankPage* m_rankPage = nullptr;
    bool m_leaving = false;
};
