#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/GameOptions.h"
#include "engine/io/FileSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LayoutFiles.h"

namespace {

// Each block parses into its own object, because several options exclude one another and could not
// share one command line.
TEST(GameOptionsTest, ReadsEveryOption) {
    GameOptions options;
    std::string error;
    // --level takes exactly three values, so 3, 7 and 12 become mode, chapter and level, and
    // --autoplay after them is read as the next option. --autoplay is accepted here only because
    // --level is given too.
    ASSERT_TRUE(parseGameOptions({"--lang", "zh", "--writable", "/tmp/w", "--resources", "/", "--level", "3", "7",
                                  "12", "--autoplay", "--sample", "--leaderboard", "--promotion",
                                  "http://127.0.0.1:8000/list.json"},
                                 options, error))
        << error;
    EXPECT_EQ(options.language, engine::Language::Chinese);
    EXPECT_EQ(options.writablePath, "/tmp/w");
    // The root folder serves as the value because --resources refuses a folder that does not
    // exist.
    EXPECT_EQ(options.resourceRoot, "/");
    EXPECT_TRUE(options.openLevel);
    EXPECT_EQ(options.mode, 3);
    EXPECT_EQ(options.chapter, 7);
    EXPECT_EQ(options.level, 12);
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.sample);
    EXPECT_TRUE(options.leaderboard);
    EXPECT_EQ(options.promotionList, "http://127.0.0.1:8000/list.json");

    // The level's gift dialog opens over level 1 1 1 unless --level names another.
    GameOptions gifts;
    ASSERT_TRUE(parseGameOptions({"--gifts", "level"}, gifts, error)) << error;
    EXPECT_EQ(gifts.gifts, "level");
    EXPECT_TRUE(gifts.openLevel);
    // Mode, chapter and level are checked as one number: 1 * 100 + 1 * 10 + 1 = 111.
    EXPECT_EQ(gifts.mode * 100 + gifts.chapter * 10 + gifts.level, 111);
    GameOptions holiday;
    ASSERT_TRUE(parseGameOptions({"--gifts", "select"}, holiday, error)) << error;
    EXPECT_FALSE(holiday.openLevel);

    GameOptions viewer;
    ASSERT_TRUE(parseGameOptions({"--layout", "stop_layer.csb", "--layout-animation", "In", "--layout-size",
                                  "640x1380", "--layout-out", "/tmp/stop.png"},
                                 viewer, error))
        << error;
    EXPECT_EQ(viewer.viewLayout, "stop_layer.csb");
    EXPECT_EQ(viewer.viewAnimation, "In");
    EXPECT_EQ(viewer.viewFrame, 0);  // an animation alone is shown at its start
    EXPECT_EQ(viewer.viewHeight, 1380);
    EXPECT_EQ(viewer.viewOutput, "/tmp/stop.png");

    // Neither option takes a value: the --lang that follows must still be read as an option of its
    // own.
    for (auto [option, scene] : {std::pair{"--test-scene", GameOptions::DevScene::PlatformTest},
                                 std::pair{"--encrypt-tool", GameOptions::DevScene::EncryptTool}}) {
        GameOptions developer;
        ASSERT_TRUE(parseGameOptions({option, "--lang", "en"}, developer, error)) << error;
        EXPECT_EQ(developer.devScene, scene);
    }

    GameOptions none;
    // No arguments at all is a valid command line. The language stays unset rather than taking a
    // default, so a caller can tell "not given" from a choice.
    ASSERT_TRUE(parseGameOptions({}, none, error));
    EXPECT_FALSE(none.language.has_value());
    EXPECT_FALSE(none.openLevel);
    EXPECT_EQ(none.devScene, GameOptions::DevScene::None);
    EXPECT_TRUE(parseGameOptions({"--lang", "en"}, none, error));
    EXPECT_EQ(none.language, engine::Language::English);

    // A relative folder is kept as a full path, so the next run finds its files again.
    GameOptions relative;
    // The result depends on the folder the test runs in: started in /home/t, "saves/./here"
    // becomes /home/t/saves/here, with the "." step dropped.
    ASSERT_TRUE(parseGameOptions({"--writable", "saves/./here", "--popup", "follow", "--online", "on.json"}, relative,
                                 error));
    EXPECT_EQ(relative.writablePath, (std::filesystem::current_path() / "saves/here").string());
    EXPECT_EQ(relative.popup, "follow");
    EXPECT_EQ(relative.onlineValues, "on.json");

