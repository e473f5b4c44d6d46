/*
 * Checks the table tool by two roads: through its panel, with paths typed and a button tapped, and
 * through its static functions. The fixture puts the tool on the scene and one known table in the
 * plain folder; the sealed and opened folders start empty. The round trip goes from plain to
 * sealed, through the game's loader, and on to opened, while the refusals are checked by the
 * return value, the log and the files left behind.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/TextInput.h"
#include "storage/EncryptUtil.h"
#include "tests/support/GameResources.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/Touches.h"
#include "tools/EncryptTool.h"

namespace {

using testing_support::tap;

// Two rows, 20 bytes.
const std::string kTable = "ID,Name\r\nk1,abcdef\r\n";

// Read in binary so that the \r\n line ends compare byte for byte; a file that cannot be opened
// gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tool as the developer meets it: a path typed into each box, then a button.
class EncryptToolTest : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        scene()->addChild(EncryptTool::create());
        step();
        for (const char* folder : {"plain", "sealed", "opened"})
            engine::FileSystem::createDirectory(tempDir() + folder);
        ASSERT_TRUE(engine::FileSystem::writeStringToFile(kTable, tempDir() + "plain/table.csv"));
    }

    void typeInto(engine::Vec2 box, const std::string& text) {
        // insertText names no box, so the tap must come first to pick the one that gets the text.
        tap(box);
        engine::ui::TextInput::getInstance()->insertText(text);
    }
    // Runs the tool on source into folder with one of its buttons.
    void run(const std::string& source, const std::string& folder, bool encrypt) {
        typeInto({320, 1136 * 0.8f}, source);
        typeInto({320, 1136 * 0.5f}, folder);
        tap({encrypt ? 160.0f : 480.0f, 1136 * 0.16f});
    }

    testing_support::GameResources resources;
};

TEST_F(EncryptToolTest, ATableIsSealedInWholeBlocksAndOpensBackAsItWas) {
    run(tempDir() + "plain/table.csv", tempDir() + "sealed", true);
    std::string sealed = readFile(tempDir() + "sealed/table.csv");
    // The 20 bytes fill two and a half DES blocks of 8, so the output is padded to three.
    ASSERT_EQ(sealed.size(), 24u);
    EXPECT_EQ(sealed.find("abcdef"), std::string::npos);

    // The game's own table loader reads the tool's output.
    engine::FileSystem::getInstance()->addSearchPath(tempDir() + "sealed", true);
    Csv table = EncryptUtil::loadCSVFileFromSource("table.csv", true);
    // The heading line counts as row 0, so k1 is row 1.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1]["Name"], "abcdef");

    scene()->removeAllChildren();
    scene()->addChild(EncryptTool::create());
    step();
    run(tempDir() + "sealed/table.csv", tempDir() + "opened", false);
    EXPECT_EQ(readFile(tempDir() + "opened/table.csv"), kTable);
}

TEST_F(EncryptToolTest, TheResultIsNamedAfterTheTable) {
    EXPECT_EQ(EncryptTool::targetPath("/data/csv/texts.csv", "/out"), "/out/texts.csv");
    EXPECT_EQ(EncryptTool::targetPath("texts.csv", "/out"), "/out/texts.csv");
    // The name is what follows the last slash, so a path that ends in one gives an empty name.
    EXPECT_EQ(EncryptTool::targetPath("/data/csv/", "/out"), "/out/");
}

TEST_F(EncryptToolTest, NothingIsWrittenWhenThereIsNoTableToWrite) {
    // Differs from kTable, so a write over it would show at the end.
    const std::string kept = "kept\r\n";
    ASSERT_TRUE(engine::FileSystem::writeStringToFile(kept, tempDir() + "sealed/table.csv"));
    ASSERT_TRUE(engine::FileSystem::writeStringToFile("1234567", tempDir() + "plain/short.csv"));
    struct Case {
        std::string source, folder;
        bool encrypt;
        const char* logLine;
    };
    const Case cases[] = {
        {tempDir() + "missing/table.csv", tempDir() + "sealed", true, "gives no table"},
        // Seven bytes are no whole DES block.
        {tempDir() + "plain/short.csv", tempDir() + "sealed", false, "gives no table"},
        // Over the table itself, the plain table would be lost.
        {tempDir() + "plain/table.csv", tempDir() + "plain", true, "is the table itself"},
        {"", tempDir() + "sealed", true, "give the table and the output folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Two cases expect the same words, so lines of an earlier case must not answer for this
        // one.
        logLines.clear();
        EXPECT_FALSE(EncryptTool::convert(c.source, c.folder, c.encrypt));
        EXPECT_TRUE(logged(c.logLine));
    }
    EXPECT_EQ(readFile(tempDir() + "sealed/table.csv"), kept);
    EXPECT_FALSE(engine::FileSystem::getInstance()->isFileExist(tempDir() + "sealed/short.csv"));
    EXPECT_EQ(readFile(tempDir() + "plain/table.csv"), kTable);
}

}  // namespace
