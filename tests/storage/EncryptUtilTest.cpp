#include <gtest/gtest.h>

#include <string>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "storage/EncryptUtil.h"
#include "tests/storage/StorageFixture.h"

namespace {

using namespace storage_test;

class EncryptUtilTest : public StorageTest {};

TEST_F(EncryptUtilTest, EncryptedFilesAreWholeZeroFilledBlocksOfStandardDES) {
    struct Case {
        size_t length;
        size_t fileSize;
        bool written;
    };
    // Encrypted sizes round up to whole 8-byte blocks: 17 bytes need three blocks, so 24. An exact
    // multiple such as 16 gets no extra block. Empty text reports false, yet the file is still
    // created, with no bytes in it.
    const Case cases[] = {{0, 0, false}, {7, 8, true}, {8, 8, true}, {16, 16, true}, {17, 24, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text;
        // The letters never include a zero byte, which would end the text early when it is read
        // back.
        for (size_t i = 0; i < c.length; ++i) text += char('a' + i % 26);
        std::string path = writable("sized");
        EXPECT_EQ(EncryptUtil::writeToFile(text, path, true), c.written);
        Bytes file = readFile(path);
        ASSERT_EQ(file.size(), c.fileSize);
        EXPECT_TRUE(fileExists(path));
        // OpenSSL deciphers what we wrote to the text and its zero fill.
        Bytes plain = opensslEcb(file, GAME_DATA_FILE_KEY, false);
        Bytes expected = bytesOf(text);
        expected.resize(c.fileSize, 0);
        EXPECT_EQ(plain, expected);
        if (c.written) {
            // getFileData hands back the zero fill along with the text, since the file doesn't
            // record the true length. textBeforeZero cuts it off, so text holding a zero byte of
            // its own would not come back whole.
            auto back = EncryptUtil::getFileData(path, true);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(EncryptUtil::textBeforeZero(*back), text);
        }
    }
}

TEST_F(EncryptUtilTest, PlainWritesKeepTheTextAsItIs) {
    std::string path = writable("plain");
    // Unlike an encrypted write, a plain write of empty text counts as a success.
    EXPECT_TRUE(EncryptUtil::writeToFile("", path, false));
    EXPECT_TRUE(fileExists(path));
    EXPECT_TRUE(readFile(path).empty());
    EXPECT_TRUE(EncryptUtil::writeToFile("abc\r\n", path, false));
    EXPECT_EQ(textOf(readFile(path)), "abc\r\n");
}

TEST_F(EncryptUtilTest, JsonIsWrittenAsOneCompactLineAndReadBack) {
    Json::Value value(Json::objectValue);
    value["tipsKey"] = 4;
    value["list"].append(1);
    value["list"].append("two");
    value["a"] = true;
    value["half"] = 0.5;
    value["name"] = "中文";
    const std::string line = "{\"a\":true,\"half\":0.5,\"list\":[1,\"two\"],\"name\":\"\\u4e2d\\u6587\",\"tipsKey\":4}\n";
    EXPECT_EQ(EncryptUtil::jsonText(value), line);

    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted);
        ASSERT_TRUE(EncryptUtil::writeJsonFileToWritablePath(value, "doc.json", encrypted));
        Bytes file = readFile(writable("doc.json"));
        EXPECT_EQ(file, encrypted ? opensslFileOf(line) : bytesOf(line));
        EXPECT_EQ(EncryptUtil::loadJsonFileFromWritablePath("doc.json", encrypted), value);
    }
}

TEST_F(EncryptUtilTest, MissingAndUndecipherableFilesReadAsTheInteger0) {
    // The integer 0 stands for a file that could not be read, while null stands for text that
    // could not be parsed. Callers can tell the two apart, so neither may replace the other.
    EXPECT_EQ(EncryptUtil::loadJsonFileFromWritablePath("nothing", false), Json::Value(0));
    EXPECT_EQ(EncryptUtil::loadJsonFileFromWritablePath("nothing", true), Json::Value(0));
    EXPECT_FALSE(EncryptUtil::getFileData(writable("nothing"), false).has_value());

    // Neither size is a positive number of 8-byte blocks: 0 has none and 13 leaves a rest of 5.
    for (size_t size : {0u, 13u}) {
        SCOPED_TRACE(size);
        writeFile(writable("odd"), Bytes(size, 'x'));
        EXPECT_FALSE(EncryptUtil::getFileData(writable("odd"), true).has_value());
        EXPECT_EQ(EncryptUtil::loadJsonFileFromWritablePath("odd", true), Json::Value(0));
        EXPECT_EQ(EncryptUtil::readJsonFile(writable("odd"), true).state, EncryptUtil::FileState::Unreadable);
        Csv table = EncryptUtil::loadCSVFile(writable("odd"), true);
        EXPECT_EQ(table.size(), 0u);
        // The table's error is for CSV syntax alone, so an unreadable file gives an empty table
        // with no error text.
        EXPECT_TRUE(table.error.empty());
    }
}

