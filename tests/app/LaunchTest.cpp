#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ctime>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/View.h"
#include "platform/TPlatform.h"
#include "promotion/leaderboards/KTLeaderboardRoot.h"
#include "tests/app/AppFixture.h"
#include "ui/UIHelper.h"

namespace {

using app_test::AppTest;

// The width stays 640 whatever the screen; only the height changes, and a height of exactly twice
// the width still gets the shorter design.
TEST(DesignSizeTest, OnlyScreensMoreThanTwiceAsTallAsWideGetTheTallDesign) {
    struct Case {
        const char* what;
        engine::Size visible;
        float designHeight;
    };
    // The limit is strict: 1080 * 2 = 2160 gives 1136 and one point more gives 1380. Floats near
    // 2000 lie about 0.00012 apart, so 2000.0001f becomes the first float above 2000 and guards
    // against a comparison with a tolerance. The headless desktop is tall because 637 * 2 = 1274
    // is below 1380.
    const Case cases[] = {
        {"the design shape", {640, 1136}, 1136},
        {"exactly twice as tall", {568, 1136}, 1136},
        {"exactly twice, 1080p", {1080, 2160}, 1136},
        {"just above twice", {1080, 2161}, 1380},
        {"the least float above twice", {1000, 2000.0001f}, 1380},
        {"the desktop window", GameApplication::kDesktopViewSize, 1380},
        {"the headless desktop", {637, 1380}, 1380},
        {"a tablet", {1536, 2048}, 1136},
    };
    for (const Case& c : cases) {
        engine::Size design = GameApplication::designSizeFor(c.visible);
        EXPECT_EQ(design.width, 640) << c.what;
        EXPECT_EQ(design.height, c.designHeight) << c.what;
    }
}

TEST_F(AppTest, TheLaunchSetsUpTheScreenAndRunsAFirstScene) {
    ASSERT_TRUE(launch(GameApplication::kDesktopViewSize));
    engine::Director* d = director();
    EXPECT_EQ(d->getView()->getDesignResolutionSize().height, 1380);
    EXPECT_EQ(d->getView()->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_FALSE(d->isDisplayStats());
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(d->getRunningScene(), nullptr);
    engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));

    // 1440 is exactly twice 720, so a second launch in the same process must go back from the tall
    // design to the short one.
    ASSERT_TRUE(launch({720, 1440}));
    EXPECT_EQ(director()->getView()->getDesignResolutionSize().height, 1136);
}

TEST_F(AppTest, TheLaunchRunsTheChosenFirstScene) {
    engine::Scene* chosen = nullptr;
    // The maker runs inside launch and notes the scene it made, so the running scene can be
    // compared with that very object.
    app.setFirstScene([&] { return chosen = engine::Scene::create(); });
    ASSERT_TRUE(launch());
    EXPECT_EQ(director()->getRunningScene(), chosen);
}

TEST_F(AppTest, TheLaunchLetsTheBridgeOpenTheLeaderboardScreens) {
    ASSERT_TRUE(launch());
    TPlatform::showLeaderboard();
    // Stops the test here when no screen was opened, because back() on an empty list is undefined.
    ASSERT_FALSE(director()->getRunningScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<KTLeaderboardRoot*>(director()->getRunningScene()->getChildren().back()), nullptr);
    // The maker is kept behind static functions and would outlast this test, so it is taken out
    // again.
    TPlatform::setLeaderboardMaker(nullptr);
}

TEST_F(AppTest, TheManagersAreCreatedInOrder) {
    ASSERT_TRUE(launch());
    std::vector<std::string> ready;
    // Keeps what follows the last "- " of the line: "GlobalMgr: ----- AdsMgr ready" becomes
    // "AdsMgr ready".
    for (const std::string& line : linesWith("GlobalMgr: ----- ")) ready.push_back(line.substr(line.rfind("- ") + 2));
    EXPECT_EQ(ready, (std::vector<std::string>{"TPlatform ready", "AdsMgr ready", "SoundMgr ready", "TextMgr ready",
                                               "TexturesMgr ready", "TavixAdsMgr ready", "UmengConfigMgr ready",
                                               "TipsDateMgr ready"}));
}

