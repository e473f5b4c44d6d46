#pragma once

// Plays a tutorial headless as a player would: the tutorial layer runs in the
// scene on the stepped clock with the shipped boards, captions and solutions.

#include <string>

#include "game/rules/LevelFile.h"
#include "game/tutorial/BaseHelpScene.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {

class TutorialTest : public BoardTest {
protected:
    void TearDown() override;

    // Makes the tutorial of mode 1 (modes 1 and 3) or 2 while the menu shows menuMode.
    BaseHelpScene* open(int tutorialMode, int menuMode);
    BaseHelpScene* tutorial() const { return _tutorial; }
    std::string caption() const { return _tutorial->_helpLabel->getString(); }
    std::string text(const std::string& key) const { return _tutorial->helpText(key); }
    // Runs until a board is up and takes a press; false after `most` frames.
    bool untilPlayable(int most = 900);
    // The shipped solution of a tutorial board.
    static rules::HintMoves solution(int mode, int step);

private:
    BaseHelpScene* _tutorial = nullptr;
};

}  // namespace board_test