TEST_F(EncryptUtilTest, TextEndsAtTheFirstZeroByte) {
    // The length is passed because a bare literal would end at its zero byte: 7 characters, the
    // zero and 7 more make 15.
    writeFile(writable("zero.json"), std::string("{\"a\":1}\0{\"b\":2}", 15));
    Json::Value expected(Json::objectValue);
    expected["a"] = 1;
    EXPECT_EQ(EncryptUtil::loadJsonFileFromWritablePath("zero.json", false), expected);
}

TEST_F(EncryptUtilTest, UnparsableJsonReadsAsNull) {
    struct Case {
        const char* text;
        EncryptUtil::FileState state;
    };
    // Empty text is a parse failure, not an empty document. Comments before and after the value
    // are accepted.
    const Case cases[] = {
        {"", EncryptUtil::FileState::Unparsable},
        {"not json", EncryptUtil::FileState::Unparsable},
        {"// a comment\n[1] /* and another */", EncryptUtil::FileState::Parsed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(writable("doc"), std::string(c.text));
        EXPECT_EQ(EncryptUtil::readJsonFile(writable("doc"), false).state, c.state);
    }
    // The file still holds the last case of the loop, the commented array, so the order of the
    // cases matters here.
    EXPECT_TRUE(EncryptUtil::loadJsonFileFromWritablePath("doc", false).isArray());
    writeFile(writable("doc"), std::string("not json"));
    EXPECT_TRUE(EncryptUtil::loadJsonFileFromWritablePath("doc", false).isNull());
}

TEST_F(EncryptUtilTest, DeepNestingIsRefusedNotACrash) {
    // Every bracket opens one more level, so a parser that recursed without a limit could run out
    // of stack. The limit must come back as an ordinary parse failure.
    writeFile(writable("deep"), std::string(100000, '['));
    EXPECT_EQ(EncryptUtil::readJsonFile(writable("deep"), false).state, EncryptUtil::FileState::Unparsable);
    EXPECT_TRUE(EncryptUtil::loadJsonFileFromWritablePath("deep", false).isNull());
}

TEST_F(EncryptUtilTest, FailedWritesReturnFalseAndLeaveTheOldFile) {
    std::string blocker = writable("folder");
    writeFile(blocker, std::string("a file, not a folder"));
    EXPECT_FALSE(EncryptUtil::writeToFile("x", blocker + "/inside", false));
    EXPECT_FALSE(EncryptUtil::writeToFile("x", blocker + "/inside", true));
    EXPECT_FALSE(EncryptUtil::writeJsonFile(Json::Value(1), tempDir() + "no/such/folder/f", false));

    // A file that cannot be replaced keeps what it had: a name so long that no
    // temporary name beside it can be made.
    std::string old = writable(std::string(250, 'k'));
    writeFile(old, std::string("old"));
    EXPECT_FALSE(EncryptUtil::writeToFile("new", old, false));
    EXPECT_EQ(textOf(readFile(old)), "old");
}

TEST_F(EncryptUtilTest, TablesReadFromFullPathsAndResourceNames) {
    std::string text = "ID,Type\r\ngameCommon,plist\r\n";
    ASSERT_TRUE(EncryptUtil::writeToFile(text, writable("t.csv"), true));
    Csv table = EncryptUtil::loadCSVFile(writable("t.csv"), true);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1]["Type"], "plist");

    engine::FileSystem::getInstance()->addSearchPath(writable(""), true);
    EXPECT_EQ(EncryptUtil::loadCSVFileFromSource("t.csv", true)[1]["ID"], "gameCommon");
    writeFile(writable("p.csv"), text);
    EXPECT_EQ(EncryptUtil::loadCSVFileFromSource("p.csv", false)[1]["ID"], "gameCommon");
    EXPECT_EQ(EncryptUtil::loadCSVFileFromSource("absent.csv", false).size(), 0u);
    EXPECT_EQ(EncryptUtil::loadCSVFileFromSource("absent.csv", true).size(), 0u);
    // The file system is one shared object, so the added path would otherwise stay for the tests
    // that follow.
    engine::FileSystem::getInstance()->setSearchPaths({});
}

TEST_F(EncryptUtilTest, AParseErrorIsLoggedWithTheFileName) {
    writeFile(writable("bad.csv"), std::string("a\r\n\r\nb\r\n"));
    Csv table = EncryptUtil::loadCSVFile(writable("bad.csv"), false);
    // Row a was finished before the empty line, so it stays in the table even though the error is
    // logged.
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(logged("bad.csv: 语法错误：有空行"), 1);
}

}  // namespace
