// The natives, called from Java code on the engine thread and on Java threads
// of their own, with the game's library loaded by Java.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Scene.h"
#include "services/TavixAdsMgr.h"
#include "tests/java/JvmHarness.h"

namespace {

using jvm_test::callNative;

// Records every watched notice as "name@frame", so a test checks what was posted and when in one
// comparison.
class JniNatives : public jvm_test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        jvm_test::loadNativeLibrary();
        // The captured name points to a string literal, so it stays valid for as long as the
        // observer does.
        for (const char* name : {"SHARE_SUCCESSFUL_NOTIFICATION", "NOTIFICATION_VIDEO_COMPLETED"})
            engine::NotificationCenter::getInstance()->addObserver(
                this, [this, name](engine::Ref*) { posts.push_back(name + std::string("@") + std::to_string(frame)); },
                name);
    }
    void TearDown() override {
        // The observers hold a pointer to this fixture, so they are removed before it goes away; a
        // later post would otherwise call into a destroyed object.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        JvmTest::TearDown();
    }
    // Steps frame by frame, counting from the call.
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a notice posted during the first step is marked 1, not
            // 0.
            ++frame;
            step();
        }
    }
    int frame = 0;
    std::vector<std::string> posts;
};

TEST_F(JniNatives, ShareNoticeFromTheEngineThreadRunsAtOnceAndPostsAfterTwelveFrames) {
    // The second argument chooses the thread: false calls on the engine thread, true on a new Java
    // thread.
    callNative("share", false);
    EXPECT_EQ(scene()->getNumberOfRunningActions(), 1u);
    // Six frames are 0.1 s, so the delay of 0.2 s is 12 frames: nothing after 11, the notice on
    // the next.
    stepFrames(11);
    EXPECT_TRUE(posts.empty());
    stepFrames(1);
    EXPECT_EQ(posts, std::vector<std::string>{"SHARE_SUCCESSFUL_NOTIFICATION@12"});
}

TEST_F(JniNatives, ShareNoticesFromAJavaThreadEachPostTheirOwnDelayLater) {
    callNative("share", true);
    // From a Java thread the work only waits for the engine, so no action runs on the scene until
    // a frame is stepped.
    EXPECT_EQ(scene()->getNumberOfRunningActions(), 0u);
    stepFrames(6);  // 0.1 s
    callNative("share", true);
    // Makes 26 frames in all. The first notice is due at 12 and the second, asked for after frame
    // 6, at 6 + 12 = 18.
    stepFrames(20);
    // Handed over at the start of the next frame, before the actions step: 0.2 s after each call.
    EXPECT_EQ(posts, (std::vector<std::string>{"SHARE_SUCCESSFUL_NOTIFICATION@12", "SHARE_SUCCESSFUL_NOTIFICATION@18"}));
}

TEST_F(JniNatives, OnlyACompletedVideoPostsItsNotice) {
    callNative("video|false", true);
    stepFrames(30);
    EXPECT_TRUE(posts.empty());
    // Counts afresh from the second call; without this the notice would be marked 42.
    frame = 0;
    callNative("video|true", true);
    stepFrames(30);
    EXPECT_EQ(posts, std::vector<std::string>{"NOTIFICATION_VIDEO_COMPLETED@12"});
}

TEST_F(JniNatives, ANoticeWithNoRunningSceneIsDropped) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // Ends the running scene first, since the delay before a notice is an action on that scene.
    director()->end();
    callNative("share", false);
    stepFrames(30);
    engine::setLogSink(nullptr);
    EXPECT_TRUE(posts.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "no running scene, share notice dropped"), lines.end());
}

TEST_F(JniNatives, PathsAnswerOnTheCallingThread) {
    auto* files = engine::FileSystem::getInstance();
    // The file system is shared by the whole process, so its root is kept here and put back at the
    // end, along with empty search paths.
    std::string oldRoot = files->getResourceRoot();
    std::string root = tempDir() + "res/";
    engine::FileSystem::createDirectory(root + "csv");
    engine::FileSystem::createDirectory(root + "json");
    // The same name exists in both folders, so the answer shows that the first search path wins.
    engine::FileSystem::writeStringToFile("a", root + "csv/文字.csv");
    engine::FileSystem::writeStringToFile("b", root + "json/文字.csv");
    files->setResourceRoot(root);
    files->setSearchPaths({"csv", "json"});
    for (bool onNewThread : {false, true}) {
        EXPECT_EQ(callNative("writablePath", onNewThread), files->getWritablePath());
        EXPECT_EQ(callNative("fullPath|文字.csv", onNewThread), root + "csv/文字.csv");
        EXPECT_EQ(callNative("fullPath|missing.csv", onNewThread), "");
    }
    files->setSearchPaths({});
    files->setResourceRoot(oldRoot);
}

TEST_F(JniNatives, LoadConfigHandsTheConfigurationOverAndLogs) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    callNative("loadConfig", true);
    engine::setLogSink(nullptr);
    EXPECT_EQ(jvm_test::takeCalls().rfind("initConfig(15:{", 0), 0u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "config load end!"), 1);
}

TEST_F(JniNatives, ClosedAdNoticesDoNothing) {
    for (const char* which : {"adsClosed", "baiduClosed", "gdtClosed"}) callNative(which, true);
    // Longer than the 12 frames the other notices wait, so a delayed post would have arrived by
    // now.
    stepFrames(15);
    EXPECT_TRUE(posts.empty());
    EXPECT_NE(director()->getRunningScene(), nullptr);
}

TEST_F(JniNatives, DownloadProgressFromAJavaThreadUpdatesOneRecordOnTheEngineThread) {
    auto* promotion = TavixAdsMgr::getInstance();
    // The list belongs to a shared instance, so it is emptied before and after to keep the record
    // counts independent of other tests.
    promotion->clearDownloadInfo();
    int announced = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](engine::Ref*) { ++announced; }, "NOTIFICATION_UPDATE_DOWNLOADINFO");
    // The fields are percent, state and package.
    callNative("progress|10|1|com.maker.game", true);
    callNative("progress|55|2|com.maker.game", true);
    EXPECT_TRUE(promotion->m_downloadInfos.empty());  // not on the Java thread
    stepFrames(1);
    // Two updates for one package share a record, which keeps the later values, 55 and 2. The size
    // is asserted first because the next lines index element 0.
    ASSERT_EQ(promotion->m_downloadInfos.size(), 1u);
    EXPECT_EQ(promotion->m_downloadInfos[0]->package, "com.maker.game");
    EXPECT_EQ(promotion->m_downloadInfos[0]->percent, 55);
    EXPECT_EQ(promotion->m_downloadInfos[0]->state, 2);
    // Each update is announced, even when both are handled in the same frame and change the same
    // record.
    EXPECT_EQ(announced, 2);
    callNative("progress|3|1|com.other.game", false);  // on the engine thread: at once
    EXPECT_EQ(promotion->m_downloadInfos.size(), 2u);
    promotion->clearDownloadInfo();
}

TEST_F(JniNatives, ExitEndsTheEngine) {
    callNative("exit", true);
    // The request from the Java thread only takes effect in the next frame, so the scene is still
    // there right after the call.
    EXPECT_NE(director()->getRunningScene(), nullptr);
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

}  // namespace
