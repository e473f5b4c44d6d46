#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace testing_support {

// python3's http.server serving a folder on 127.0.0.1 at a free port, for as
// long as this object lives.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(const std::string& folder);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool running() const { return _port > 0; }
    int port() const { return _port; }
    // "http://127.0.0.1:<port>/" + path.
    std::string url(const std::string& path) const;

private:
    pid_t _pid = -1;
    int _output = -1;  // the server's standard output
    int _port = 0;
};

// A socket on 127.0.0.1 that takes connections and never answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    int port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
};

// Steps the engine (sleeping a little between frames, so other threads get
// on) until done() holds; false after maxFrames frames.
bool stepUntil(const std::function<bool()>& done, int maxFrames = 1000);

}  // namespace testing_support
