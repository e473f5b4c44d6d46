#pragma once

// Programs the benchmarks run as whole processes: the desktop program, the bare
// SDL2 yardstick and the drawn road, timed and weighed from outside.

#include <string>
#include <vector>

namespace game_bench {

struct ProgramRun {
    bool ok = false;        // exited with status 0
    double seconds = 0;     // from the spawn to the end
    long peakKilobytes = 0; // its own high-water mark of resident memory, when watched
    std::string output;     // what it printed, when kept
};

// Runs args[0] with the arguments after it and waits for it. Watching its memory
// polls it every 2 ms; otherwise the wait is for its end alone, which times a short
// run well. Its output is thrown away unless keepOutput.
ProgramRun runProgram(std::vector<std::string> args, bool watchMemory, bool keepOutput = false);

// The middle value (of a copy); 0 for none.
double median(std::vector<double> values);

}  // namespace game_bench
