// Saves into a writable folder that others write into too: a second process of
// the game saving at the same moment, or a link someone planted beside a file.
// This program's getrandom gives the bytes a test asks for, so that it knows
// the temporary name a save will pick.
#include <gtest/gtest.h>

#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/io/KeyValueStore.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "storage/TipsDateMgr.h"
#include "tests/storage/StorageFixture.h"

namespace {
std::deque<std::string> g_randomBytes;  // handed out one entry a call, then the real ones
}

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
    if (g_randomBytes.empty()) return syscall(SYS_getrandom, buffer, length, flags);
    const std::string next = g_randomBytes.front();
    g_randomBytes.pop_front();
    const size_t n = std::min(length, next.size());
    std::memcpy(buffer, next.data(), n);
    return ssize_t(n);
}

namespace {

using namespace storage_test;

class SharedFolderTest : public StorageTest {
protected:
    void TearDown() override {
        g_randomBytes.clear();
        StorageTest::TearDown();
    }
};

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

bool isLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Writer w's whole saves in round r: the store holds its number, the round and
// a pad of its own letter and length; the progress file w + 2 records of chapter w + 1.
void setStoreOf(int writer, int round) {
    store()->setIntegerForKey("writer", writer);
    store()->setIntegerForKey("round", round);
    store()->setStringForKey("pad", std::string(3000 + 1000 * writer, char('a' + writer)));
}

Json::Value progressOf(int writer, int round) {
    Json::Value progress(Json::arrayValue);
    for (int i = 0; i < writer + 2; ++i) {
        Json::Value& record = progress.append(Json::Value(Json::objectValue));
        record["bigLevel"] = writer + 1;
        record["smallLevel"] = round % 10 + 1;
        record["status"] = 2;
    }
    progress[1]["succeedAllLevel"] = writer + 2;
    return progress;
}

// Which writer's whole store the text is, or -1.
int storeWriter(const std::string& text) {
    const Json::Value values = engine::readJson(text, "the store").value_or(Json::Value());
    if (!values.isObject()) return -1;
    const int writer = values["writer"].isInt() ? values["writer"].asInt() : -1;
    if (writer < 0 || writer > 1 || !values["round"].isInt()) return -1;
    return values["pad"] == std::string(3000 + 1000 * writer, char('a' + writer)) ? writer : -1;
}

int progressWriter(const std::string& text) {
    const Json::Value progress = engine::readJson(text, "the progress").value_or(Json::Value());
    if (!ProgressFile::isValid(progress)) return -1;
    const int writer = progress[0]["bigLevel"].asInt() - 1;
    if (writer < 0 || writer > 1) return -1;
    return progress == progressOf(writer, progress[0]["smallLevel"].asInt() - 1) ? writer : -1;
}

TEST_F(SharedFolderTest, TwoProcessesSavingAtOnceLeaveOneWritersWholeFiles) {
    constexpr int kRounds = 400;
    const std::string storePath = store()->filePath();
    const std::string progressPath = writable(BaseFile::getSuccessLevelFile(1));
    setStoreOf(0, 0);
    ASSERT_TRUE(store()->flush());
    ASSERT_TRUE(ProgressFile::save(progressOf(0, 0), 1));

    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            store()->reset();  // a process of its own reads the store afresh
            for (int round = 0; round < kRounds; ++round) {
                setStoreOf(writer, round);
                store()->flush();
                ProgressFile::save(progressOf(writer, round), 1);
            }
            _exit(0);
        }
        writers.push_back(child);
    }
    // Read while they write: every file seen is one writer's whole save.
    int reads = 0, wholeReads = 0;
    for (;;) {
        int running = 0;
        for (pid_t child : writers) running += waitpid(child, nullptr, WNOHANG) == 0;
        ++reads;
        wholeReads += storeWriter(textOf(readFile(storePath))) >= 0 && progressWriter(textOf(readFile(progressPath))) >= 0;
        if (running == 0) break;
    }
    for (pid_t child : writers) waitpid(child, nullptr, 0);

    EXPECT_EQ(wholeReads, reads);
    EXPECT_GE(storeWriter(textOf(readFile(storePath))), 0);
    EXPECT_GE(progressWriter(textOf(readFile(progressPath))), 0);
    store()->reset();
    EXPECT_GE(store()->getIntegerForKey("writer", -1), 0);
    EXPECT_FALSE(fileExists(storePath + ".damaged"));
    EXPECT_FALSE(fileExists(progressPath + ".damaged"));
    EXPECT_EQ(tempFiles(), std::vector<std::string>());
}

TEST_F(SharedFolderTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    struct Case {
        const char* what;
        std::string name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"the store", engine::KeyValueStore::kFileName,
         [] {
             store()->setIntegerForKey("after", 1);
             EXPECT_TRUE(store()->flush());
         }},
        {"a progress file", BaseFile::getSuccessLevelFile(1), [] { EXPECT_TRUE(ProgressFile::save(ProgressFile::fresh(), 1)); }},
        {"the hint store", BaseFile::getUserTipsFile(), [] { TipsDateMgr().setTipsCount(5); }},
    };
    const std::string outside = tempDir() + "outside";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(outside, std::string("precious"));
        const std::string path = writable(c.name);
        // The fixed name saves once used, and the name the next save picks first
        // (six zero bytes make "AAAAAA"); the save takes the one after ("BBBBBB").
        const std::vector<std::string> planted = {path + ".tmp", path + ".tmp.AAAAAA"};
        for (const std::string& link : planted) ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
        g_randomBytes = {std::string(6, '\0'), std::string(6, '\1')};

        c.save();
        EXPECT_EQ(textOf(readFile(outside)), "precious");
        EXPECT_FALSE(isLink(path));
        EXPECT_NE(textOf(readFile(path)), "precious");
        for (const std::string& link : planted) {
            EXPECT_TRUE(isLink(link)) << link;
            engine::FileSystem::removeFile(link);
        }
        EXPECT_FALSE(fileExists(path + ".tmp.BBBBBB"));
    }
}

}  // namespace
