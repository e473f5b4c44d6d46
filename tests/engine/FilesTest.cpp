#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonReader.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
// Goes round FileSystem on purpose and creates the parent folders, so the path needs a folder
// part. The stream is a temporary: it is closed at the end of the statement, and the file is
// complete when this returns. An existing file is truncated.
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

class FilesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs = FileSystem::getInstance();
        // Both values are read before the root changes, since the singleton is shared with the
        // tests that follow.
        savedRoot = fs->getResourceRoot();
        savedPaths = fs->getSearchPaths();
        root = tempDir() + "res/";
        fs->setResourceRoot(root);
    }
    void TearDown() override {
        fs->setResourceRoot(savedRoot);
        // getSearchPaths hands back the root as its last entry and setSearchPaths adds it again,
        // so leaving it in would list the root twice.
        savedPaths.pop_back();  // the root itself
        fs->setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }
    FileSystem* fs = nullptr;
    std::string root, savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FilesTest, EarlierSearchPathsWinAndTheRootComesLast) {
    writeFile(root + "csv/same.txt", "csv");
    writeFile(root + "json/same.txt", "json");
    writeFile(root + "Game/only-game.txt", "game");
    writeFile(root + "json/ads_config.json", "{}");
    // same.txt exists in two of these folders, so the answer shows the order: csv is listed before
    // json and wins. only-game.txt is found after two misses.
    fs->setSearchPaths({"csv", "json", "Game"});
    EXPECT_EQ(fs->getStringFromFile("same.txt"), "csv");
    EXPECT_EQ(fs->getStringFromFile("only-game.txt"), "game");
    // A name that carries its folder resolves through the root.
    EXPECT_EQ(fs->fullPathForFilename("json/ads_config.json"), root + "json/ads_config.json");
    // A miss is reported as an empty path or empty data, not as an error.
    EXPECT_EQ(fs->fullPathForFilename("missing.txt"), "");
    EXPECT_TRUE(fs->getDataFromFile("missing.txt").empty());
    EXPECT_EQ(fs->getSearchPaths().back(), root);

    fs->setSearchPaths({"json", "csv"});  // a new order drops the cached answers
    EXPECT_EQ(fs->getStringFromFile("same.txt"), "json");
}

TEST_F(FilesTest, WritesReplaceWholeFilesAndTheWritableFolderEndsWithASlash) {
    std::string dir = fs->getWritablePath();
    ASSERT_EQ(dir.back(), '/');
    EXPECT_TRUE(FileSystem::isDirectoryExist(dir));
    std::string path = dir + "save.json";
    EXPECT_TRUE(FileSystem::writeStringToFile("first", path));
    EXPECT_TRUE(FileSystem::writeStringToFile("second", path));
    EXPECT_EQ(fs->getStringFromFile(path), "second");
    // No .tmp neighbour may be left once a write has succeeded.
    EXPECT_FALSE(fs->isFileExist(path + ".tmp"));
    // The write does not create missing parent folders; it returns false.
    EXPECT_FALSE(FileSystem::writeStringToFile("x", dir + "no/such/folder/file"));
}

