/*
 * Gives network tests a local peer and a way to wait for it. One server is a python3 child process
 * whose port is read back from its output, and the other is a bare listening socket that nothing
 * accepts from. Both report port 0 if they fail to start, and stepUntil then drives the engine
 * while requests are under way.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Director.h"

extern char** environ;

namespace testing_support {
namespace {

// Reads the server's first line until it names its port ("... port 40123 (...) ...\n"), or gives up.
int readPort(int fd) {
    std::string printed;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Polling in slices of 100 ms lets the deadline be checked even while the child prints
        // nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        // End of file means the child has closed its output, so no port will come, and 0 leaves
        // running() false.
        if (n <= 0) return 0;
        printed.append(buffer, size_t(n));
        size_t at = printed.find(" port ");
        // The newline must have arrived too, or a number split between two reads, "401" and then
        // "23", would be taken as 401.
        if (at != std::string::npos && printed.find('\n', at) != std::string::npos)
            return std::atoi(printed.c_str() + at + 6);
    }
    return 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(const std::string& folder) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string dir = folder;
    // Port 0 lets the system choose a free one, and -u keeps Python from holding the port line
    // back in a buffer.
    const char* argv[] = {"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir.c_str(),
                          nullptr};
    int spawned = posix_spawnp(&_pid, "python3", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, readPort would never see end of file after the child
    // exits.
    close(out[1]);
    if (spawned != 0) {
        _pid = -1;
        close(out[0]);
        return;
    }
    // Kept open while the server runs: a write to a closed pipe would end it.
    _output = out[0];
    _port = readPort(_output);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        // Waiting reaps the child, which would otherwise stay behind as a zombie.
        waitpid(_pid, &status, 0);
    }
    if (_output >= 0) close(_output);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
}

SilentServer::SilentServer() {
    _socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_socket, 4) != 0 || getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // The socket was bound to port 0, so the real number is known only from getsockname.
    _port = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
    if (_socket >= 0) close(_socket);
}

bool stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::Director::getInstance()->step();
    }
    // Checked once more because the last step may have brought the condition about.
    return done();
}

}  // namespace testing_support
