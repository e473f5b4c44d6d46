/*
 * Turns levels and hint moves into JSON and back. Reading goes from the grid's size to the cells
 * and, in mode 3, to the links between them; the first problem ends it with a reason that names
 * the entry. An entry's position in the array decides its place on the board, and its coordinates
 * matter only in the last two entries, which give the size. The writers use the same keys and
 * order as the readers, so a change to one side needs the same change on the other.
 */
#include "game/rules/LevelFile.h"

#include <json/writer.h>

#include <algorithm>
#include <cstdint>

#include "engine/io/JsonReader.h"

namespace rules {

namespace {

LevelRead refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

std::string at(int index) { return "entry " + std::to_string(index); }

// A missing key reads as 0; anything but a whole number is refused.
bool readInt(const Json::Value& entry, const char* key, int& out) {
    // An explicit null reads like a missing key. The entry must already be known to be an object,
    // since jsoncpp does not allow a lookup by name on other values such as numbers or strings.
    const Json::Value& value = entry[key];
    if (value.isNull()) {
        out = 0;
        return true;
    }
    if (!value.isInt()) return false;
    out = value.asInt();
    return true;
}

// A missing key reads as false; numbers count as their truth.
bool readBool(const Json::Value& entry, const char* key, bool& out) {
    const Json::Value& value = entry[key];
    if (value.isNull()) {
        out = false;
        return true;
    }
    if (!value.isBool() && !value.isNumeric()) return false;
    out = value.asBool();
    return true;
}

// Wide enough for a place's number plus one, whatever number a file gives.
struct GridSize {
    int64_t cols = 0;
    int64_t rows = 0;
};

// Only the last two entries give the size of the grid.
std::optional<GridSize> gridSize(const Json::Value& level, std::string& error) {
    GridSize size;
    // The caller has checked that there are at least two entries; with fewer, the unsigned
    // subtraction would wrap around.
    for (Json::ArrayIndex i = level.size() - 2; i < level.size(); ++i) {
        const Json::Value& entry = level[i];
        int x = 0;
        int y = 0;
        if (!entry.isObject() || !readInt(entry, "_x", x) || !readInt(entry, "_y", y)) {
            error = at(static_cast<int>(i)) + " has no whole-number \"_x\" and \"_y\"";
            return std::nullopt;
        }
        // Last entries at (1, 2) and (2, 2) give 2 and then 3 columns, and 3 rows both times, so
        // the grid is 3 by 3. The sum is done in 64 bits because x may be the largest int.
        const int64_t cols = int64_t{x} + 1;
        const int64_t rows = int64_t{y} + 1;
        size.cols = i == level.size() - 2 ? cols : std::max(size.cols, cols);
        size.rows = i == level.size() - 2 ? rows : std::max(size.rows, rows);
    }
    if (size.cols < 1 || size.rows < 1) {
        error = "the last entries give no grid (" + std::to_string(size.cols) + " by " + std::to_string(size.rows) + ")";
        return std::nullopt;
    }
    return size;
}

bool readCell(Mode mode, const Json::Value& entry, Cell& cell, std::string& error) {
    const std::string where = at(cell.index);
    if (!entry.isObject()) {
        error = where + " is not an object";
        return false;
    }
    int code = 0;
    if (!readInt(entry, "_currentColor", code)) {
        error = where + " has no whole-number \"_currentColor\"";
        return false;
    }
    // Checked before the code is stored, so the board holds only codes its mode knows and kindOf()
    // or colourOf() is not asked about others.
    if (!belongsToMode(mode, code)) {
        error = where + " has code " + std::to_string(code) + ", which mode " + std::to_string(modeNumber(mode)) +
                " does not have";
        return false;
    }
    cell.currentColor = code;
    bool ok = true;
    if (mode == Mode::Two) ok = readBool(entry, "_isTSprite", cell.isTSprite);
    if (mode == Mode::Three) {
        // The chain stops at the first bad value and leaves later fields unread, which does no
        // harm because the caller then drops the board. An unconnected cell has to carry its own
        // index in "_connectIndex": on cell 7 a missing key reads as 0 and makes the cell
        // connected to cell 0.
        ok = readBool(entry, "_isTrap3", cell.isTrap) && readBool(entry, "_haveExchg3", cell.haveExchgOther) &&
             readInt(entry, "_exchgOtherIndex3", cell.exchgOtherIndex) &&
             readBool(entry, "_haveConnects3", cell.haveConnects) && readInt(entry, "_connectIndex", cell.connectIndex);
        // A connected partner that names another cell makes the cell connected.
        if (cell.connectIndex != cell.index) cell.haveConnects = true;
    }
    if (!ok) error = where + " has a flag or partner of the wrong type";
    return ok;
}

// Each link must name another cell of the board whose own link names this one.
bool checkLinks(const Board& board, std::string& error) {
    for (const Cell& c : board.cells()) {
        // Both partner numbers are tested even when their flags are off, so a cell without a link
        // still needs a number on the board. The lookups below rely on this.
        for (const int partner : {c.exchgOtherIndex, c.connectIndex}) {
            if (!board.contains(partner)) {
                error = at(c.index) + " names partner " + std::to_string(partner) + ", outside the board";
                return false;
            }
        }
        if (c.haveExchgOther) {
            const Cell& p = board.cell(c.exchgOtherIndex);
            // If 2 names 5 and 5 names 2, both pass; if 5 names 7 instead, entry 2 is refused. A
            // cell naming itself would point back to itself, so it needs its own test.
            if (p.index == c.index || !p.haveExchgOther || p.exchgOtherIndex != c.index) {
                error = at(c.index) + "'s exchange partner " + std::to_string(p.index) + " does not point back";
                return false;
            }
        }
        if (c.haveConnects) {
            const Cell& p = board.cell(c.connectIndex);
            if (p.index == c.index || !p.haveConnects || p.connectIndex != c.index) {
                error = at(c.index) + "'s connected partner " + std::to_string(p.index) + " does not point back";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

LevelRead readLevel(Mode mode, const Json::Value& level) {
    if (!level.isArray()) return refuse("the level is not an array");
    if (level.size() < 2) return refuse("the level has " + std::to_string(level.size()) + " entries, fewer than two");
    std::string error;
    const std::optional<GridSize> size = gridSize(level, error);
    if (!size) return refuse(error);
    // Each side is at most 2^31, so the product fits in 64 bits. Comparing it with the entry count
    // before the board is made keeps a huge coordinate from asking for a huge board, and lets each
    // side fit the casts below.
    const int64_t places = size->cols * size->rows;
    if (places > level.size()) {
        return refuse("the level has " + std::to_string(level.size()) + " entries for a grid of " +
                      std::to_string(size->cols) + " by " + std::to_string(size->rows));
    }
    // Entries past the grid are not placed.
    Board board(mode, static_cast<int>(size->cols), static_cast<int>(size->rows));
    for (int i = 0; i < board.size(); ++i) {
        if (!readCell(mode, level[static_cast<Json::ArrayIndex>(i)], board.cell(i), error)) return refuse(error);
    }
    // Mode 2 would otherwise begin with a budget of 0 moves, and Game::isGameOver() would be true
    // before the first press.
    if (board.startCells().empty()) return refuse("the level has no start cell");
    // Runs after the whole board is read, because a partner may stand later in the array.
    if (mode == Mode::Three && !checkLinks(board, error)) return refuse(error);
    return {std::move(board), {}};
}

LevelRead readLevelText(Mode mode, const std::string& text) {
    std::optional<Json::Value> level = engine::readJson(text, "the level");
    if (!level) return refuse("the level is not JSON");
    return readLevel(mode, *level);
}

Json::Value levelJson(const Board& board) {
    Json::Value level(Json::arrayValue);
    // Entries are appended in index order, which readLevel() depends on. Mode 2 and mode 3 fields
    // are left out elsewhere, as the reader would ignore them.
    for (const Cell& c : board.cells()) {
        Json::Value entry(Json::objectValue);
        entry["_x"] = c.x;
        entry["_y"] = c.y;
        entry["_currentColor"] = c.currentColor;
        if (board.mode() == Mode::Two) entry["_isTSprite"] = c.isTSprite;
        if (board.mode() == Mode::Three) {
            entry["_isTrap3"] = c.isTrap;
            entry["_haveExchg3"] = c.haveExchgOther;
            entry["_exchgOtherIndex3"] = c.exchgOtherIndex;
            entry["_haveConnects3"] = c.haveConnects;
            entry["_connectIndex"] = c.connectIndex;
        }
        level.append(entry);
    }
    return level;
}

std::string levelText(const Board& board) {
    const Json::Value level = levelJson(board);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string text = "[\n";
    for (Json::ArrayIndex i = 0; i < level.size(); ++i) {
        text += Json::writeString(builder, level[i]);
        // The last entry gets no comma, which JSON does not allow before the closing bracket.
        text += i + 1 < level.size() ? ",\n" : "\n";
    }
    return text + "]\n";
}

HintRead readHints(const Json::Value& hints) {
    if (!hints.isArray()) return {std::nullopt, "the hints are not an array"};
    HintMoves moves;
    for (Json::ArrayIndex m = 0; m < hints.size(); ++m) {
        const Json::Value& move = hints[m];
        const std::string where = "move " + std::to_string(m);
        if (!move.isObject() || !move["count"].isInt() || move["count"].asInt() < 1) {
            return {std::nullopt, where + " has no cell count"};
        }
        const int count = move["count"].asInt();
        // Grown cell by cell, so a count past the cells the move holds makes nothing big.
        std::vector<int> path;
        // The cells sit under the keys "0" to count - 1. With count 3 and cells 8, 5, 4 the path
        // becomes 4, 5, 8 after the reversal, start first as playPath() expects.
        for (int k = 0; k < count; ++k) {
            const Json::Value& cell = move[std::to_string(k)];
            if (!cell.isInt()) return {std::nullopt, where + " lacks cell " + std::to_string(k)};
            path.push_back(cell.asInt());
        }
        std::reverse(path.begin(), path.end());  // stored from the path's end
        moves.push_back(std::move(path));
    }
    return {std::move(moves), {}};
}

Json::Value hintsJson(const HintMoves& moves) {
    Json::Value hints(Json::arrayValue);
    for (const std::vector<int>& path : moves) {
        Json::Value move(Json::objectValue);
        const int count = static_cast<int>(path.size());
        move["count"] = count;
        // Writes the path from its end, the reverse of readHints(): 4, 5, 8 is stored as "0": 8,
        // "1": 5, "2": 4. An empty path would be written with count 0, which readHints() refuses.
        for (int k = 0; k < count; ++k) move[std::to_string(k)] = path[static_cast<size_t>(count - 1 - k)];
        hints.append(move);
    }
    return hints;
}

std::string jsonText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value) + "\n";
}

}  // namespace rules