// Once as the ad manager is made, once more straight after the managers.
TEST_F(AppTest, TheRemoteAdConfigurationIsAskedForTwice) {
    ASSERT_TRUE(launch());
    auto asked = java->callsTo("getAVOSConfig");
    ASSERT_EQ(asked.size(), 2u);
    for (const auto& call : asked) EXPECT_EQ(std::get<std::string>(call.args.at(0)), "zfb_redpack");
}

// The store is dropped from memory after each round, so the count can reach 2 and 3 only if
// quitting really wrote it to the file.
TEST_F(AppTest, EachLaunchAddsOneToTheLaunchCounter) {
    for (int launches = 1; launches <= 3; ++launches) {
        ASSERT_TRUE(launch());
        director()->end();  // quitting flushes the store
        engine::KeyValueStore::getInstance()->reset();  // the next process reads it again
        EXPECT_EQ(UIHelper::getInGameNums(), launches);
    }
}

// The same name in two folders: the earlier search path wins, and the resource
// root comes after all twenty.
TEST_F(AppTest, TheLaunchRemovesTheTemporaryFileOfASaveCutOffBeforeAnyFileIsRead) {
    const std::string writable = engine::FileSystem::getInstance()->getWritablePath();
    const std::string left = writable + engine::KeyValueStore::kFileName + ".tmp.Ab12Cd";
    std::ofstream(left) << "{\"half";
    const time_t then = time(nullptr) - engine::FileSystem::kTempFileAgeSeconds - 1;
    const timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, left.c_str(), times, 0), 0);
    ASSERT_TRUE(launch(GameApplication::kDesktopViewSize));
    EXPECT_FALSE(std::filesystem::exists(left));
}

// The same name in two folders: the earlier search path wins, and the resource
// root comes after all twenty.
TEST_F(AppTest, TheSearchPathsFindFilesInTheirOrder) {
    std::vector<std::string> paths = GameApplication::searchPaths();
    // Must hold before the checks by index below, which would otherwise read past the end of a
    // shorter list.
    ASSERT_EQ(paths.size(), 20u);
    EXPECT_EQ(paths.front(), "csv");
    EXPECT_EQ(paths[6], "layouts");
    EXPECT_EQ(paths[13], "layouts/Default");
    EXPECT_EQ(paths.back(), "Editor");

    std::string root = tempDir() + "resources/";
    auto put = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(root + path).parent_path());
        std::ofstream(root + path) << text;
    };
    // Each name is placed to show one rule: twice.txt and later.txt lie in two search folders,
    // only.txt in one, and top.txt both in the last search folder and in the root itself.
    put("csv/twice.txt", "csv");
    put("json/twice.txt", "json");
    put("json/later.txt", "json");
    put("Game/later.txt", "Game");
    put("Game/only.txt", "Game");
    put("layouts/Resource/stroy/story.txt", "story");
    put("top.txt", "root");
    put("Editor/top.txt", "Editor");
    ASSERT_TRUE(launch());
    engine::FileSystem* files = engine::FileSystem::getInstance();
    std::vector<std::string> expected;
    std::string assets = files->getResourceRoot();
    // The file system gives its paths back in full, each with a closing slash and the root added
    // last, so 20 names become 21 entries.
    for (const std::string& path : paths) expected.push_back(assets + path + "/");
    expected.push_back(assets);
    EXPECT_EQ(files->getSearchPaths(), expected);

    // The same paths under a resource root of test files.
    files->setResourceRoot(root);
    // Set after the new root, so that the relative names are resolved under the test files and not
    // under the built assets.
    files->setSearchPaths(GameApplication::searchPaths());
    struct Case {
        const char* name;
        const char* found;
    };
    // later.txt gives "json" because that folder comes before Game, and top.txt gives "Editor"
    // because even the last search path beats the root. A name with a folder in it,
    // json/twice.txt, is found from the root and so gets past the csv file of the same name.
    const Case cases[] = {{"twice.txt", "csv"},  {"later.txt", "json"},  {"only.txt", "Game"},
                          {"story.txt", "story"}, {"top.txt", "Editor"}, {"json/twice.txt", "json"}};
    for (const Case& c : cases) EXPECT_EQ(files->getStringFromFile(c.name), c.found) << c.name;
}

}  // namespace
