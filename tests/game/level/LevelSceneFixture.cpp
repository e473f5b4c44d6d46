#include "tests/game/level/LevelSceneFixture.h"

#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/ui/Widget.h"
#include "game/level/BaseGameUI.h"
#include "game/level/FailLayer.h"
#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "platform/JavaBridge.h"
#include "platform/MobClickCpp.h"
#include "services/TavixAdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "tests/support/Touches.h"

namespace board_test {

void LevelSceneTest::SetUp() {
    BoardTest::SetUp();
    _java = std::make_shared<platform::DesktopJava>();
    platform::JavaBridge::setBackend(_java);
    umeng::MobClickCpp::setConfigParams({});
    umeng::MobClickCpp::setSink([this](const umeng::AnalyticsEvent& e) { _events.emplace_back(e.kind, e.id); });
    UmengConfigMgr::getInstance()->reset();
    TavixAdsMgr::getInstance()->reset();
}

void LevelSceneTest::TearDown() {
    umeng::MobClickCpp::setSink(nullptr);
    umeng::MobClickCpp::setConfigParams({});
    UmengConfigMgr::getInstance()->reset();
    TavixAdsMgr::getInstance()->reset();
    BoardTest::TearDown();
    platform::JavaBridge::setBackend(nullptr);
}

GameScene* LevelSceneTest::open(int mode, int chapter, int level) {
    GameScene* scene = GameScene::createLevel(mode, chapter, level);
    if (!scene) return nullptr;
    director()->replaceScene(scene);
    step();
    adopt(scene->getBoard());
    return scene;
}

GameScene* LevelSceneTest::shown() {
    auto* scene = dynamic_cast<GameScene*>(director()->getRunningScene());
    if (scene && scene->getBoard() && scene->getBoard() != logic()) adopt(scene->getBoard());
    return scene;
}

BaseGameUI* LevelSceneTest::hud() const {
    auto* scene = dynamic_cast<GameScene*>(director()->getRunningScene());
    return scene ? scene->getHud() : nullptr;
}

void LevelSceneTest::untilFrame(int frame) {
    for (int i = 0; i < 1000 && logic()->getCount() < frame; ++i) step();
}

void LevelSceneTest::tapOn(engine::Node* node) { testing_support::tap(testing_support::centreOf(node)); }

void LevelSceneTest::backKey() { testing_support::backKey(); }

void LevelSceneTest::endWith(const std::vector<int>& path) {
    drag(path);
    for (int i = 0; i < 600 && !logic()->_isResultReady; ++i) step();
    ASSERT_TRUE(logic()->_isResultReady) << "the level did not end";
}

namespace {
// The display's child of that kind, or nullptr.
template <typename Dialog>
Dialog* childOf(BaseGameUI* hud) {
    if (!hud) return nullptr;
    for (engine::Node* child : hud->getChildren()) {
        if (auto* dialog = dynamic_cast<Dialog*>(child)) return dialog;
    }
    return nullptr;
}
}  // namespace

SuccessLayer* LevelSceneTest::successDialog() const { return childOf<SuccessLayer>(hud()); }

FailLayer* LevelSceneTest::failDialog() const { return childOf<FailLayer>(hud()); }

int LevelSceneTest::framesUntilSuccess(int most) {
    for (int frames = 0; frames <= most; ++frames) {
        if (successDialog()) return frames;
        step();
    }
    return -1;
}

std::vector<std::string> LevelSceneTest::events(const std::string& kind) const {
    std::vector<std::string> named;
    for (const auto& [k, level] : _events) {
        if (k == kind) named.push_back(level);
    }
    return named;
}

void LevelSceneTest::promoteAnApp(const std::string& package) {
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable":"1"})"}});
    UmengConfigMgr::getInstance()->reset();
    TavixAdsMgr::AppInfo app;
    app.id = "promoted";
    app.name = "Promoted";
    app.pkg = package;
    app.icoC = app.icoE = "https://promo.example/icon.png";
    app.gL = app.cL = "https://promo.example/app";
    app.msgC = app.msgE = {"A game to try"};
    app.isNull = false;
    TavixAdsMgr* promotion = TavixAdsMgr::getInstance();
    promotion->m_allAppInfos.push_back(app);
    // The icon is cached already, so the manager asks no server for it.
    const std::string icon = promotion->getIconFile(app, false);
    engine::FileSystem::createDirectory(icon.substr(0, icon.rfind('/')));
    engine::Image image;
    image.initWithRawData(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0xc0));
    ASSERT_TRUE(image.saveToFile(icon));
}

}  // namespace board_test
