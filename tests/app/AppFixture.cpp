#include "tests/app/AppFixture.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/View.h"
#include "menus/menu/StartScene.h"
#include "services/AVOSConfigMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/TipsDateMgr.h"
#include "ui/UIHelper.h"

namespace app_test {

void AppTest::SetUp() {
    PlatformTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Debug);
    engine::setLogQuiet(true);
    engine::FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
    UmengConfigMgr::getInstance()->reset();
    AVOSConfigMgr::getInstance()->reset();
    TipsDateMgr::getInstance()->refreshRoot();
    UIHelper::m_inFollowTime = 0;
    // The lambda reads the member on every call, so a test moves time by assigning `now`. It holds
    // this fixture, which is why TearDown takes it out.
    UIHelper::setClock([this] { return now; });
}

void AppTest::TearDown() {
    UIHelper::setClock(nullptr);
    UIHelper::m_inFollowTime = 0;
    StartScene::_gameModle = 1;
    engine::Device::clearLanguage();
    engine::FileSystem::getInstance()->setSearchPaths({});
    engine::setLogQuiet(false);
    PlatformTest::TearDown();
}

bool AppTest::launch(engine::Size screen) {
    director()->reset();
    director()->setView(engine::View::create(screen));
    bool launched = app.launch();
    step();
    return launched;
}

std::vector<std::string> AppTest::linesWith(const std::string& part) const {
    std::vector<std::string> lines;
    for (const std::string& line : logLines)
        if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace app_test
