#include "game/rules/Game.h"

#include <algorithm>
#include <utility>

namespace rules {

Game::Game(Board board) : _board(std::move(board)) {
    // Read from _board, since board has been moved from. The number is kept because startCells()
    // shrinks as starts are used.
    _startCount = static_cast<int>(_board.startCells().size());
}

bool Game::canStartPathAt(int index) const {
    return _board.contains(index) && canStartPath(mode(), _board.code(index));
}

PressResult Game::press(int index) {
    PressResult result;
    result.cell = index;
    if (_isTouching) {
        result.outcome = PressOutcome::Busy;
    } else if (isGameOver()) {
        result.outcome = PressOutcome::LevelOver;
    } else if (!_board.contains(index) || _board.isEmpty(index)) {
        result.outcome = PressOutcome::NoCell;
    } else if (!canStartPathAt(index)) {
        result.outcome = PressOutcome::NotAStart;
    } else {
        result.outcome = PressOutcome::Started;
        _isTouching = true;
        _touchPath.assign(1, index);
        _lastTouchIndex = index;
    }
    return result;
}

void Game::neighbourTurn(int index, std::vector<CellFlip>& flips) {
    for (int n : _board.neighbours(index)) {
        const int before = _board.code(n);
        const int after = neighbourTurnedCode(before);
        if (after == before) continue;
        _board.setCode(n, after);
        flips.push_back({n, after, false});
    }
}

StepResult Game::step(int index) {
    StepResult result;
    result.cell = index;
    if (!_isTouching || !_board.contains(index) || _board.isEmpty(index) || index == _lastTouchIndex) {
        return result;
    }
    _lastTouchIndex = index;
    const Kind kind = kindOfCode(_board.code(index));
    if (kind == Kind::Blocking) {
        result.outcome = StepOutcome::Blocked;
        return result;
    }

    const auto onPath = std::find(_touchPath.begin(), _touchPath.end(), index);
    if (onPath != _touchPath.end()) {
        const auto position = onPath - _touchPath.begin();
        const auto last = static_cast<std::ptrdiff_t>(_touchPath.size()) - 1;
        if (position == last) {
            result.outcome = StepOutcome::OnLastCell;
        } else if (position == last - 1) {
            const int leaving = _touchPath.back();
            if (kindOfCode(_board.code(leaving)) == Kind::NeighbourFlip) {
                neighbourTurn(leaving, result.neighbourFlips);  // turns them back
            }
            // Off the path means off this move: an exchange pair must not half-swap.
            _board.cell(leaving).isSelect = false;
            _touchPath.pop_back();
            result.outcome = StepOutcome::BackStep;
            result.cell = leaving;
        } else {
            result.outcome = StepOutcome::OlderCell;
        }
        return result;
    }

    if (!_board.areNeighbours(index, _touchPath.back())) {
        result.outcome = StepOutcome::NotNeighbour;
        return result;
    }
    _touchPath.push_back(index);
    result.outcome = StepOutcome::Joined;
    if (kind == Kind::NeighbourFlip) neighbourTurn(index, result.neighbourFlips);
    if (mode() == Mode::Three) _board.cell(index).isSelect = true;
    return result;
}

ReleaseResult Game::release() {
    ReleaseResult result;
    result.path = _touchPath;
    if (_isTouching && _touchPath.size() >= 2) {
        result.played = true;
        // Counted before endOfMove(), because isGameOver() compares this number with mode 2's
        // budget and the current move has to be in it.
        ++_moveCount;
        if (mode() == Mode::Three) {
            playMode3Move(result);
        } else {
            playMove(result);
        }
        endOfMove(result);
    }
    cancel();
    return result;
}

void Game::cancel() {
    for (int i = 0; i < _board.size(); ++i) {
        _board.cell(i).isSelect = false;
        _board.cell(i).connectTouchNums = 0;
    }
    _isTouching = false;
    _touchPath.clear();
    _lastTouchIndex = -1;
}

void Game::playMove(ReleaseResult& result) {
    result.moveCells = _touchPath;
    const int first = _touchPath.front();
    for (int index : _touchPath) {
        const bool isFirst = index == first;
        const int code = isFirst ? usedStartCode(mode(), _board.code(index)) : flipOf(_board.code(index));
        _board.setCode(index, code);
        result.flips.push_back({index, code, isFirst});
    }
}

Kind Game::kindOfCode(int code) const {
    return _isTutorial ? tutorialKindOf(mode(), code) : kindOf(mode(), code);
}

int Game::flipOf(int code) const {
    return _isTutorial ? tutorialFlippedCode(mode(), code) : flippedCode(mode(), code);
}

void Game::endOfMove(ReleaseResult& result) const {
    result.levelOver = isGameOver();
    if (!result.levelOver) return;
    const EndTest end = isSucceessEnd();
    result.solved = end.solved;
    result.allBlack = end.solved && end.allBlack;
    if (mode() != Mode::Two) return;
    for (int i = 0; i < _board.size(); ++i) {
        if (canStartPathAt(i)) result.burst.push_back(i);
        if (result.solved && _board.cell(i).isTSprite && !_board.isEmpty(i)) result.fadingMarked.push_back(i);
    }
}

bool Game::isGameOver() const {
    if (mode() == Mode::Two && !_isTutorial) return _moveCount >= _startCount;
    for (const Cell& c : _board.cells()) {
        if (isStart(mode(), c.currentColor)) return false;
    }
    return true;
}

namespace {

struct ColourCounts {
    int black = 0;         // ordinary cells (every visible cell outside mode 2)
    int white = 0;
    int markedBlack = 0;   // mode 2's marked cells
    int markedWhite = 0;
};

ColourCounts countColours(const Board& board) {
    ColourCounts counts;
    for (const Cell& c : board.cells()) {
        const Colour colour = colourOf(board.mode(), c.currentColor);
        if (colour == Colour::None) continue;
        const bool marked = board.mode() == Mode::Two && c.isTSprite;
        if (colour == Colour::Black) {
            ++(marked ? counts.markedBlack : counts.black);
        } else {
            ++(marked ? counts.markedWhite : counts.white);
        }
    }
    return counts;
}

}  // namespace

EndTest Game::isSucceessEnd() const {
    const ColourCounts n = countColours(_board);
    EndTest end;
    if (mode() == Mode::Two) {
        // Marked cells speak for the opposite side. Four black ordinary cells with two white
        // marked ones set blackSide alone, so the board is solved; turn one marked cell black and
        // whiteSide is set as well. With no coloured cell neither side is set, which counts as
        // solved with allBlack false.
        const bool blackSide = n.black > 0 || n.markedWhite > 0;
        const bool whiteSide = n.white > 0 || n.markedBlack > 0;
        end.solved = !(blackSide && whiteSide);
        end.allBlack = blackSide;
        return end;
    }
    end.solved = n.black == 0 || n.white == 0;
    end.allBlack = n.black > 0;
    return end;
}

float Game::getHerosPercent() const {
    const ColourCounts n = countColours(_board);
    const int ordinary = n.black + n.white;
    const int marked = n.markedBlack + n.markedWhite;
    if (mode() != Mode::Two || marked == 0) {
        // A board with no visible cell is one colour already.
        return ordinary == 0 ? 1.0f : static_cast<float>(std::max(n.black, n.white)) / static_cast<float>(ordinary);
    }
    if (ordinary == 0) return static_cast<float>(std::max(n.markedBlack, n.markedWhite)) / static_cast<float>(marked);
    const float N = static_cast<float>(ordinary);
    const float T = static_cast<float>(marked);
    // Each group weighs half, whatever its size. With 3 of 4 ordinary cells white and 1 of 2
    // marked cells black, white gets 0.75 + 0.5 = 1.25 and black 0.25 + 0.5 = 0.75, so the share
    // is 0.625.
    const float whiteWins = static_cast<float>(n.white) / N + static_cast<float>(n.markedBlack) / T;
    const float blackWins = static_cast<float>(n.black) / N + static_cast<float>(n.markedWhite) / T;
    return 0.5f * std::max(whiteWins, blackWins);
}

std::optional<ReleaseResult> playPath(Game& game, const std::vector<int>& path) {
    if (path.empty() || game.press(path.front()).outcome != PressOutcome::Started) return std::nullopt;
    // If path[3] is refused, k runs through 2 and 1, and the drag steps back onto path[1] and then
    // path[0].
    for (size_t i = 1; i < path.size(); ++i) {
        if (game.step(path[i]).outcome == StepOutcome::Joined) continue;
        // Take the path back step by step, so every turned neighbour turns back.
        for (size_t k = i - 1; k > 0; --k) game.step(path[k - 1]);
        // One cell is left on the path by now, so release() counts no move and only clears the
        // drag.
        game.release();
        return std::nullopt;
    }
    return game.release();
}

}  // namespace rules
