// The desktop program: the game in an SDL window, or headless for a number of
// frames with screenshots, optionally replaying a script of touches and keys.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameOptions.h"
#include "app/SampleScene.h"
#include "engine/actions/ActionInstant.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutViewer.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/Device.h"
#include "game/level/GameScene.h"
#include "game/tutorial/HelpScene.h"
#include "game/tutorial/HelpScene2.h"
#include "menus/menu/HeadphoneScene.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "platform/DesktopJava.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "platform/TPlatform.h"
#include "storage/TextMgr.h"
#include "tools/EncryptTool.h"
#include "tools/TGameScene.h"
#include "tools/previews/DevGifts.h"
#include "tools/previews/DevPopupScene.h"
#include "tools/previews/LevelAutoplay.h"
#include "tools/previews/PromotionPreview.h"

namespace {

// The stream is a parameter because the text goes to stdout when help is asked for and to stderr
// after a bad option.
void printUsage(std::FILE* to) {
    std::fprintf(to, "usage: flippath [options]\n\n%s%s  --help                 show this text\n",
                 engine::desktopOptionsUsage().c_str(), gameOptionsUsage().c_str());
}

// Returns 2 so that main can return the result directly, which keeps a bad command line apart from
// the 1 of a layout that could not be drawn.
int usageError(const std::string& message) {
    std::fprintf(stderr, "flippath: %s\n\n", message.c_str());
    printUsage(stderr);
    return 2;
}

// The layout viewer: one layout, with the game's search paths and texts, into a PNG.
int viewLayout(const GameOptions& game) {
    // Search paths and texts are set here because main returns from the viewer before it
    // constructs a GameApplication.
    engine::FileSystem::getInstance()->setSearchPaths(GameApplication::searchPaths());
    engine::LayoutLoader::getInstance()->setTextProvider(&TextMgr::VALUE);
    engine::LayoutViewRequest request;
    request.layout = game.viewLayout;
    request.frame = game.viewFrame;
    request.animation = game.viewAnimation;
    request.outputPath = game.viewOutput;
    request.screen = {float(game.viewWidth), float(game.viewHeight)};
    if (!engine::renderLayoutToPng(request)) {
        std::fprintf(stderr, "flippath: could not draw the layout %s\n", game.viewLayout.c_str());
        return 1;
    }
    // The output path goes to stdout only after a successful draw; a failure writes to stderr and
    // leaves stdout empty.
    std::printf("%s\n", game.viewOutput.c_str());
    return 0;
}

// The first scene with the leaderboard screens opened over it once it runs.
std::function<engine::Scene*()> withLeaderboard(std::function<engine::Scene*()> first) {
    // Captured by value: the parameter is gone once this function returns, while the returned
    // callable runs later.
    return [first] {
        engine::Scene* scene = first();
        // A null scene gets no action and is passed on as null.
        if (scene) scene->runAction(engine::CallFunc::create([] { TPlatform::showLeaderboard(); }));
        return scene;
    };
}

}  // namespace

int main(int argc, char** argv) {
    engine::DesktopOptions options;
    std::vector<std::string> rest;
    std::string error;
    if (!engine::parseDesktopOptions(argc, argv, options, rest, error)) return usageError(error);
    GameOptions game;
    if (!parseGameOptions(rest, game, error)) return usageError(error);
    if (game.help) {
        printUsage(stdout);
        return 0;
    }

    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(game.resourceRoot.empty() ? GAME_DEFAULT_ASSET_ROOT : game.resourceRoot);
    if (!game.writablePath.empty()) {
        if (!engine::FileSystem::isDirectoryExist(game.writablePath) &&
            !engine::FileSystem::createDirectory(game.writablePath))
            return usageError("--writable: cannot make the folder \"" + game.writablePath + "\"");
        files->setWritablePath(game.writablePath);
    }
    if (game.language) engine::Device::setLanguage(*game.language);
    if (!checkLevelExists(game, error)) return usageError(error);

    if (!game.viewLayout.empty()) return viewLayout(game);

    if (!game.onlineValues.empty()) {
        std::map<std::string, std::string> values;
        if (!readOnlineValues(game.onlineValues, values, error)) return usageError(error);
        umeng::MobClickCpp::setConfigParams(std::move(values));
    }

    std::function<engine::Scene*()> first;
    if (game.sample) first = [] { return SampleScene::create(); };
    else if (!game.promotionList.empty())
        first = [&game] { return PromotionPreview::create(game.promotionList); };
    else if (game.devScene == GameOptions::DevScene::PlatformTest) first = [] { return TGameScene::createScene(); };
    else if (game.devScene == GameOptions::DevScene::EncryptTool) first = [] { return EncryptTool::createScene(); };
    else if (!game.popup.empty()) first = [&game] { return DevPopupScene::create(game.popup); };
    else if (game.tutorial != 0) {
        first = [&game] {
            // The mode the tutorial teaches, as the menu would have it.
            StartScene::_gameModle = game.tutorial;
            return game.tutorial == 2 ? HelpScene2::createScene() : HelpScene::createScene();
        };
    }
    else if (game.openLevel) {
        first = [&game] {
            GameScene* scene = GameScene::createLevel(game.mode, game.chapter, game.level);
            if (scene && game.autoplay) {
                if (LevelAutoplay* autoplay = LevelAutoplay::create(scene->getBoard())) scene->addChild(autoplay);
            }
            return scene;
        };
    }
    else if (game.gifts == "select") first = [] { return select_scenes::createLastPlayed(); };
    else first = [] { return HeadphoneScene::createScene(); };
    if (game.leaderboard) first = withLeaderboard(first);
    if (!game.gifts.empty()) first = dev_gifts::withGifts(game.gifts, first);
    // As the app does, asked to quit the Java part ends the engine; here that closes the window.
    auto standIn = std::make_shared<platform::DesktopJava>(false);
    standIn->answerWith(platform::java::app::exitGame, [](const platform::JavaArgs&) {
        engine::Director::getInstance()->requestEnd();
        return std::optional<platform::JavaValue>(std::monostate{});
    });
    platform::JavaBridge::setBackend(standIn);
    GameApplication app;
    app.setFirstScene(first);

    engine::DesktopRunner runner(options);
    return runner.run([&app] { return app.launch(); });
}
