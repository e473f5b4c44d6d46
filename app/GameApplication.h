#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

// The game's application object: sets up the screen, the search paths and the
// managers at launch, and handles the app leaving and re-entering the
// foreground with the follow and app-install gifts.
class GameApplication : public engine::Application {
public:
    // The folder of the editor layouts and their resources.
    static constexpr const char* kLayoutFolder = "layouts";
    // The desktop window in points, at frame zoom 1.
    static constexpr engine::Size kDesktopViewSize{337.2f, 730.8f};
    // How long a follow may wait before the app leaves, and how long the player
    // must stay away for the gift (less on devices not in Chinese).
    static constexpr int64_t kFollowWindow = 10;
    static constexpr int64_t kFollowAwayChinese = 10;
    static constexpr int64_t kFollowAwayOther = 7;
    static constexpr int kFollowGiftTips = 3;
    static constexpr int kDownAppGiftTips = 6;

    using SceneMaker = std::function<engine::Scene*()>;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Hands the platform a random notice text for while the app is away.
    void doNotice();
    void doFollowGift();
    void doDownAppGift();

    // 640 x 1380 for screens more than twice as tall as wide, else 640 x 1136.
    static engine::Size designSizeFor(engine::Size visible);
    // The resource search paths, earlier entries first.
    static std::vector<std::string> searchPaths();

    // What the launch runs first instead of the splash scene.
    void setFirstScene(SceneMaker maker) { _firstScene = std::move(maker); }

private:
    SceneMaker _firstScene;
};
