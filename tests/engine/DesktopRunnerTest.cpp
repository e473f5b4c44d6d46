#include "engine/platform/DesktopRunner.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/View.h"
#include "tests/support/EngineFixture.h"

using engine::DesktopOptions;

namespace {

class DesktopRunnerTest : public testing_support::EngineTest {
protected:
    bool parse(std::vector<std::string> args, DesktopOptions& options, std::vector<std::string>& rest,
               std::string& error) {
        // The parser gets the words as main would, with the program's name first. The pointers are
        // gathered only after this insertion, which can move the strings they point into.
        args.insert(args.begin(), "flippath");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return engine::parseDesktopOptions(int(argv.size()), argv.data(), options, rest, error);
    }
};

TEST_F(DesktopRunnerTest, ReadsItsOptionsAndLeavesTheRest) {
    DesktopOptions options;
    std::vector<std::string> rest;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "90", "--screenshot", "30=a.png", "--screenshot", "60", "--language", "zh",
                       "--replay", "play.txt", "--zoom", "1.5", "--renderer", "software"},
                      options, rest, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.screenshots.at(30), "a.png");
    EXPECT_EQ(options.screenshots.at(60), "screenshot-60.png");
    EXPECT_EQ(options.replayFile, "play.txt");
    EXPECT_FLOAT_EQ(options.zoom, 1.5f);
    EXPECT_EQ(options.renderer, engine::WindowRenderer::Software);
    EXPECT_EQ(rest, (std::vector<std::string>{"--language", "zh"}));
}

TEST_F(DesktopRunnerTest, BadValuesAreRefusedWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless"},
        {"--headless", "many"},
        {"--headless", "99999999999999999999"},
        {"--headless", "2147483648"},
        {"--headless", " 5"},
        {"--frames", "-3"},
        {"--screenshot", "0"},
        {"--screenshot", "99999999999999999999=a.png"},
        {"--screenshot", "5="},
        {"--screenshot", "11", "--headless", "10"},  // past the last frame
        {"--zoom", "0"},
        {"--zoom", "x"},
        {"--size", "640"},
        {"--size", "640x99"},
        {"--size", "640x1136", "--zoom", "1"},
        {"--size", "640x1136"},  // a window is sized by --zoom
        {"--renderer", "opengl"},
        {"--renderer"},
    };
    for (const auto& args : cases) {
        DesktopOptions options;
        std::vector<std::string> rest;
        std::string error;
        EXPECT_FALSE(parse(args, options, rest, error)) << args[0] << " " << args.back();
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

// The screen is the view times the zoom, or the size asked for.
TEST_F(DesktopRunnerTest, HeadlessRunWritesScreenshotsAtTheirFrames) {
    struct Case {
        float zoom;
        engine::Size screen;
        int width, height;
    };
    // With no screen size the zoom decides; with a zoom of 0 the given size does.
    const Case cases[] = {{0.5f, {}, 169, 365},  // 337.2 x 0.5, rounded
                          {0, {180, 320}, 180, 320}};
    for (const Case& c : cases) {
        director()->reset();
        DesktopOptions options;
        options.headless = true;
        options.frames = 12;
        options.zoom = c.zoom;
        options.screen = c.screen;
        options.screenshots[3] = tempDir() + "three.png";
        options.screenshots[12] = tempDir() + "twelve.jpg";
        // Lies past the 12 frames of the run, so it must never be written. Setting the options
        // directly gets past the parser, which refuses such a frame.
        options.screenshots[40] = tempDir() + "never.png";
        engine::DesktopRunner runner(options);
        uint64_t framesAtLaunch = 0;
        int code = runner.run([&] {
            director()->runWithScene(engine::Scene::create());
            // The frame count is measured from the launch, so frames stepped before it do not
            // matter.
            framesAtLaunch = director()->getTotalFrames();
            return true;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(director()->getTotalFrames() - framesAtLaunch, 12u);
        engine::Image three;
        ASSERT_TRUE(three.initWithImageFile(tempDir() + "three.png"));
        EXPECT_EQ(three.getWidth(), c.width);
        EXPECT_EQ(three.getHeight(), c.height);
        EXPECT_TRUE(std::filesystem::exists(tempDir() + "twelve.jpg"));
        EXPECT_FALSE(std::filesystem::exists(tempDir() + "never.png"));
        // Removed so that the next case cannot read this one's picture.
        std::filesystem::remove(tempDir() + "three.png");
    }
    // Leave the fixture's own view in place for its tear-down.
    director()->setView(engine::View::create({640, 1136}));
}

TEST_F(DesktopRunnerTest, RequestedWorkThatFailedEndsTheRunWithAnError) {
    std::vector<std::string> logs;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    engine::setLogQuiet(true);
    struct Case {
        const char* what;
        DesktopOptions options;
        int code;
        const char* logged;
    };
    DesktopOptions unwritable;
    unwritable.screenshots[2] = tempDir() + "no/such/folder/shot.png";
    DesktopOptions folderReplay, fifoReplay, deviceReplay, largeReplay;
    folderReplay.replayFile = tempDir();
    fifoReplay.replayFile = tempDir() + "fifo";
    ASSERT_EQ(mkfifo(fifoReplay.replayFile.c_str(), 0600), 0);
    deviceReplay.replayFile = "/dev/zero";
    largeReplay.replayFile = tempDir() + "large.txt";
    std::ofstream(largeReplay.replayFile) << "#" << std::string(engine::FileSystem::kOptionFileLimit, ' ') << "\n";
    const Case cases[] = {
        {"a screenshot that cannot be written", unwritable, 1, "could not be written to"},
        {"a replay file that is a folder", folderReplay, 2, "not a regular file"},
        {"a replay file that is a FIFO", fifoReplay, 2, "not a regular file"},
        {"a replay file that is a device", deviceReplay, 2, "not a regular file"},
        {"a replay file too large", largeReplay, 2, "larger than 1048576 bytes"},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        director()->reset();
        c.options.headless = true;
        c.options.frames = 3;
        engine::DesktopRunner runner(c.options);
        EXPECT_EQ(runner.run([&] {
            director()->runWithScene(engine::Scene::create());
            return true;
        }),
                  c.code);
        EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                                [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }),
                  1);
    }
    engine::setLogQuiet(false);
    engine::setLogSink(nullptr);
    director()->setView(engine::View::create({640, 1136}));
}

TEST_F(DesktopRunnerTest, AFailedLaunchIsAnError) {
    DesktopOptions options;
    options.headless = true;
    options.frames = 1;
    engine::DesktopRunner runner(options);
    engine::setLogQuiet(true);
    EXPECT_NE(runner.run([] { return false; }), 0);
    engine::setLogQuiet(false);
    // The fixture's tear-down expects its own view again.
    director()->setView(engine::View::create({640, 1136}));
}

}  // namespace
