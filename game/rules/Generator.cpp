/*
 * Builds levels by trial: an attempt lays the cells out in black, plays one random path per source
 * on a Game, then works back from the flips to the colours the level must start with. Control runs
 * from generateLevel() through checkSpec() to attempt(), and an attempt that fails is dropped
 * whole before the next one starts afresh. The random numbers all come from one Dice, so the order
 * of the draws is part of the result: adding or moving a draw changes the level a seed gives.
 * checkSpec() has to pass before layOut() runs, because the placing relies on its limits.
 */
#include "game/rules/Generator.h"

#include <algorithm>
#include <random>

#include "game/rules/Game.h"
#include "game/rules/Solver.h"

namespace rules {

namespace {

constexpr int kMaxPairs = 5;
constexpr int kWalksPerMove = 24;

// std::mt19937's sequence is fixed by the standard; the distributions are
// not, so numbers are drawn from the raw bits.
class Dice {
public:
    explicit Dice(uint32_t seed) : _bits(seed) {}
    // Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so such a call does not
    // move the sequence on.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(_bits() % static_cast<uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    template <class T>
    void shuffle(std::vector<T>& items) {
        // Swaps from the back with a partner in 0 to i - 1. Written out because the standard does
        // not fix how std::shuffle uses its generator, and a seed must give the same order
        // everywhere.
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(below(static_cast<int>(i)))]);
    }

private:
    std::mt19937 _bits;
};

// The layout: every cell's kind (colours come last) and the mode's flags.
struct Layout {
    Board board;          // codes of the right kind, all in black
    std::vector<int> sources;  // cells that start the moves, in playing order
    std::vector<int> specials;  // cells whose part in a move the walks look for
};

// Flood fill from the first visible cell. A cell is marked as seen when it is queued, not when it
// is taken out, so it is counted once and reached can be compared with the number of visible
// cells. A board with nothing visible is refused.
bool visibleCellsConnected(const Board& board) {
    std::vector<int> visible;
    for (int i = 0; i < board.size(); ++i) {
        if (!board.isEmpty(i)) visible.push_back(i);
    }
    if (visible.empty()) return false;
    std::vector<char> seen(static_cast<size_t>(board.size()), 0);
    std::vector<int> todo{visible.front()};
    seen[static_cast<size_t>(visible.front())] = 1;
    size_t reached = 0;
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        ++reached;
        for (int n : board.neighbours(at)) {
            if (seen[static_cast<size_t>(n)] || board.isEmpty(n)) continue;
            seen[static_cast<size_t>(n)] = 1;
            todo.push_back(n);
        }
    }
    return reached == visible.size();
}

// Every trap needs another visible cell in its row and in its column, so its line is more than itself.
bool trapsHaveLines(const Board& board) {
    for (const Cell& t : board.cells()) {
        if (!t.isTrap) continue;
        int inRow = 0;
        int inColumn = 0;
        for (int k = 0; k < board.cols(); ++k) inRow += board.isEmpty(board.indexAt(k, t.y)) ? 0 : 1;
        for (int k = 0; k < board.rows(); ++k) inColumn += board.isEmpty(board.indexAt(t.x, k)) ? 0 : 1;
        // The trap's own cell is in both counts, so 1 means that it stands alone in that line.
        if (inRow < 2 || inColumn < 2) return false;
    }
    return true;
}

void link(Board& board, int a, int b, Kind kind) {
    // Both directions are written, because readLevel() refuses a link whose partner does not point
    // back.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        Cell& c = board.cell(from);
        if (kind == Kind::Exchange) {
            c.haveExchgOther = true;
            c.exchgOtherIndex = to;
        } else {
            c.haveConnects = true;
            c.connectIndex = to;
        }
    }
}

