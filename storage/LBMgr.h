#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/Csv.h"

// The leaderboards of the social kit, from "leaderboard.csv". Only the id and
// the name come from the table; the scores stay empty on this platform.
class LBMgr {
public:
    static constexpr const char* kFileName = "leaderboard.csv";

    struct Player {
        std::string name;
        std::string score;
        int64_t rank = 0;
    };
    struct Leaderboard {
        std::string id;       // "ID"
        std::string nameTID;  // "NameTID", the text id of its name
        std::string myName;
        std::string myScore;  // the own score text
        int64_t myRank = -1;  // -1: not ranked
        std::vector<Player> players;
        std::vector<Player> myEntries;
        int32_t playerCount = 0;
    };

    static LBMgr* getInstance();
    explicit LBMgr(const Csv& table);
    // Reads the records of a table in place of the ones kept, as at launch (tests).
    void reset(const Csv& table);

    // All leaderboards in file order.
    std::vector<Leaderboard> getLeaderboards() const { return _leaderboards; }
    // The leaderboard with that id, or null.
    Leaderboard* getLeaderboard(const std::string& id);

private:
    std::vector<Leaderboard> _leaderboards;
};
