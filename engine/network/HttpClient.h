#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse {
    std::string url;
    std::string tag;
    bool succeeded = false;  // transferred whole with a 2xx status
    long responseCode = 0;
    std::vector<uint8_t> data;
    std::string errorBuffer;  // why it failed
};

// HTTP and HTTPS GET requests (libcurl) on a worker thread. Only http:// and
// https:// links are fetched (redirects too), each with a time limit and a cap
// on the size of the answer. The completion runs on the engine thread in a
// later frame, never inside send().
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr double kDefaultTimeout = 15.0;
    static constexpr size_t kDefaultMaxBytes = 4 * 1024 * 1024;

    struct Request {
        std::string url;
        std::string tag;
        Callback callback;
        double timeoutSeconds = kDefaultTimeout;
        size_t maxBytes = kDefaultMaxBytes;
    };

    static HttpClient* getInstance();

    // Engine thread.
    void send(Request request);
    // Forgets every request not yet delivered: their callbacks never run.
    void cancelAll();
    // Requests sent and not yet delivered.
    size_t getPendingCount() const;

private:
    HttpClient();
    struct Job {
        uint64_t generation;
        Request request;
        HttpResponse response;
    };
    void workerLoop();
    static HttpResponse fetch(const Request& request);
    void deliverFinished();
    void ensurePolling();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    std::vector<Job> _finished;
    size_t _pending = 0;
    uint64_t _generation = 0;
    std::thread _worker;
};

}  // namespace engine