std::optional<Layout> layOut(const LevelSpec& spec, Dice& dice) {
    Layout layout;
    Board& board = layout.board;
    board = Board(spec.mode, spec.cols, spec.rows);
    const int plain = codeOf(spec.mode, Kind::Plain, Colour::Black, spec.secondLook);
    std::vector<int> places(static_cast<size_t>(board.size()));
    for (int i = 0; i < board.size(); ++i) {
        places[static_cast<size_t>(i)] = i;
        board.setCode(i, plain);
    }
    dice.shuffle(places);
    size_t next = 0;
    // Hands out each shuffled place once, so no cell gets two roles. There is no bounds test here:
    // checkSpec() keeps the number of places asked for within the board.
    auto take = [&]() { return places[next++]; };
    for (int k = 0; k < spec.empty; ++k) board.setCode(take(), baseCodes(spec.mode)._emptyColor);
    // Empty places are dealt first so that a board in separate pieces is dropped before anything
    // else is placed.
    if (!visibleCellsConnected(board)) return std::nullopt;

    auto place = [&](Kind kind, int count) {
        std::vector<int> cells;
        for (int k = 0; k < count; ++k) {
            const int at = take();
            board.setCode(at, codeOf(spec.mode, kind, Colour::Black, spec.secondLook));
            cells.push_back(at);
        }
        return cells;
    };
    std::vector<int> starts = place(Kind::Start, spec.starts);
    const std::vector<int> magic = place(Kind::Magic, spec.magic);
    place(Kind::Blocking, spec.blocking);
    for (int at : place(Kind::NeighbourFlip, spec.neighbourFlips)) layout.specials.push_back(at);
    for (int at : place(Kind::Trap, spec.traps)) {
        board.cell(at).isTrap = true;
        layout.specials.push_back(at);
    }
    for (const Kind kind : {Kind::Exchange, Kind::Connected}) {
        const int pairs = kind == Kind::Exchange ? spec.exchangePairs : spec.connectedPairs;
        for (int k = 0; k < pairs; ++k) {
            const std::vector<int> two = place(kind, 2);
            link(board, two[0], two[1], kind);
            layout.specials.insert(layout.specials.end(), two.begin(), two.end());
        }
    }
    // Marked cells are plain cells; the rest of the places are plain.
    for (int k = 0; k < spec.marked; ++k) board.cell(take()).isTSprite = true;
    if (!trapsHaveLines(board)) return std::nullopt;

    // Mode 2: each magic cell starts one move and as many start cells are left over.
    dice.shuffle(starts);
    // Four starts and one magic cell give 3 + 1 = 4 sources, which matches mode 2's budget of four
    // moves and leaves one start over. The subtraction is unsigned and relies on checkSpec()
    // allowing no more magic cells than starts.
    starts.resize(starts.size() - magic.size());
    layout.sources = starts;
    layout.sources.insert(layout.sources.end(), magic.begin(), magic.end());
    dice.shuffle(layout.sources);
    return layout;
}

// Mode 3: a trap line must not bring in an exchange cell whose partner is in the move too.
bool exchangesStayWhole(const Board& before, const ReleaseResult& move) {
    auto inMove = [&](int i) { return std::find(move.moveCells.begin(), move.moveCells.end(), i) != move.moveCells.end(); };
    auto onPath = [&](int i) { return std::find(move.path.begin(), move.path.end(), i) != move.path.end(); };
    for (int i : move.moveCells) {
        const Cell& c = before.cell(i);
        if (kindOf(before.mode(), c.currentColor) != Kind::Exchange || !c.haveExchgOther) continue;
        // If the path holds exchange cell 3 and a trap line brings in its partner 7, onPath(7) is
        // false and the move is refused. Partners are looked up on the board as it stood before
        // the move.
        if (inMove(c.exchgOtherIndex) && (!onPath(i) || !onPath(c.exchgOtherIndex))) return false;
    }
    return true;
}

struct Walk {
    std::vector<int> path;
    // Below any real score, so the first walk that qualifies is taken.
    int score = -1;
};

// One random path from the source, grown through the game's own steps.
std::vector<int> randomWalk(const Game& game, int source, int length, Dice& dice) {
    // Drawn on a copy, so the caller's board keeps its codes even when the walk turns neighbours.
    Game drawing = game;
    if (drawing.press(source).outcome != PressOutcome::Started) return {};
    while (static_cast<int>(drawing.touchPath().size()) < length) {
        std::vector<int> options = drawing.board().neighbours(drawing.touchPath().back());
        dice.shuffle(options);
        bool grew = false;
        for (int next : options) {
            const auto& path = drawing.touchPath();
            // Stepping onto the path's second-to-last cell would take the last one off instead of
            // growing the path.
            if (std::find(path.begin(), path.end(), next) != path.end()) continue;
            if (drawing.step(next).outcome == StepOutcome::Joined) {
                grew = true;
                break;
            }
        }
        if (!grew) break;
    }
    return drawing.touchPath();
}

// The walks prefer moves that meet special cells no earlier move has met.
Walk bestWalk(const Game& game, int source, const LevelSpec& spec, const std::vector<int>& unmet, Dice& dice) {
    Walk best;
    const int longest = spec.maxPath > 0 ? spec.maxPath : game.board().size();
    for (int k = 0; k < kWalksPerMove; ++k) {
        const std::vector<int> path = randomWalk(game, source, dice.between(spec.minPath, std::max(spec.minPath, longest)), dice);
        // A walk can run into a dead end before it reaches the length drawn for it, so its real
        // length is tested here.
        if (static_cast<int>(path.size()) < std::max(2, spec.minPath)) continue;
        Game trial = game;
        const std::optional<ReleaseResult> move = playPath(trial, path);
        if (!move || !exchangesStayWhole(game.board(), *move)) continue;
        // The 0 or 1 only breaks ties. Each unmet special cell adds 4, so a walk meeting two
        // scores 8 or 9 and always beats one meeting a single cell with 4 or 5.
        int score = dice.below(2);
        for (int special : unmet) {
            if (std::find(move->moveCells.begin(), move->moveCells.end(), special) != move->moveCells.end()) score += 4;
        }
        if (score > best.score) best = {path, score};
    }
    return best;
}

