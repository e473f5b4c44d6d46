#pragma once

// A level played as a player who knows its solution: the running level scene's
// stored solution traced with touches on the board's cells, one a frame.

#include "tests/support/RunningScene.h"

class SuccessLayer;

namespace testing_support {

// The solved dialog over the running level, or nullptr.
SuccessLayer* solvedDialog();

// Plays the running level to its solved dialog, at most `most` frames.
Reached playToSolved(int most = 3000);

}  // namespace testing_support