TEST_F(FilesTest, TheWritableFolderIsAlwaysAbsolute) {
    // The same folder as tempDir() + "saves", spelled from the current directory. The expected
    // result is the absolute path with a slash added.
    const std::string relative = std::filesystem::relative(tempDir() + "saves", std::filesystem::current_path());
    fs->setWritablePath(relative);
    EXPECT_EQ(fs->getWritablePath(), tempDir() + "saves/");

    // From the environment: a relative XDG_DATA_HOME is ignored, as XDG asks.
    const char* savedHome = std::getenv("HOME");
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // The values are copied because a later setenv may invalidate what getenv returned. After this
    // the two pointers serve only to tell an unset variable from one that is set.
    const std::string home = savedHome ? savedHome : "", data = savedData ? savedData : "";
    setenv("HOME", (tempDir() + "home").c_str(), 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    // An empty path makes the FileSystem work the folder out from the environment again, so the
    // variables have to be set before this call.
    fs->setWritablePath("");
    EXPECT_EQ(fs->getWritablePath(), tempDir() + "home/.local/share/flippath/");
    setenv("XDG_DATA_HOME", (tempDir() + "data").c_str(), 1);
    fs->setWritablePath("");
    EXPECT_EQ(fs->getWritablePath(), tempDir() + "data/flippath/");
    // A variable that was unset is unset again; setting it to "" would leave a different
    // environment.
    savedData ? setenv("XDG_DATA_HOME", data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST_F(FilesTest, KeyValueStoreSurvivesARoundTripAndADamagedFile) {
    KeyValueStore* store = KeyValueStore::getInstance();
    // Nothing is stored under these keys yet, so the caller's default comes back.
    EXPECT_EQ(store->getIntegerForKey("lastGameModle", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("isOncePlay", true));
    store->setBoolForKey("isOncePlay", false);
    store->setIntegerForKey("lastGameModle", 3);
    // Zero is stored on purpose and later read with a default of 1.0, so a stored zero cannot pass
    // for a missing key. The false flag read with a default of true does the same for booleans.
    store->setFloatForKey("music_volume", 0.0f);
    store->setDoubleForKey("d", 2.5);
    store->setStringForKey("s", "中文");
    ASSERT_TRUE(store->flush());
    // Drops the values held in memory, so the reads below have to come from the flushed file.
    store->reset();
    EXPECT_FALSE(store->getBoolForKey("isOncePlay", true));
    EXPECT_EQ(store->getIntegerForKey("lastGameModle", 1), 3);
    EXPECT_EQ(store->getFloatForKey("music_volume", 1.0f), 0.0f);
    EXPECT_EQ(store->getDoubleForKey("d"), 2.5);
    EXPECT_EQ(store->getStringForKey("s"), "中文");
    EXPECT_EQ(store->getStringForKey("lastGameModle", "dflt"), "dflt");  // wrong type: the default

}

// Collects what is logged while it lives.
struct LogLines {
    // The sink captures this, so the object must stay where it was built: a copy would leave the
    // sink writing to the first one.
    LogLines() {
        setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // The destructor body runs before the members are destroyed, so the sink is gone before lines
    // is.
    ~LogLines() { setLogSink(nullptr); }
    // Counts the lines that contain the text, not its occurrences: a line that has it twice counts
    // once.
    int count(const std::string& part) const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::vector<std::string> lines;
};

// Binary mode and stream buffer iterators keep every byte, including whitespace and zeros. A file
// that cannot be opened reads as an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(FilesTest, ADamagedSettingsStoreIsKeptAsideAndReadsEmpty) {
    KeyValueStore* store = KeyValueStore::getInstance();
    struct Case {
        std::string text;
        const char* why;  // what the log says of it
    };
    const std::string good = "{\"isOncePlay\": false}";
    const Case cases[] = {
        {"{\"isOncePlay\": fal", "is not JSON"},
        {"[1, 2]", "is damaged"},  // valid JSON, not an object
        {"", "is not JSON"},
        {std::string(2000, '[') + std::string(2000, ']'), "is not JSON"},
        {std::string(100000, '{'), "is not JSON"},
        {std::string("\xff\xfe\x00{\x01", 5), "is not JSON"},
        {"{\"lastGameModle\": 1e400}", "is not JSON"},
        {good + " garbage", "Extra non-whitespace"},
        {good + "\n\"isOncePlay\": true\n}\n", "Extra non-whitespace"},  // another save's tail
        {good + good, "Extra non-whitespace"},
        {good + std::string("\0x", 2), "a zero byte"},
        {"{\"pad\": \"" + std::string(FileSystem::kSavedFileLimit, ' ') + "\"}", "larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        const std::string& text = c.text;
        SCOPED_TRACE(text.substr(0, 30));
        LogLines logs;
        FileSystem::removeFile(store->filePath() + ".damaged");
        writeFile(store->filePath(), text);
        store->reset();
        EXPECT_TRUE(store->getBoolForKey("isOncePlay", true));
        EXPECT_EQ(logs.count("UserDefault.json is damaged"), 1);
        EXPECT_EQ(logs.count(c.why), 1);
        EXPECT_EQ(readText(store->filePath() + ".damaged"), text);
        store->setIntegerForKey("after", 1);
        ASSERT_TRUE(store->flush());
        store->reset();
        EXPECT_EQ(store->getIntegerForKey("after"), 1);
    }
    // A store of just the largest size, with blanks and a comment after it, reads.
    const std::string tail = "  // the end\n";
    const std::string pad(FileSystem::kSavedFileLimit - good.size() - tail.size(), ' ');
    writeFile(store->filePath(), good + pad + tail);
    store->reset();
    EXPECT_FALSE(store->getBoolForKey("isOncePlay", true));
    // A value of the right shape but out of range is no damage: its getter gives the default.
    writeFile(store->filePath(),
              "{\"lastGameModle\": 99999999999, \"music_volume\": \"loud\", \"isOncePlay\": 15772784113028694014.0}");
    store->reset();
    EXPECT_EQ(store->getIntegerForKey("lastGameModle", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("isOncePlay", false));
    EXPECT_EQ(store->getIntegerForKey("isOncePlay", 7), 7);
    EXPECT_EQ(store->getFloatForKey("music_volume", 1.0f), 1.0f);
    EXPECT_FALSE(fs->isFileExist(store->filePath() + ".damaged.2"));
}

TEST_F(FilesTest, DamagedCopiesAreNumberedAndTheEarliestStay) {
    const std::string path = fs->getWritablePath() + "save";
    // Versions 1, 2 and 3 take .damaged, .damaged.2 and .damaged.3. With the names used up,
    // versions 4 and 5 each replace the third, so the two oldest copies survive beside the newest.
    for (int version = 1; version <= 5; ++version) {
        writeFile(path, "version " + std::to_string(version));
        EXPECT_TRUE(FileSystem::keepDamagedCopy(path));
        // The file is moved away, not duplicated, which leaves the name free for the next version.
        EXPECT_FALSE(fs->isFileExist(path));
    }
    EXPECT_EQ(readText(path + ".damaged"), "version 1");
    EXPECT_EQ(readText(path + ".damaged.2"), "version 2");
    EXPECT_EQ(readText(path + ".damaged.3"), "version 5");
    EXPECT_FALSE(fs->isFileExist(path + ".damaged.4"));
    EXPECT_FALSE(FileSystem::keepDamagedCopy(path));  // nothing there to keep
}

TEST_F(FilesTest, AReadIsRefusedBeforeItStartsWhenTheFileIsNoRegularFileOrTooLarge) {
    const std::string dir = tempDir();
    ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0600), 0);
    writeFile(dir + "ten", "0123456789");
    ASSERT_EQ(::symlink((dir + "ten").c_str(), (dir + "link").c_str()), 0);
    struct Case {
        std::string path;
        size_t limit;
        FileSystem::ReadResult result;
        const char* problem;
    };
    const Case cases[] = {
        {dir + "ten", 10, FileSystem::ReadResult::Read, ""},
        {dir + "link", 10, FileSystem::ReadResult::Read, ""},
        {dir + "ten", 9, FileSystem::ReadResult::TooLarge, "it is larger than 9 bytes"},
        {dir + "none", 10, FileSystem::ReadResult::Missing, "there is no such file"},
        {dir + "ten/inside", 10, FileSystem::ReadResult::Missing, "there is no such file"},
        {dir + "fifo", 10, FileSystem::ReadResult::NotAFile, "it is not a regular file"},
        {"/dev/zero", FileSystem::kAnySize, FileSystem::ReadResult::NotAFile, "it is not a regular file"},
        {dir, 10, FileSystem::ReadResult::NotAFile, "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> data = {1};
        EXPECT_EQ(FileSystem::readFile(c.path, c.limit, data), c.result);
        EXPECT_EQ(FileSystem::readProblem(c.result, c.limit), c.problem);
        EXPECT_EQ(std::string(data.begin(), data.end()), c.result == FileSystem::ReadResult::Read ? "0123456789" : "");
    }
}

TEST_F(FilesTest, AStartRemovesWhatSavesCutOffLeftAndNothingElse) {
    const std::string dir = fs->getWritablePath();
    const std::string outside = tempDir() + "outside";
    writeFile(outside, "kept");
    struct Case {
        std::string name;
        enum Kind { File, Link, Folder } kind;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"succeedLevel.tmp.Ab12Cd", Case::File, true, true},
        {"UserDefault.json.tmp.zzzzzz", Case::Link, true, true},  // only the link goes
        {"tipsfile.tmp.000000", Case::File, false, false},        // another process's save under way
        {"folder.tmp.ABCDEF", Case::Folder, true, false},
        {"succeedLevel.tmp", Case::File, true, false},
        {"succeedLevel.tmp.Ab12C", Case::File, true, false},
        {"succeedLevel.tmp.Ab12Cd7", Case::File, true, false},
        {"succeedLevel.tmp.Ab-2Cd", Case::File, true, false},
        {"succeedLevel", Case::File, true, false},
        {".tmp.Ab12Cd", Case::File, true, false},
    };
    const time_t aMinuteAgo = std::time(nullptr) - FileSystem::kTempFileAgeSeconds - 1;
    for (const Case& c : cases) {
        const std::string path = dir + c.name;
        if (c.kind == Case::File) writeFile(path, "a save");
        if (c.kind == Case::Link) ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
        if (c.kind == Case::Folder) FileSystem::createDirectory(path);
        const timespec times[2] = {{c.old ? aMinuteAgo : std::time(nullptr), 0}, {c.old ? aMinuteAgo : std::time(nullptr), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    LogLines logs;
    EXPECT_EQ(FileSystem::removeLeftoverTempFiles(dir), 2);
    EXPECT_EQ(logs.count("removed 2 temporary files"), 1);
    for (const Case& c : cases) {
        struct stat st;
        EXPECT_EQ(::lstat((dir + c.name).c_str(), &st) != 0, c.removed) << c.name;
    }
    EXPECT_EQ(readText(outside), "kept");
    EXPECT_EQ(FileSystem::removeLeftoverTempFiles(dir + "no/such/folder"), 0);

    // A folder stuffed with them is cleared a bounded number at a time.
    const int many = FileSystem::kMostTempFilesRemoved + 5;
    const timespec old[2] = {{aMinuteAgo, 0}, {aMinuteAgo, 0}};
    for (int i = 0; i < many; ++i) {
        const std::string path = dir + "save.tmp." + std::to_string(100000 + i);
        writeFile(path, "");
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    }
    EXPECT_EQ(FileSystem::removeLeftoverTempFiles(dir), FileSystem::kMostTempFilesRemoved);
    EXPECT_EQ(FileSystem::removeLeftoverTempFiles(dir), 5);
}

TEST(JsonReader, RefusesWhatIsNotJsonWithOneLineAndNeverThrows) {
    struct Case {
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {"{\"a\": [1, 2.5, \"x\", null, true]}", true},
        {"// a note\n[1] /* and another */", true},
        {std::string(100, '[') + std::string(100, ']'), true},
        {"", false},
        {"not json", false},
        {"{\"a\": 1", false},
        {"[1, 2,]", false},
        {"[1e400]", false},
        {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), false},
        {std::string(1000000, '['), false},
        {std::string("\xef\xbb\xbf{}", 5), true},
        {"[1] \n\t\r ", true},
        {"[1]garbage", false},
        {"{} {}", false},
        {"1 2", false},
        {"[1]]", false},
        {"[1] /* never closed", false},
        {std::string("[1]\0garbage", 11), false},
        {std::string("[1]\0", 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        LogLines logs;
        std::optional<Json::Value> value = readJson(c.text, "the test text");
        EXPECT_EQ(value.has_value(), c.parses);
        EXPECT_EQ(logs.count("the test text is not JSON"), c.parses ? 0 : 1);
        EXPECT_EQ(logs.lines.size(), c.parses ? 0u : 1u);
    }
}

TEST(DeviceTest, AnyZhLocaleIsChinese) {
    struct Case { const char* locale; Language language; };
    // The language is decided by how the locale begins: "de_zh" contains zh but is not Chinese.
    // "C" and an empty locale give English.
    for (Case c : {Case{"zh_CN.UTF-8", Language::Chinese}, Case{"zh_TW", Language::Chinese}, Case{"zh", Language::Chinese},
                   Case{"en_US.UTF-8", Language::English}, Case{"C", Language::English}, Case{"", Language::English},
                   Case{"de_zh", Language::English}})
        EXPECT_EQ(Device::languageFromLocale(c.locale), c.language) << c.locale;
    Device::setLanguage(Language::Chinese);
    EXPECT_EQ(Device::getLanguage(), Language::Chinese);
    // The language was set through static functions, so it is cleared here to keep it from
    // reaching other tests.
    Device::clearLanguage();
}