    GameOptions tutorial;
    ASSERT_TRUE(parseGameOptions({"--tutorial", "2"}, tutorial, error)) << error;
    EXPECT_EQ(tutorial.tutorial, 2);
}

// The messages are compared in full, so a change of wording or of a limit in the parser needs the
// same change in this table.
TEST(GameOptionsTest, WrongOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The level cases show the order of the checks. "1 11 0" is refused for its level, so chapter
    // 11 of mode 1 has already passed, while "2 7 1" stops at the chapter because mode 2 ends at
    // 6. A level must be a number as a whole: "2x" is refused, and so is 99999999999999, which is
    // beyond a 32-bit int. Options that exclude each other are refused in either order, as the two
    // --test-scene rows show with --sample first and --encrypt-tool with --level after it.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--lang"}, "--lang needs a value"},
        {{"--lang", "fr"}, "--lang is zh or en, not \"fr\""},
        {{"--writable", ""}, "--writable needs a folder"},
        {{"--resources", "/no/such/folder"}, "--resources: no folder \"/no/such/folder\""},
        {{"--level", "1", "2"}, "--level needs 3 values"},
        {{"--autoplay"}, "--autoplay needs --level MODE CHAPTER LEVEL"},
        {{"--tutorial", "3"}, "--tutorial: 1 (modes 1 and 3) or 2 (mode 2), not \"3\""},
        {{"--tutorial", "2", "--level", "1", "1", "1"},
         "--tutorial opens a scene of its own: not with --level, --sample, --popup or a developer scene"},
        {{"--level", "4", "1", "1"}, "--level: the mode is 1, 2 or 3, not \"4\""},
        {{"--level", "x", "1", "1"}, "--level: the mode is 1, 2 or 3, not \"x\""},
        {{"--level", "2", "7", "1"}, "--level: mode 2 has chapters 1 to 6, not \"7\""},
        {{"--level", "3", "0", "1"}, "--level: mode 3 has chapters 1 to 7, not \"0\""},
        {{"--level", "1", "11", "0"}, "--level: the level is a number from 1, not \"0\""},
        {{"--level", "1", "1", "99999999999999"}, "--level: the level is a number from 1, not \"99999999999999\""},
        {{"--level", "1", "1", "2x"}, "--level: the level is a number from 1, not \"2x\""},
        {{"--promotion", "list.json"}, "--promotion needs a web link (http:// or https://), not \"list.json\""},
        {{"--test-scene", "--encrypt-tool"}, "--test-scene and --encrypt-tool open one scene each: give one"},
        {{"--encrypt-tool", "--level", "1", "1", "1"},
         "--test-scene and --encrypt-tool open a scene of their own: not with --level or --sample"},
        {{"--sample", "--test-scene"},
         "--test-scene and --encrypt-tool open a scene of their own: not with --level or --sample"},
        {{"--layout"}, "--layout needs a value"},
        {{"--layout-frame", "3"}, "the --layout-... options need --layout NAME"},
        {{"--layout", "a.csb", "--layout-frame", "-1"}, "--layout-frame is a frame number from 0, not \"-1\""},
        {{"--layout", "a.csb", "--layout-size", "640"},
         "--layout-size is WIDTHxHEIGHT in points (100 to 4096), not \"640\""},
        {{"--layout", "a.csb", "--layout-size", "640x99999"},
         "--layout-size is WIDTHxHEIGHT in points (100 to 4096), not \"640x99999\""},
        {{"--popup", "menu"}, "--popup is update, follow or install, not \"menu\""},
        {{"--popup", "update", "--sample"}, "--popup opens a screen of its own: not with --level or --sample"},
        {{"--online", ""}, "--online needs a file"},
        {{"--gifts", "menu"}, "--gifts is level or select, not \"menu\""},
        {{"--gifts", "select", "--level", "1", "1", "1"}, "--gifts select opens over a select scene: not with --level"},
        {{"--gifts", "level", "--popup", "update"},
         "--gifts opens its dialog over a level or a select scene: not with --sample, --popup, --promotion or a "
         "developer scene"},
    };
    // Options and error are new for each case, so nothing from an earlier refusal can make a later
    // one pass. The expected message is also the failure text, since it tells which row went
    // wrong.
    for (const Case& c : cases) {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(parseGameOptions(c.args, options, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

TEST(GameOptionsTest, AnOnlineValuesFileServesItsMembersAsText) {
    std::string dir = testing_support::makeTempDir();
    testing_support::writeTextFile(dir + "on.json", R"(// the switches
        {"CFG_XIAOMI": {"can_update": "1", "version_code": 151}, "TAVIX_APP_URL": "https://a.b/app"})");
    testing_support::writeTextFile(dir + "list.json", "[1, 2]");
    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(readOnlineValues(dir + "on.json", values, error)) << error;
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"CFG_XIAOMI", R"({"can_update":"1","version_code":151})"},
                                                           {"TAVIX_APP_URL", "https://a.b/app"}}));
    EXPECT_FALSE(readOnlineValues(dir + "list.json", values, error));
    EXPECT_EQ(error, "--online: \"" + dir + "list.json\" is not a JSON object");
    error.clear();
    EXPECT_FALSE(readOnlineValues(dir + "none.json", values, error));
    EXPECT_EQ(error, "--online: cannot read \"" + dir + "none.json\": there is no such file");
    testing_support::removeTree(dir);
}

