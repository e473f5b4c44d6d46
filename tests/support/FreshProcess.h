#pragma once

namespace testing_support {

// What a new process of the game would start with, in this one: the scenes'
// statics back to their first values, and the managers and caches that read
// files forgetting what they read (pictures too), so that what the next launch
// finds comes from the writable folder alone, and weighs what a new process's
// would. The engine itself is reset by the launch.
void forgetProcessState();

}  // namespace testing_support
