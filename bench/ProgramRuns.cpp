#include "bench/ProgramRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace game_bench {
namespace {

// The program's own high-water mark of resident memory, while it runs. (Its
// resource usage at exit is no good: the spawn counts this process's memory in.)
long peakKilobytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

}  // namespace

ProgramRun runProgram(std::vector<std::string> args, bool watchMemory, bool keepOutput) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ProgramRun run;
    int pipeEnds[2] = {-1, -1};
    if (keepOutput && pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (keepOutput) {
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
    } else {
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (keepOutput) close(pipeEnds[1]);
    if (spawned != 0) {
        if (keepOutput) close(pipeEnds[0]);
        return run;
    }
    if (keepOutput) fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    int status = 0;
    for (;;) {
        if (keepOutput) {
            char buffer[4096];
            ssize_t n = 0;
            while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, size_t(n));
        }
        const bool polling = watchMemory || keepOutput;
        const pid_t done = waitpid(pid, &status, polling ? WNOHANG : 0);
        if (done == pid) break;
        if (done < 0) break;
        if (watchMemory) run.peakKilobytes = std::max(run.peakKilobytes, peakKilobytesOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (keepOutput) {
        char buffer[4096];
        ssize_t n = 0;
        fcntl(pipeEnds[0], F_SETFL, 0);
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, size_t(n));
        close(pipeEnds[0]);
    }
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace game_bench
