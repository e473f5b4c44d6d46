/*
 * Copies the table's rows into a vector in file order and finds a board by a linear scan over it.
 * The constructor goes through reset, so a first read and a later one take the same path.
 */
#include "storage/LBMgr.h"

#include "storage/EncryptUtil.h"
#include "storage/TableRecords.h"

LBMgr* LBMgr::getInstance() {
    static LBMgr* instance = new LBMgr(EncryptUtil::loadCSVFileFromSource(kFileName, false));
    return instance;
}

LBMgr::LBMgr(const Csv& table) { reset(table); }

void LBMgr::reset(const Csv& table) {
    _leaderboards.clear();
    forEachRecord(table, kFileName, {"ID", "NameTID"}, [&](const Row& row) {
        Leaderboard board;
        board.id = row["ID"];
        board.nameTID = row["NameTID"];
        _leaderboards.push_back(std::move(board));
    });
}

LBMgr::Leaderboard* LBMgr::getLeaderboard(const std::string& id) {
    for (Leaderboard& board : _leaderboards) {
        // The pointer leads into the vector, so it holds only until the next reset.
        if (board.id == id) return &board;
    }
    return nullptr;
}
