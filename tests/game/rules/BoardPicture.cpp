/*
 * Turns text pictures into rule boards and back, so that a move can be tested by comparing
 * drawings. board splits each row into tokens, parse reads a token into kind, colour and flags,
 * and cells that share a pair number are linked once the whole grid stands. picture goes the other
 * way through tokenOf. expectMove ties these together: it builds a board, plays the cells that
 * path lists and compares the resulting picture.
 */
#include "tests/game/rules/BoardPicture.h"

#include "game/rules/Game.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

namespace rules_test {

using rules::Colour;
using rules::Kind;
using rules::Mode;

namespace {

// What one token says before it becomes a cell code; a pair of 0 means the cell has no partner.
struct Token {
    Kind kind = Kind::Plain;
    Colour colour = Colour::None;
    bool secondLook = false;
    bool marked = false;
    int pair = 0;
};

Token parse(Mode mode, const std::string& text) {
    Token token;
    const char letter = text.empty() ? '?' : text[0];
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // For the special letters, case is the colour: x is a black blocking cell and X a white one.
    // The plain, start and empty tokens set their own colour below.
    token.colour = std::islower(static_cast<unsigned char>(letter)) ? Colour::Black : Colour::White;
    switch (lower) {
        case 'b': token.kind = Kind::Plain; token.colour = Colour::Black; break;
        case 'w': token.kind = Kind::Plain; token.colour = Colour::White; break;
        case '.': token.kind = Kind::Empty; token.colour = Colour::None; break;
        case 'x': token.kind = Kind::Blocking; break;
        case 'n': token.kind = Kind::NeighbourFlip; break;
        case 'm': token.kind = Kind::Magic; break;
        case 't': token.kind = Kind::Trap; break;
        case 'e': token.kind = Kind::Exchange; break;
        case 'c': token.kind = Kind::Connected; break;
        default: ADD_FAILURE() << "unknown cell token " << text; break;
    }
    // Start cells: upper-case B and W, as opposed to the plain b and w.
    if (letter == 'B' || letter == 'W') {
        token.kind = Kind::Start;
        token.colour = letter == 'B' ? Colour::Black : Colour::White;
    }
    // The suffixes come off from the outside in: w2* loses its star, then in mode 2 its 2, and
    // nothing is left for a pair number. In mode 3 the 2 of c2 stays and becomes pair 2.
    std::string rest = text.substr(1);
    if (!rest.empty() && rest.back() == '*') {
        token.marked = true;
        rest.pop_back();
    }
    if (mode == Mode::Two && !rest.empty() && rest[0] == '2') {
        token.secondLook = true;
        rest.erase(0, 1);
    }
    if (!rest.empty()) token.pair = std::stoi(rest);
    return token;
}

std::string tokenOf(Mode mode, const rules::Cell& c) {
    const Kind kind = rules::kindOf(mode, c.currentColor);
    const bool black = rules::colourOf(mode, c.currentColor) == Colour::Black;
    std::string text;
    switch (kind) {
        case Kind::Plain: text = black ? "b" : "w"; break;
        case Kind::Start: text = black ? "B" : "W"; break;
        // Returns at once, so an empty place never carries a suffix.
        case Kind::Empty: return ".";
        case Kind::Blocking: text = black ? "x" : "X"; break;
        case Kind::NeighbourFlip: text = black ? "n" : "N"; break;
        case Kind::Magic: text = black ? "m" : "M"; break;
        case Kind::Trap: text = black ? "t" : "T"; break;
        case Kind::Exchange: text = black ? "e" : "E"; break;
        case Kind::Connected: text = black ? "c" : "C"; break;
    }
    if (rules::isSecondLook(mode, c.currentColor)) text += "2";
    if (c.isTSprite) text += "*";
    return text;
}

}  // namespace

rules::Board board(Mode mode, const Picture& rows) {
    std::vector<std::vector<std::string>> tokens;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> line;
        for (std::string word; in >> word;) line.push_back(word);
        tokens.push_back(line);
    }
    const int height = static_cast<int>(tokens.size());
    const int width = height == 0 ? 0 : static_cast<int>(tokens[0].size());
    rules::Board result(mode, width, height);
    std::map<int, std::vector<int>> pairs;
    for (int r = 0; r < height; ++r) {
        EXPECT_EQ(static_cast<int>(tokens[static_cast<size_t>(r)].size()), width) << "ragged picture";
        for (int x = 0; x < width; ++x) {
            const Token token = parse(mode, tokens[static_cast<size_t>(r)][static_cast<size_t>(x)]);
            // Pictures start at the top while y counts from the bottom: in a picture of two rows,
            // r 0 is y 1.
            const int index = result.indexAt(x, height - 1 - r);
            rules::Cell& c = result.cell(index);
            c.currentColor = rules::codeOf(mode, token.kind, token.colour, token.secondLook);
            // A code of 0 stands for a combination that the mode lacks.
            EXPECT_NE(c.currentColor, 0) << "no such cell in mode " << rules::modeNumber(mode);
            c.isTSprite = token.marked;
            c.isTrap = token.kind == Kind::Trap;
            if (token.pair != 0) pairs[token.pair].push_back(index);
        }
    }
    // Linking waits until here because a partner may come later in the picture. In the mode 3
    // picture "e1 c2 C2" over "B t E1", pair 1 holds cells 3 and 2, and each gets the other's
    // index.
    for (const auto& [number, cells] : pairs) {
        EXPECT_EQ(cells.size(), 2u) << "pair " << number << " needs two cells";
        if (cells.size() != 2) continue;
        for (int k = 0; k < 2; ++k) {
            rules::Cell& c = result.cell(cells[static_cast<size_t>(k)]);
            const int other = cells[static_cast<size_t>(1 - k)];
            if (rules::kindOf(mode, c.currentColor) == Kind::Exchange) {
                c.haveExchgOther = true;
                c.exchgOtherIndex = other;
            } else {
                c.haveConnects = true;
                c.connectIndex = other;
            }
        }
    }
    return result;
}

Picture picture(const rules::Board& board) {
    Picture rows;
    for (int y = board.rows() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < board.cols(); ++x) {
            if (x > 0) row += ' ';
            row += tokenOf(board.mode(), board.cell(board.indexAt(x, y)));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<int> path(const rules::Board& board, int x, int y, const std::string& steps) {
    // The start counts as a cell, so RU from (0, 0) on a board three wide gives 0, 1, 4.
    std::vector<int> cells{board.indexAt(x, y)};
    for (char step : steps) {
        switch (step) {
            case 'R': ++x; break;
            case 'L': --x; break;
            case 'U': ++y; break;
            case 'D': --y; break;
            default: ADD_FAILURE() << "unknown step " << step; break;
        }
        cells.push_back(board.indexAt(x, y));
    }
    return cells;
}

void expectMove(Mode mode, const MoveCase& c) {
    rules::Game game(board(mode, c.before));
    const auto result = rules::playPath(game, path(game.board(), c.x, c.y, c.steps));
    // Leaves the function when there is no result, since the next line reads through it.
    ASSERT_TRUE(result.has_value()) << "the path cannot be drawn";
    EXPECT_TRUE(result->played);
    // Pictures leave out pair numbers, so a case's after is written without them and the partner
    // links are not compared here.
    EXPECT_EQ(picture(game.board()), c.after);
}

}  // namespace rules_test
