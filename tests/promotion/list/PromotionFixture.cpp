#include "tests/promotion/list/PromotionFixture.h"

#include "app/GameApplication.h"
#include "engine/core/Boxed.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "platform/EngineThread.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "promotion/list/TavixAdsUI.h"
#include "promotion/list/TavixGameEntrance.h"
#include "services/UmengConfigMgr.h"
#include "tests/support/Touches.h"

namespace testing_support {

namespace java = platform::java;

void PromotionTest::SetUp() {
    PlatformTest::SetUp();
    platform::markEngineThread();
    auto* files = engine::FileSystem::getInstance();
    files->setResourceRoot(GAME_TEST_ASSET_ROOT);
    files->setSearchPaths(GameApplication::searchPaths());
    engine::Device::setLanguage(engine::Language::English);
    manager()->reset();
    TavixGameEntrance::registerWithManager();
    UmengConfigMgr::getInstance()->reset();
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable":"1"})"}});
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](engine::Ref* object) {
            if (auto* open = dynamic_cast<engine::Boxed<bool>*>(object)) _notices.push_back(open->value());
        },
        TavixAdsUI::kOpenNotification);
}

void PromotionTest::TearDown() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::HttpClient::getInstance()->cancelAll();
    manager()->reset();
    UmengConfigMgr::getInstance()->reset();
    engine::Device::clearLanguage();
    engine::FileSystem::getInstance()->setSearchPaths({});
    PlatformTest::TearDown();
}

TavixAdsMgr::AppInfo PromotionTest::addApp(const std::string& id) {
    TavixAdsMgr::AppInfo app;
    app.isNull = false;
    app.id = id;
    app.name = id + " Game";
    app.pkg = "com.maker." + id;
    app.icoC = "https://pictures.example/" + id + "_icon.png";
    app.imgC = "https://pictures.example/" + id + "_brand.png";
    app.gL = "https://store.example/" + id;
    app.cL = "https://apk.example/" + id + ".apk";
    app.msgE = {"Play " + id};
    manager()->m_allAppInfos.push_back(app);
    writePicture(manager()->getIconFile(app, false), 90, 90);
    writePicture(manager()->getIconFile(app, true), 400, 260);
    return app;
}

void PromotionTest::installed(std::set<std::string> packages) {
    java->answerWith(java::package::installed, [packages](const platform::JavaArgs& args) {
        return std::optional<platform::JavaValue>(packages.count(std::get<std::string>(args[0])) > 0);
    });
}

void PromotionTest::apkPresent(std::set<std::string> packages) {
    java->answerWith(java::package::isExistApk, [packages](const platform::JavaArgs& args) {
        std::string file = std::get<std::string>(args[0]);
        return std::optional<platform::JavaValue>(packages.count(file.substr(0, file.size() - 4)) > 0);
    });
}

std::vector<std::string> PromotionTest::asked(const std::string& method) const {
    std::vector<std::string> packages;
    for (const platform::DesktopJava::Call& call : java->callsTo(method)) {
        // The package is the second argument of a download, the only one elsewhere.
        const platform::JavaArg& arg = call.args.size() > 1 ? call.args[1] : call.args.at(0);
        packages.push_back(std::get<std::string>(arg));
    }
    return packages;
}

void tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Size size = node->getContentSize();
    tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void writePicture(const std::string& path, int width, int height) {
    engine::Image image;
    image.initWithRawData(width, height, std::vector<uint8_t>(size_t(width * height * 4), 0xc0));
    ASSERT_TRUE(image.saveToFile(path));
}

}  // namespace testing_support
