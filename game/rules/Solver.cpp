/*
 * Explores the moves a player could draw, to solve a board, prove its hints and measure its
 * difficulty. MoveWalk draws paths through the game's own press and step and hands each released
 * copy to a visitor, whose false return stops the whole walk. Search runs these walks depth first
 * under a budget of releases, remembering states that failed. The measuring functions solve the
 * board again after a sample of first moves, so their cost grows with both the sample and the
 * budget.
 */
#include "game/rules/Solver.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace rules {

namespace {

// Walks the paths a finger could draw, through the game's press and step.
class MoveWalk {
public:
    // The defaults set no limit: all starts, all cells, and paths of two cells or more. The
    // allowed list is borrowed, holds one entry per cell and must outlive the walk.
    struct Options {
        int onlyStart = -1;                     // walk from this cell alone
        const std::vector<char>* allowed = nullptr;  // cells the path may enter
        size_t exactLength = 0;                 // visit only paths of this length
    };

    // The visitor is kept by reference, so it has to live until run returns.
    MoveWalk(const MoveVisitor& visit, Options options) : _visit(visit), _options(options) {}

    // Returns false when the visitor stopped the walk, true when it ran to its end. Each start
    // draws on its own copy, leaving the given game unchanged.
    bool run(const Game& game) {
        const Board& board = game.board();
        _onPath.assign(static_cast<size_t>(board.size()), 0);
        for (int s = 0; s < board.size(); ++s) {
            if (_options.onlyStart >= 0 && s != _options.onlyStart) continue;
            if (!game.canStartPathAt(s) || !isAllowed(s)) continue;
            Game drawing = game;
            drawing.press(s);
            _onPath[static_cast<size_t>(s)] = 1;
            const bool go = extend(drawing);
            _onPath[static_cast<size_t>(s)] = 0;
            if (!go) return false;
        }
        return true;
    }

private:
    bool isAllowed(int index) const { return !_options.allowed || (*_options.allowed)[static_cast<size_t>(index)]; }

    // Visits the current path, then each longer one that begins with it. One game is extended and
    // stepped back along the branch, so it must leave here with the same path it came with.
    bool extend(Game& drawing) {
        const size_t length = drawing.touchPath().size();
        if (length >= 2 && (_options.exactLength == 0 || length == _options.exactLength)) {
            const std::vector<int> path = drawing.touchPath();
            // Releasing ends the drawing, so it is done on a copy and the original can grow
            // further.
            Game after = drawing;
            after.release();
            if (!_visit(after, path)) return false;
        }
        if (_options.exactLength != 0 && length >= _options.exactLength) return true;
        const int last = drawing.touchPath().back();
        for (int next : drawing.board().neighbours(last)) {
            // Cells on the path are left out because a step onto the previous one would shorten
            // the path instead of extending it.
            if (_onPath[static_cast<size_t>(next)] || !isAllowed(next)) continue;
            if (drawing.step(next).outcome != StepOutcome::Joined) continue;
            _onPath[static_cast<size_t>(next)] = 1;
            const bool go = extend(drawing);
            _onPath[static_cast<size_t>(next)] = 0;
            // Undone before the next neighbour is tried, which has to join at the same last cell.
            drawing.step(last);  // back-step
            if (!go) return false;
        }
        return true;
    }

    const MoveVisitor& _visit;
    Options _options;
    // One flag per cell, set and cleared around each extend, so they are all 0 again after a run.
    std::vector<char> _onPath;
};

int countKind(const Board& board, Kind kind) {
    int n = 0;
    for (const Cell& c : board.cells()) n += kindOf(board.mode(), c.currentColor) == kind ? 1 : 0;
    return n;
}

// Moves whose order does not matter: no cell changes what it does once a path
// has crossed it, and no cell changes place.
bool movesCommute(const Board& board) {
    // A single neighbour-flip, magic or exchange cell turns the shortcut off for its mode.
    switch (board.mode()) {
        case Mode::One: return countKind(board, Kind::NeighbourFlip) == 0;
        case Mode::Two: return countKind(board, Kind::Magic) == 0;
        case Mode::Three: return countKind(board, Kind::Exchange) == 0;
    }
    return false;
}

// A move flips exactly its own path's cells: nothing reaches past the path
// and nothing on it is held back.
bool movesFlipOnlyTheirPath(const Board& board) {
    switch (board.mode()) {
        case Mode::One: return countKind(board, Kind::NeighbourFlip) == 0;
        case Mode::Two: return true;
        case Mode::Three:
            // A trap pulls in a whole row or column, an exchange cell changes place, and a
            // connected cell flips only along with its partner. Any of them breaks the rule.
            for (const Cell& c : board.cells()) {
                const Kind kind = kindOf(board.mode(), c.currentColor);
                if (c.isTrap || kind == Kind::Exchange || kind == Kind::Connected) return false;
            }
            return true;
    }
    return false;
}

// Mode 2 subtracts the moves made from the number of starts; the other modes count the start cells
// the game still lists.
int movesLeft(const Game& game) {
    if (game.mode() == Mode::Two) return game.startCount() - game.moveCount();
    return static_cast<int>(game.startCells().size());
}

// The colour a cell must end in when the last move starts at `start`: that
// start flips once, so the board's colour is the one it turns into.
Colour targetOf(const Board& board, int start, int index) {
    const Colour startEnds = opposite(colourOf(board.mode(), board.code(start)));
    // Marked cells must end in the colour opposite to ordinary ones. If the start is itself
    // marked, its final colour is the marked one, and ordinary cells need the other.
    const bool startMarked = board.mode() == Mode::Two && board.cell(start).isTSprite;
    const Colour ordinary = startMarked ? opposite(startEnds) : startEnds;
    const bool marked = board.mode() == Mode::Two && board.cell(index).isTSprite;
    return marked ? opposite(ordinary) : ordinary;
}

// Holds the state of one solve. The release count, the budget flag and the failed states are not
// reset, so each solve needs a new object.
class Search {
public:
    explicit Search(const SolveLimits& limits) : _limits(limits) {}

