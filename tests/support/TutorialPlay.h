#pragma once

// A tutorial played as a player who follows it: each board's stored solution
// traced with touches on its cells, board after board, until the tutorial
// hands over to the next scene.

#include "tests/support/RunningScene.h"

namespace testing_support {

// Plays the running tutorial through to its end and until its scene has gone,
// at most `most` frames.
Reached playTutorialThrough(int most = 6000);

}  // namespace testing_support
