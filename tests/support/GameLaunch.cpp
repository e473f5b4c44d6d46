/*
 * Launches the game on a folder that is kept between launches; relaunch ends the director and goes
 * through launch again.
 */
#include "tests/support/GameLaunch.h"

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/View.h"
#include "tests/support/FreshProcess.h"

namespace testing_support {

GameLaunch::GameLaunch(std::string writable) : _folder(std::move(writable)) {
    // File names are appended directly to this path, so it needs the closing slash.
    if (!_folder.empty() && _folder.back() != '/') _folder += '/';
    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
}

bool GameLaunch::launch(engine::Size screen) {
    _screen = screen;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // Must precede forgetProcessState, whose managers may read from the writable folder.
    engine::FileSystem::getInstance()->setWritablePath(_folder);
    forgetProcessState();
    director->setView(engine::View::create(screen));
    const bool launched = _app.launch();
    // One frame runs whether or not the launch succeeded.
    director->step();
    return launched;
}

bool GameLaunch::relaunch() {
    engine::Director::getInstance()->end();
    return launch(_screen);
}

}  // namespace testing_support