    Solution run(const Game& game) {
        Solution solution;
        const bool found = search(game);
        // Unsolvable is claimed only when the search finished within its budget; otherwise a
        // failure is Unknown.
        solution.proof = found ? Proof::Solved : (_outOfBudget ? Proof::Unknown : Proof::Unsolvable);
        if (found) solution.moves = _moves;
        solution.releases = _releases;
        return solution;
    }

private:
    // On success _moves holds the winning line in playing order; on failure it is as it was on
    // entry.
    bool search(const Game& game) {
        // Tested before the budget, so a board solved by the very last permitted release still
        // counts as solved.
        if (game.isGameOver()) return game.isSucceessEnd().solved;
        if (_releases >= _limits.maxReleases) {
            _outOfBudget = true;
            return false;
        }
        const std::string key = stateKey(game);
        // The same state can be reached by different moves; once it has failed completely it need
        // not be searched again.
        if (_failed.count(key) != 0) return false;

        bool found = false;
        // Returning false ends the walk, either because a solution was found or because the budget
        // is spent.
        const MoveVisitor visit = [&](const Game& after, const std::vector<int>& path) {
            ++_releases;
            _moves.push_back(path);
            if (search(after)) {
                found = true;
                return false;
            }
            _moves.pop_back();
            // Reaching the limit exactly counts as out of budget, even if no move was left to try.
            if (_releases >= _limits.maxReleases) _outOfBudget = true;
            return !_outOfBudget;
        };
        const Board& board = game.board();
        // The narrowest walk that fits is taken first. With one move left and no side effects, the
        // path's cells can be worked out instead of trying them all.
        if (movesLeft(game) == 1 && movesFlipOnlyTheirPath(board)) {
            lastMove(game, visit);
        } else if (movesCommute(board) && !game.startCells().empty()) {
            // Any order gives the same board: always play the lowest start next.
            MoveWalk(visit, {game.startCells().front(), nullptr, 0}).run(game);
        } else {
            forEachMove(game, visit);
        }
        // A search cut short by the budget proves nothing, so its state must not be stored as
        // failed.
        if (!found && !_outOfBudget) _failed.insert(key);
        return found;
    }

    // The last move must flip exactly the cells not yet in their final colour.
    void lastMove(const Game& game, const MoveVisitor& visit) {
        const Board& board = game.board();
        for (int s = 0; s < board.size(); ++s) {
            if (!game.canStartPathAt(s)) continue;
            // Serves as the list of allowed cells too. With five wrong cells, the walk visits just
            // the five-cell paths inside them, which therefore cover them all.
            std::vector<char> wrong(static_cast<size_t>(board.size()), 0);
            size_t count = 0;
            bool blocked = false;
            for (int i = 0; i < board.size(); ++i) {
                const Colour colour = colourOf(board.mode(), board.code(i));
                // Cells without a colour do not count. The start does, as its target is the
                // opposite of its present colour.
                if (colour == Colour::None || colour == targetOf(board, s, i)) continue;
                if (kindOf(board.mode(), board.code(i)) == Kind::Blocking) blocked = true;
                wrong[static_cast<size_t>(i)] = 1;
                ++count;
            }
            // A wrong blocking cell rules the start out, and a count below 2 is shorter than a
            // path that can be released.
            if (blocked || count < 2) continue;
            if (!MoveWalk(visit, {s, &wrong, count}).run(game)) return;
        }
    }