std::optional<GeneratedLevel> attempt(const LevelSpec& spec, Dice& dice) {
    std::optional<Layout> layout = layOut(spec, dice);
    if (!layout) return std::nullopt;

    // Play the moves on the black board; the flips they make do not depend on colours.
    Game game(layout->board);
    // Maps a place to the laid-out cell now standing there. It follows the swaps, because the
    // final colour is read by place but has to be given to the cell that ended up there.
    std::vector<int> cellAt(static_cast<size_t>(game.board().size()));
    for (int i = 0; i < game.board().size(); ++i) cellAt[static_cast<size_t>(i)] = i;
    std::vector<int> unmet = layout->specials;
    HintMoves moves;
    for (int source : layout->sources) {
        const Walk walk = bestWalk(game, source, spec, unmet, dice);
        if (walk.path.empty()) return std::nullopt;
        // bestWalk() played the path on copies only; this call makes the move count for the walks
        // that follow.
        const std::optional<ReleaseResult> move = playPath(game, walk.path);
        if (!move) return std::nullopt;
        for (const CellSwap& swap : move->swaps) std::swap(cellAt[static_cast<size_t>(swap.a)], cellAt[static_cast<size_t>(swap.b)]);
        std::erase_if(unmet, [&](int special) {
            return std::find(move->moveCells.begin(), move->moveCells.end(), special) != move->moveCells.end();
        });
        moves.push_back(walk.path);
    }
    if (!unmet.empty()) return std::nullopt;  // every special cell takes part

    // Colour each cell so that it ends in the board's colour: a cell flipped
    // an odd number of times starts in the other one.
    const Board& layoutBoard = layout->board;
    const Colour boardColour = dice.below(2) == 0 ? Colour::Black : Colour::White;
    Board level = layoutBoard;
    for (int place = 0; place < level.size(); ++place) {
        const int cell = cellAt[static_cast<size_t>(place)];
        const Cell& laid = layoutBoard.cell(cell);
        // The kind is taken from the layout, since the moves have changed the codes on the played
        // board.
        const Kind kind = kindOf(spec.mode, laid.currentColor);
        if (kind == Kind::Empty) continue;
        // The played board began all black, so white here means an odd number of flips. If the
        // board colour is white, an unmarked cell flipped once starts black and one flipped twice
        // starts white; a marked cell ends, and therefore starts, in the opposite colour.
        const bool flippedOdd = colourOf(spec.mode, game.board().code(place)) == Colour::White;
        const Colour ends = laid.isTSprite ? opposite(boardColour) : boardColour;
        const Colour starts = flippedOdd ? opposite(ends) : ends;
        level.setCode(cell, codeOf(spec.mode, kind, starts, isSecondLook(spec.mode, laid.currentColor)));
    }
    if (Game(level).isSucceessEnd().solved) return std::nullopt;  // already one colour: nothing to solve
    // The level must be accepted when read back from its own JSON, and the recorded moves must
    // pass provesLevel() on the coloured board, not just on the black one they were found on.
    if (!readLevel(spec.mode, levelJson(level)) || !provesLevel(level, moves)) return std::nullopt;
    return GeneratedLevel{std::move(level), std::move(moves), 0};
}

}  // namespace

std::string checkSpec(const LevelSpec& spec) {
    if (spec.cols < 1 || spec.rows < 1 || spec.cols * spec.rows < 2) return "the board needs at least two cells";
    if (spec.starts < 1) return "a level needs a start cell";
    if (spec.minPath < 2) return "a path has at least two cells";
    if (spec.maxPath != 0 && spec.maxPath < spec.minPath) return "the longest path is shorter than the shortest";
    // Counts the places layOut() takes, two for each pair. A new kind of cell placed there must be
    // added here too, or take() could run past the end of the board.
    const int cells = spec.empty + spec.starts + spec.magic + spec.blocking + spec.neighbourFlips + spec.traps +
                      2 * (spec.exchangePairs + spec.connectedPairs) + spec.marked;
    if (cells > spec.cols * spec.rows) return "more cells asked for than the board has";
    if (spec.mode != Mode::One && (spec.blocking > 0 || spec.neighbourFlips > 0)) return "blocking and neighbour-flipping cells are mode 1's";
    if (spec.mode != Mode::Two && (spec.magic > 0 || spec.marked > 0 || spec.secondLook)) return "magic and marked cells are mode 2's";
    if (spec.mode != Mode::Three && (spec.traps > 0 || spec.exchangePairs > 0 || spec.connectedPairs > 0)) {
        return "traps, exchange and connected cells are mode 3's";
    }
    if (spec.magic > spec.starts) return "each magic cell takes the move of a start cell: no more magic cells than starts";
    if (spec.exchangePairs + spec.connectedPairs > kMaxPairs) return "a board holds at most five pairs";
    return {};
}

std::optional<GeneratedLevel> generateLevel(const LevelSpec& spec, uint32_t seed, int maxAttempts) {
    if (!checkSpec(spec).empty()) return std::nullopt;
    // One Dice serves the whole loop, so each attempt continues the sequence instead of repeating
    // the last one. A larger maxAttempts does not change a level already found within a smaller
    // limit.
    Dice dice(seed);
    for (int k = 1; k <= maxAttempts; ++k) {
        if (std::optional<GeneratedLevel> level = attempt(spec, dice)) {
            level->attempt = k;
            return level;
        }
    }
    return std::nullopt;
}

}  // namespace rules