TEST(GameOptionsTest, AnOnlineValuesFileThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    const std::string dir = testing_support::makeTempDir();
    ASSERT_EQ(mkfifo((dir + "fifo").c_str(), 0600), 0);
    const size_t limit = engine::FileSystem::kOptionFileLimit;
    testing_support::writeTextFile(dir + "large.json", "{\"a\": \"" + std::string(limit, 'x') + "\"}");
    testing_support::writeTextFile(dir + "largest.json", "{}" + std::string(limit - 2, ' '));
    struct Case {
        std::string path;
        const char* problem;  // "": read
    };
    const Case cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {dir + "fifo", "it is not a regular file"},
        {dir, "it is not a regular file"},
        {dir + "large.json", "it is larger than 1048576 bytes"},
        {dir + "largest.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::map<std::string, std::string> values;
        std::string error;
        EXPECT_EQ(readOnlineValues(c.path, values, error), *c.problem == '\0');
        EXPECT_EQ(error, *c.problem ? "--online: cannot read \"" + c.path + "\": " + c.problem : "");
    }
    testing_support::removeTree(dir);
}

// The built assets' level table: mode 1 has 8 levels in chapter 1, 10 in the others.
TEST(GameOptionsTest, TheLevelMustBeInTheLevelTable) {
    // This suite has no fixture that sets the resource root, so the test points it at the built
    // assets before asking for the level table.
    engine::FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An empty message marks a level that must be accepted. The rows sit on either side of the
    // last level: chapter 1 of mode 1 ends at 8, so 8 passes and 9 is refused; chapter 7 of mode 3
    // ends at 10, so 11 is refused. With no --level there is nothing to check, and that passes
    // too.
    const Case cases[] = {
        {{"--level", "1", "1", "8"}, ""},
        {{"--level", "1", "1", "9"}, "--level: chapter 1 of mode 1 has levels 1 to 8, not 9"},
        {{"--level", "2", "6", "10"}, ""},
        {{"--level", "3", "7", "11"}, "--level: chapter 7 of mode 3 has levels 1 to 10, not 11"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        GameOptions options;
        std::string error;
        // Parsing has to succeed even for the levels that do not exist. It checks the mode, the
        // chapter and that the level is a number from 1; how many levels a chapter has is known
        // only from the table.
        ASSERT_TRUE(parseGameOptions(c.args, options, error)) << error;
        // The comparison is true for an empty message, so one line covers both the accepted and
        // the refused rows.
        EXPECT_EQ(checkLevelExists(options, error), *c.message == '\0') << c.message;
        if (*c.message) {
            EXPECT_EQ(error, c.message);
        }
    }

    // Level 50 is far above the 8 that the built table allows for this chapter, so it can pass
    // only when no table is found in the new, empty root.
    std::string empty = testing_support::makeTempDir();
    engine::FileSystem::getInstance()->setResourceRoot(empty);
    GameOptions options;
    std::string error;
    ASSERT_TRUE(parseGameOptions({"--level", "1", "1", "50"}, options, error));
    EXPECT_TRUE(checkLevelExists(options, error));  // no table: the level is tried
    testing_support::removeTree(empty);
}

}  // namespace