    // One byte per cell: the code's last two digits fit in seven bits, leaving the top bit for the
    // trap flag, so code 103 on a trap gives 3 + 128 = 131. The move count is added because mode 2
    // derives the moves left from it.
    static std::string stateKey(const Game& game) {
        const Board& board = game.board();
        std::string key;
        key.reserve(static_cast<size_t>(board.size()) + 1);
        for (const Cell& c : board.cells()) key.push_back(static_cast<char>((c.currentColor % 100) | (c.isTrap ? 0x80 : 0)));
        key.push_back(static_cast<char>(game.moveCount()));
        return key;
    }

    const SolveLimits& _limits;
    long _releases = 0;
    bool _outOfBudget = false;
    HintMoves _moves;
    std::unordered_set<std::string> _failed;
};

}  // namespace

// True when the walk reached its end, false when the visitor stopped it.
bool forEachMove(const Game& game, const MoveVisitor& visit) { return MoveWalk(visit, {}).run(game); }

// A new Search for each call gives each call the full budget.
Solution solve(const Game& game, const SolveLimits& limits) { return Search(limits).run(game); }

// Replays the moves on a new game. Each must be drawable, and the level must end, solved, on
// exactly the last one. The reason is written only if why is given.
bool provesLevel(const Board& board, const HintMoves& moves, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    Game game(board);
    for (size_t m = 0; m < moves.size(); ++m) {
        const std::optional<ReleaseResult> result = playPath(game, moves[m]);
        if (!result || !result->played) return fail("move " + std::to_string(m + 1) + " cannot be drawn");
        const bool last = m + 1 == moves.size();
        // One comparison catches both an early end and a level that goes on too long.
        if (result->levelOver != last) {
            return fail(last ? "the level goes on after the last move" : "the level ends at move " + std::to_string(m + 1));
        }
        if (last && !result->solved) return fail("the last move leaves the board unsolved");
    }
    if (moves.empty()) return fail("there is no move");
    return true;
}

// Walks the first moves twice, once to count them up to maxCounted and once to solve after a
// sample of them. With 1000 moves and maxChecked 300 the stride is 1299 / 300 = 4, so moves 0, 4,
// 8 and so on are solved, 250 in all.
FirstMoves measureFirstMoves(const Game& game, const SolveLimits& perMove, int maxChecked, int maxCounted) {
    FirstMoves counts;
    forEachMove(game, [&](const Game&, const std::vector<int>&) {
        ++counts.total;
        counts.totalCapped = counts.total >= maxCounted;
        return !counts.totalCapped;
    });
    // Check every stride-th move, so a long count is sampled across all starts.
    const int stride = std::max(1, (counts.total + maxChecked - 1) / std::max(1, maxChecked));
    int seen = 0;
    forEachMove(game, [&](const Game& after, const std::vector<int>&) {
        // Skipped moves still advance seen, and the walk stops at the counted total, so a capped
        // count is not overrun.
        if (seen++ % stride != 0) return seen < counts.total;
        ++counts.checked;
        // Asks whether the level can still be won after this first move. Each check has its own
        // budget, and running out is counted apart from losing.
        switch (solve(after, perMove).proof) {
            case Proof::Solved: ++counts.winning; break;
            case Proof::Unknown: ++counts.unknown; break;
            case Proof::Unsolvable: break;
        }
        return seen < counts.total && counts.checked < maxChecked;
    });
    return counts;
}

LevelMeasure measureLevel(const Board& board, const HintMoves& hints, const SolveLimits& perMove, int maxChecked) {
    LevelMeasure m;
    m.cols = board.cols();
    m.rows = board.rows();
    for (const Cell& c : board.cells()) {
        // Empty places are left out, so marked cells and traps are counted among visible cells
        // alone.
        if (board.isEmpty(c.index)) continue;
        ++m.visibleCells;
        m.marked += c.isTSprite ? 1 : 0;
        m.traps += c.isTrap ? 1 : 0;
    }
    m.starts = countKind(board, Kind::Start);
    m.magic = countKind(board, Kind::Magic);
    m.blocking = countKind(board, Kind::Blocking);
    m.neighbourFlips = countKind(board, Kind::NeighbourFlip);
    for (const Cell& c : board.cells()) {
        const Kind kind = kindOf(board.mode(), c.currentColor);
        // Both cells name each other, so a pair is counted at its lower index: 3 and 7 count at 3.
        if (kind == Kind::Exchange && c.haveExchgOther && c.exchgOtherIndex > c.index) ++m.exchangePairs;
        if (kind == Kind::Connected && c.haveConnects && c.connectIndex > c.index) ++m.connectedPairs;
    }
    m.hintMoves = static_cast<int>(hints.size());
    // Sums the path lengths, so a cell crossed by two moves counts twice.
    for (const std::vector<int>& move : hints) m.hintCells += static_cast<int>(move.size());
    m.firstMoves = measureFirstMoves(Game(board), perMove, maxChecked);
    return m;
}

}  // namespace rules
