// The desktop program: the game in an SDL window, or headless for a number of
// frames with screenshots, optionally replaying a script of touches and keys.
#include <cstdio>
#include <string>
#include <vector>

#include "app/BuildSettings.h"
#include "app/SampleScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/View.h"
#include "engine/platform/WindowView.h"

namespace {

void printUsage(std::FILE* to) {
    std::fprintf(to, "usage: flippath [options]\n\n%s  --help                 show this text\n",
                 engine::desktopOptionsUsage().c_str());
}

// Runs the drawing sample until the game's own application takes its place.
class SampleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        if (!director->getView()) {
            director->setView(engine::WindowView::createWithRect(
                "Flippath", {0, 0, engine::DesktopRunner::kViewSize.width, engine::DesktopRunner::kViewSize.height},
                1.0f));
            if (!director->getView()) return false;
        }
        director->setAnimationInterval(1.0 / 60);
        director->getView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
        director->runWithScene(SampleScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::DesktopOptions options;
    std::vector<std::string> rest;
    std::string error;
    if (!engine::parseDesktopOptions(argc, argv, options, rest, error)) {
        std::fprintf(stderr, "flippath: %s\n\n", error.c_str());
        printUsage(stderr);
        return 2;
    }
    for (const std::string& arg : rest) {
        if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return 0;
        }
        std::fprintf(stderr, "flippath: unknown option %s\n\n", arg.c_str());
        printUsage(stderr);
        return 2;
    }
    engine::FileSystem::getInstance()->setResourceRoot(GAME_DEFAULT_ASSET_ROOT);
    SampleApplication app;
    engine::DesktopRunner runner(options);
    return runner.run([&app] { return app.launch(); });
}
