/*
 * Sends requests through the shared HTTP client to servers on the loopback address and checks that
 * each answer, good or bad, arrives by callback on the engine thread. A helper sends the request
 * and stores the answer in the fixture, and another steps frames until it is there. The stored
 * answer has to be empty before each send, because a filled one is taken as the sign of
 * completion. Cancelling is tested by letting enough time and frames pass for a late answer to
 * show up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/io/FileSystem.h"
#include "engine/network/HttpClient.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using testing_support::stepUntil;

class Http : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The callbacks capture this fixture, so open requests must be dropped before it is
        // destroyed.
        HttpClient::getInstance()->cancelAll();
        EngineTest::TearDown();
    }
    // Sends a request; the answer lands in `answer`, with the thread it came on.
    void get(const std::string& url, double timeout = 10.0, size_t maxBytes = HttpClient::kDefaultMaxBytes) {
        HttpClient::Request request{url, "tag", [this](const HttpResponse& r) {
                                        answer = r;
                                        // Recorded inside the callback, so the test can compare it
                                        // with its own thread.
                                        answeredOn = std::this_thread::get_id();
                                    },
                                    timeout, maxBytes};
        HttpClient::getInstance()->send(std::move(request));
        // Even a link that is refused straight away must not call back from within send; callers
        // can rely on send returning first.
        EXPECT_FALSE(answer) << "answered inside send";
    }
    bool waitForAnswer() {
        // Frames have to run while waiting, since they are what delivers the answer to the engine
        // thread.
        return stepUntil([this] { return answer.has_value(); });
    }
    std::optional<HttpResponse> answer;
    std::thread::id answeredOn;
};

TEST_F(Http, FetchesFromALoopbackServerAndAnswersOnTheEngineThread) {
    engine::FileSystem::writeStringToFile("picture bytes", tempDir() + "icon.png");
    testing_support::LoopbackHttpServer server(tempDir());
    ASSERT_TRUE(server.running());
    get(server.url("icon.png"));
    ASSERT_TRUE(waitForAnswer());
    EXPECT_TRUE(answer->succeeded) << answer->errorBuffer;
    EXPECT_EQ(answer->responseCode, 200);
    EXPECT_EQ(answer->tag, "tag");
    EXPECT_EQ(std::string(answer->data.begin(), answer->data.end()), "picture bytes");
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(Http, FailuresAreReportedNotThrown) {
    engine::FileSystem::writeStringToFile(std::string(5000, 'x'), tempDir() + "big.png");
    testing_support::LoopbackHttpServer server(tempDir());
    ASSERT_TRUE(server.running());
    testing_support::SilentServer silent;
    struct Case {
        std::string url;
        double timeout;
        size_t maxBytes;
        const char* error;
    };
    // big.png holds 5000 bytes against a limit of 1000. The silent server gets a short timeout of
    // 0.3 seconds to keep the test quick. The last three links fail on their scheme, the final one
    // because of a single leading space.
    const Case cases[] = {
        {server.url("missing.png"), 10, HttpClient::kDefaultMaxBytes, "HTTP status 404"},
        {server.url("big.png"), 10, 1000, "answer larger than 1000 bytes"},
        {"http://127.0.0.1:" + std::to_string(silent.port()) + "/x", 0.3, HttpClient::kDefaultMaxBytes, "timed out"},
        {"file:///etc/passwd", 10, HttpClient::kDefaultMaxBytes, "not an http or https link"},
        {"ftp://127.0.0.1/x", 10, HttpClient::kDefaultMaxBytes, "not an http or https link"},
        {" http://127.0.0.1/x", 10, HttpClient::kDefaultMaxBytes, "not an http or https link"},
    };
    for (const Case& c : cases) {
        // Without this the previous answer would end the wait at once and be checked against the
        // wrong case.
        answer.reset();
        get(c.url, c.timeout, c.maxBytes);
        ASSERT_TRUE(waitForAnswer()) << c.url;
        EXPECT_FALSE(answer->succeeded) << c.url;
        // A failed request hands over no partial data, even where some bytes had arrived before
        // the limit was hit.
        EXPECT_TRUE(answer->data.empty()) << c.url;
        EXPECT_NE(answer->errorBuffer.find(c.error), std::string::npos) << c.url << ": " << answer->errorBuffer;
    }
}

TEST_F(Http, CancelledRequestsNeverCallBack) {
    testing_support::SilentServer silent;
    get("http://127.0.0.1:" + std::to_string(silent.port()) + "/x", 0.2);
    get("ftp://x/y");
    HttpClient::getInstance()->cancelAll();
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    step(60);
    // The sleep outlasts the 0.2 second timeout, and the frames after it would deliver a late
    // timeout error if one had been kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    step(5);
    EXPECT_FALSE(answer);
}

}  // namespace
