/*
 * Carries requests from the engine thread to one worker thread and brings the answers back. send
 * queues a job, workerLoop fetches it with libcurl and puts it among the finished ones, and a
 * scheduled poll hands those to their callbacks. One mutex guards the queues, the pending count
 * and the generation; it is released during transfers and callbacks. The generation number lets a
 * cancel reach a job that the worker has already taken.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

constexpr const char* kPollKey = "engine.http.deliver";
constexpr long kMaxRedirects = 5;
constexpr double kMaxConnectSeconds = 5.0;

bool isHttpLink(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

struct Body {
    std::vector<uint8_t>* data;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t collect(char* bytes, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    // With a cap of 100 and 90 bytes held, a piece of 20 is refused; a body of exactly 100 fits.
    if (body->data->size() + n > body->maxBytes) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->data->insert(body->data->end(), bytes, bytes + n);
    return n;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    // The instance is never deleted, which suits a worker loop that has no end.
    static HttpClient* instance = new HttpClient();
    return instance;
}

HttpClient::HttpClient() {
    // libcurl's global setup is done before the worker, which uses it, starts.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _worker = std::thread([this] { workerLoop(); });
}

void HttpClient::send(Request request) {
    std::lock_guard<std::mutex> lock(_mutex);
    Job job{_generation, std::move(request), {}};
    job.response.url = job.request.url;
    job.response.tag = job.request.tag;
    ++_pending;
    if (!isHttpLink(job.request.url)) {
        job.response.errorBuffer = "not an http or https link";
        // A refused link takes the same way back as a fetched one, so its callback also waits for
        // the poll.
        _finished.push_back(std::move(job));
    } else {
        _queue.push_back(std::move(job));
        _wake.notify_one();
    }
    ensurePolling();
}

void HttpClient::cancelAll() {
    std::lock_guard<std::mutex> lock(_mutex);
    // A job now in fetch is in neither list; the changed number makes the worker drop it when it
    // returns.
    ++_generation;
    _queue.clear();
    _finished.clear();
    _pending = 0;
}

size_t HttpClient::getPendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending;
}

// Finished requests are collected once a frame on the engine thread, so no
// other thread ever touches the engine.
void HttpClient::ensurePolling() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(kPollKey, this)) return;
    scheduler->schedule([this](float) { deliverFinished(); }, this, 0, Scheduler::kRepeatForever, 0, false, kPollKey);
}

void HttpClient::deliverFinished() {
    std::vector<Job> finished;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        finished.swap(_finished);
        // The count is unsigned, and min keeps it from wrapping below 0.
        _pending -= std::min(_pending, finished.size());
    }
    // The lock is released here because a callback may call send or cancelAll, which take the same
    // non-recursive mutex.
    for (Job& job : finished)
        if (job.request.callback) job.request.callback(job.response);
    std::lock_guard<std::mutex> lock(_mutex);
    // Looked at again after the callbacks, since one of them may have sent a new request that
    // still needs the poll.
    if (_pending == 0) Director::getInstance()->getScheduler()->unschedule(kPollKey, this);
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // The condition covers wakeups without a cause and jobs queued while the worker was
            // busy.
            _wake.wait(lock, [this] { return !_queue.empty(); });
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        // Runs without the lock, so send does not wait for a transfer.
        HttpResponse response = fetch(job.request);
        std::lock_guard<std::mutex> lock(_mutex);
        if (job.generation != _generation) continue;  // cancelled meanwhile
        job.response = std::move(response);
        _finished.push_back(std::move(job));
    }
}

HttpResponse HttpClient::fetch(const Request& request) {
    HttpResponse response;
    response.url = request.url;
    response.tag = request.tag;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.errorBuffer = "no transfer handle";
        return response;
    }
    char error[CURL_ERROR_SIZE] = {0};
    Body body{&response.data, request.maxBytes};
    long timeoutMs = long(request.timeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most 5 seconds and never more than the whole request: 15 seconds gives
    // 5000 ms, 2 seconds gives 2000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, long(kMaxConnectSeconds * 1000)));
    // This stops answers whose size is announced; collect stops those that turn out too long on
    // the way.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    curl_easy_cleanup(curl);

    // Comes first because a stop by collect also sets code, to a plain write error that would hide
    // the reason.
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.errorBuffer = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.errorBuffer = error[0] ? error : curl_easy_strerror(code);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
    } else {
        response.succeeded = true;
    }
    // Drops a partial body or the page sent with an error status.
    if (!response.succeeded) response.data.clear();
    return response;
}

}  // namespace engine
