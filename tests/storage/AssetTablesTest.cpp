/*
 * Checks the CSV tables in the source tree against the code that uses them and against the format
 * they must keep. The code folders are scanned as plain text for text ids, and each id found must
 * have a row in texts.csv; an id with "%d" needs a row with digits in that place. Other tests look
 * at line ends, headers, cell counts and repeated ids. The last one loads the real text table
 * through the game's own file search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/platform/Device.h"
#include "storage/Csv.h"
#include "storage/TextMgr.h"
#include "tests/storage/StorageFixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = GAME_TEST_SOURCE_DIR;
// A new code folder must be added here, or its ids go unchecked. The tests are left out, since
// they name ids that have no row on purpose.
const char* const kCodeFolders[] = {"app", "platform", "storage", "services", "ui",
                                    "tools", "game", "menus", "promotion"};

// The header is compared as a whole, so the order of the columns counts as well as their names.
struct TableFile {
    const char* name;
    std::vector<std::string> header;
};
const TableFile kTables[] = {
    {"texts.csv", {"TID", "CN", "EN"}},
    {"sound.csv", {"ID", "IsMusic", "Interval"}},
    {"textures.csv", {"ID", "Type", "Format"}},
    {"leaderboard.csv", {"ID", "NameTID"}},
};

// Binary mode keeps the carriage returns that the line-end check looks for. A file that cannot be
// opened gives an empty text and no error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Csv loadTable(const std::string& name) {
    Csv table;
    table.parse(readText(fs::path(kSourceDir) / "assets" / "csv" / name));
    return table;
}

std::set<std::string> textIds() {
    std::set<std::string> ids;
    Csv texts = loadTable("texts.csv");
    // Row 0 is the header. An id that occurs twice enters the set once, which the uniqueness test
    // makes use of.
    for (size_t i = 1; i < texts.size(); ++i) ids.insert(texts[i]["TID"]);
    return ids;
}

// The text ids a source text names; an id built with a number ("TID_NOTICE_%d") stays a pattern.
std::set<std::string> idsIn(const std::string& text) {
    std::set<std::string> ids;
    // This is a plain text search, so ids in comments and in longer words are found too. It goes
    // on four characters later, just past the "TID_" it has found.
    for (size_t at = text.find("TID_"); at != std::string::npos; at = text.find("TID_", at + 4)) {
        size_t end = at + 4;
        while (end < text.size()) {
            if (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_') ++end;
            else if (text.compare(end, 2, "%d") == 0) end += 2;
            else break;
        }
        // A bare "TID_" with nothing after it is no id; code that merely mentions the prefix would
        // otherwise demand a row.
        if (end > at + 4) ids.insert(text.substr(at, end - at));
    }
    return ids;
}

std::set<std::string> idsInCode() {
    std::set<std::string> ids;
    for (const char* folder : kCodeFolders) {
        fs::path root = fs::path(kSourceDir) / folder;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            ids.merge(idsIn(readText(entry.path())));
        }
    }
    return ids;
}

bool isDigits(const std::string& text) {
    // An empty text is refused explicitly, because all_of is true for an empty range. The cast is
    // needed since isdigit is undefined for negative char values.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool hasRow(const std::set<std::string>& rows, const std::string& id) {
    size_t placeholder = id.find("%d");
    if (placeholder == std::string::npos) return rows.count(id) > 0;
    std::string prefix = id.substr(0, placeholder), suffix = id.substr(placeholder + 2);
    for (const std::string& row : rows) {
        // The row must be longer than prefix and suffix together, which leaves at least one
        // character for the number and keeps the subtractions below from wrapping. For
        // "TID_NOTICE_%d" the suffix is empty, so "TID_NOTICE_1" leaves "1" and matches, while
        // "TID_NOTICE_X" leaves "X" and does not.
        if (row.size() > prefix.size() + suffix.size() && row.compare(0, prefix.size(), prefix) == 0 &&
            row.compare(row.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            isDigits(row.substr(prefix.size(), row.size() - prefix.size() - suffix.size()))) {
            return true;
        }
    }
    return false;
}

TEST(AssetTables, TheScanFindsIdsAndPatterns) {
    std::set<std::string> ids = idsIn("VALUE(\"TID_APP_NAME\"); format(\"TID_NOTICE_%d\", n); // ids begin \"TID_\"");
    EXPECT_EQ(ids, (std::set<std::string>{"TID_APP_NAME", "TID_NOTICE_%d"}));
    std::set<std::string> rows = {"TID_NOTICE_1", "TID_NOTICE_X"};
    EXPECT_TRUE(hasRow(rows, "TID_NOTICE_%d"));
    EXPECT_FALSE(hasRow(rows, "TID_OTHER_%d"));
    EXPECT_FALSE(hasRow({"TID_NOTICE_"}, "TID_NOTICE_%d"));
}

TEST(AssetTables, EveryTextIdInTheCodeHasARow) {
    std::set<std::string> rows = textIds();
    for (const std::string& id : idsInCode()) EXPECT_TRUE(hasRow(rows, id)) << id << " is missing from texts.csv";
}

TEST(AssetTables, TablesAreCleanCrLfTextWithEveryCell) {
    for (const TableFile& file : kTables) {
        SCOPED_TRACE(file.name);
        std::string text = readText(fs::path(kSourceDir) / "assets" / "csv" / file.name);
        // A missing file reads as empty, so the test stops here before it takes the last two
        // bytes.
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "starts with a byte-order mark";
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a bare LF at byte " << at;
        }
        Csv table = loadTable(file.name);
        EXPECT_EQ(table.error, "");
        EXPECT_EQ(table.header, file.header);
        EXPECT_GT(table.size(), 1u);
        for (size_t i = 1; i < table.size(); ++i) {
            EXPECT_EQ(table[i].size(), file.header.size()) << "row " << i;
            EXPECT_FALSE(table[i].values[0].empty()) << "row " << i;
        }
    }
}

TEST(AssetTables, TextIdsAreUniqueAndNamedLeaderboardsHaveTexts) {
    Csv texts = loadTable("texts.csv");
    // Every row but the header should add one id to the set. With 100 rows below the header and
    // one id repeated, the set would hold 99.
    EXPECT_EQ(textIds().size(), texts.size() - 1) << "an id occurs twice";
    std::set<std::string> rows = textIds();
    for (const std::string& id : rows) EXPECT_EQ(id.rfind("TID_", 0), 0u) << id;
    Csv boards = loadTable("leaderboard.csv");
    for (size_t i = 1; i < boards.size(); ++i) EXPECT_TRUE(rows.count(boards[i]["NameTID"])) << boards[i]["NameTID"];
}

class ShippedTextsTest : public storage_test::StorageTest {};

TEST_F(ShippedTextsTest, TheTextTableLoadsThroughTheSearchPaths) {
    engine::FileSystem* files = engine::FileSystem::getInstance();
    // The file system is shared by all tests in the program, so its old root is remembered and put
    // back at the end.
    std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(GAME_TEST_ASSET_ROOT);
    // With "csv" as a search path the table is found by its bare file name.
    files->setSearchPaths({"csv"});
    engine::Device::setLanguage(engine::Language::English);
    // These are EXPECTs on purpose of the lines below: a failing ASSERT would return before the
    // language, the search paths and the root are restored.
    EXPECT_EQ(TextMgr::VALUE("TID_APP_NAME"), "Flippath");
    EXPECT_EQ(TextMgr::VALUE("TID_NO_SUCH_TEXT"), "");
    // Nothing was logged, so the table was found and an unknown id is answered quietly with an
    // empty text.
    EXPECT_EQ(logs.size(), 0u);
    engine::Device::clearLanguage();
    files->setSearchPaths({});
    files->setResourceRoot(oldRoot);
}

}  // namespace
