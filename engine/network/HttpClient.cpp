#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/LoadedLibrary.h"

namespace engine {
namespace {

// The libcurl calls the client makes, bound when the client is first used: linked,
// libcurl and the score of libraries it brings would slow every launch.
struct CurlCalls {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
};

CurlCalls g_curl;

// Binds every call and starts libcurl; false (logged) when it cannot be had.
bool loadCurl() {
    LoadedLibrary library({"libcurl.so.4", "libcurl-gnutls.so.4"});
    bool bound = library.open() && library.bind(g_curl.globalInit, "curl_global_init") &&
                 library.bind(g_curl.easyInit, "curl_easy_init") &&
                 library.bind(g_curl.easySetopt, "curl_easy_setopt") &&
                 library.bind(g_curl.easyPerform, "curl_easy_perform") &&
                 library.bind(g_curl.easyGetinfo, "curl_easy_getinfo") &&
                 library.bind(g_curl.easyCleanup, "curl_easy_cleanup") &&
                 library.bind(g_curl.easyStrerror, "curl_easy_strerror");
    if (bound && g_curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
    g_curl.easyInit = nullptr;  // no transfer is ever begun
    return false;
}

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
    if (!loadCurl()) logError("HttpClient: no libcurl; every request fails");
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
    CURL* curl = g_curl.easyInit ? g_curl.easyInit() : nullptr;
    if (!curl) {
        response.errorBuffer = "no transfer handle";
        return response;
    }
    char error[CURL_ERROR_SIZE] = {0};
    Body body{&response.data, request.maxBytes};
    long timeoutMs = long(request.timeoutSeconds * 1000);
    g_curl.easySetopt(curl, CURLOPT_URL, request.url.c_str());
    g_curl.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    g_curl.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    g_curl.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    g_curl.easySetopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    g_curl.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    g_curl.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, long(kMaxConnectSeconds * 1000)));
    g_curl.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    g_curl.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    g_curl.easySetopt(curl, CURLOPT_ERRORBUFFER, error);
    g_curl.easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
    g_curl.easySetopt(curl, CURLOPT_WRITEDATA, &body);
    CURLcode code = g_curl.easyPerform(curl);
    g_curl.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
    g_curl.easyCleanup(curl);

    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.errorBuffer = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.errorBuffer = error[0] ? error : g_curl.easyStrerror(code);
    } else if (response.responseCode < 200 || response.responseCode > 299) {
        response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
    } else {
        response.succeeded = true;
    }
    if (!response.succeeded) response.data.clear();
    return response;
}

}  // namespace engine
