#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "game/rules/Board.h"

namespace rules {

// A level file read, or the reason it was refused (a line the caller can log).
struct LevelRead {
    std::optional<Board> board;
    std::string error;

    explicit operator bool() const { return board.has_value(); }
};

// Reads a level board: a JSON array with one object per grid place in index
// order ("_x", "_y", "_currentColor"; mode 2 "_isTSprite"; mode 3 "_isTrap3",
// "_haveExchg3", "_exchgOtherIndex3", "_haveConnects3", "_connectIndex").
// The grid size comes from the last two entries. Refuses a value that is not
// an array, shorter than its grid, with a code its mode does not have, without
// a start cell, or with a partner link out of range or not pointing back.
LevelRead readLevel(Mode mode, const Json::Value& level);
// The same from the file's text.
LevelRead readLevelText(Mode mode, const std::string& text);

// The level file of a board, as the game reads it.
Json::Value levelJson(const Board& board);
// Its text: one cell a line, so a level reads well in a review.
std::string levelText(const Board& board);

// A hint file: the level's moves in playing order, each a path as the player
// draws it (start cell first).
using HintMoves = std::vector<std::vector<int>>;

struct HintRead {
    std::optional<HintMoves> moves;
    std::string error;

    explicit operator bool() const { return moves.has_value(); }
};

// Reads a hint file: an array of {"count": n, "0" .. "n-1": cell}, where "n-1"
// is the start cell and "0" the path's last cell.
HintRead readHints(const Json::Value& hints);
Json::Value hintsJson(const HintMoves& moves);

// Compact JSON text with a closing newline, as the game's files are written.
std::string jsonText(const Json::Value& value);

}  // namespace rules
