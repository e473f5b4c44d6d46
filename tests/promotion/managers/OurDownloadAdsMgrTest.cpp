// The older cross-promotion manager: apps from numbered online parameters,
// icons over HTTP from a loopback server.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Device.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "promotion/managers/OurDownloadAdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "tests/promotion/list/PromotionFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using testing_support::stepUntil;
using Params = std::map<std::string, std::string>;

class OlderPromotion : public testing_support::PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        older()->reset();
        served = tempDir() + "served/";
        engine::FileSystem::createDirectory(served);
        server = std::make_unique<testing_support::LoopbackHttpServer>(served);
        ASSERT_TRUE(server->running());
    }
    void TearDown() override {
        engine::HttpClient::getInstance()->cancelAll();
        server.reset();
        older()->reset();
        PromotionTest::TearDown();
    }
    static OurDownloadAdsMgr* older() { return OurDownloadAdsMgr::getInstance(); }
    static std::string key(int n) { return "UM_CFG_DOWNLOAD_TAVIX_ADS_" + std::to_string(n); }
    // The online parameters, with ads switched on.
    static void serve(Params params) {
        params[UmengConfigMgr::getUmengConfigKey()] = R"({"ad_enable":"1"})";
        umeng::MobClickCpp::setConfigParams(std::move(params));
    }
    std::string app(const std::string& id, const std::string& pkg = "") const {
        Json::Value e;
        e["app_id"] = id;
        e["app_name"] = id + " Game";
        e["app_package_name"] = pkg.empty() ? "com.maker." + id : pkg;
        e["app_res_url_en"] = server->url(id + ".png");
        e["app_android_url_en"] = "market://details?id=com.maker." + id;
        e["app_res_url_cn"] = server->url(id + "_cn.png");
        e["app_android_url_cn"] = "https://cn.store.example/" + id;
        e["app_msg_en"].append("Play " + id);
        return e.toStyledString();
    }
    void settle() {
        ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }));
    }
    std::string ids() const {
        std::string all;
        for (const OurDownloadAdsMgr::AppInfo& a : older()->m_allAppInfos) all += a.appId.empty() ? "_" : a.appId;
        return all;
    }

    std::unique_ptr<testing_support::LoopbackHttpServer> server;
    std::string served;
};

TEST_F(OlderPromotion, TheScanStopsAtTheFirstEmptyParameter) {
    struct Case {
        const char* what;
        Params params;
        const char* ids;  // "_" for an entry kept empty
    };
    Params many;
    for (int n = 1; n <= OurDownloadAdsMgr::kMaxParameters + 10; ++n) many[key(n)] = R"({"app_id":"x"})";
    const Case cases[] = {
        {"two, then a gap", {{key(1), app("A")}, {key(2), app("B")}, {key(4), app("D")}}, "AB"},
        {"\"1\" is an empty entry", {{key(1), app("A")}, {key(2), "1"}, {key(3), app("C")}}, "A_C"},
        {"not JSON, and not an object", {{key(1), "{broken"}, {key(2), "[1, 2]"}, {key(3), app("C")}}, "__C"},
        {"a package that is not one", {{key(1), app("A", "../x")}, {key(2), app("B")}}, "B"},
        {"none", {}, ""},
    };
    for (const Case& c : cases) {
        older()->reset();
        serve(c.params);
        older()->load();
        EXPECT_EQ(ids(), c.ids) << c.what;
    }
    older()->reset();
    serve(many);
    older()->load();
    EXPECT_EQ(older()->m_allAppInfos.size(), size_t(OurDownloadAdsMgr::kMaxParameters));
}

TEST_F(OlderPromotion, IconsArriveOnceAndTheAppsComeInTurn) {
    testing_support::writePicture(served + "A.png", 8, 8);
    testing_support::writePicture(served + "B.png", 8, 8);
    serve({{key(1), app("A")}, {key(2), app("B")}});
    older()->load();
    settle();
    std::string writable = engine::FileSystem::getInstance()->getWritablePath();
    EXPECT_TRUE(engine::FileSystem::getInstance()->isFileExist(writable + "com.maker.A.png"));
    // Cached icons are not asked for again.
    older()->reset();
    older()->load();
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);

    std::string order;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(older()->haveTavixAds());
        order += older()->m_curAppInfo.appId;
    }
    EXPECT_EQ(order, "ABA");
    EXPECT_EQ(older()->getAdsMsg(), "Play A");

    older()->doDownload();
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("openUrl").at(0).args[0]), "\"market://details?id=com.maker.A\"");
}

TEST_F(OlderPromotion, EachLanguageFetchesItsIconAndOpensItsStoreLink) {
    struct Case {
        engine::Language language;
        const char* servedIcon;  // the other language's icon is not there
        const char* storeLink;
    };
    const Case cases[] = {
        {engine::Language::English, "A.png", "market://details?id=com.maker.A"},
        {engine::Language::Chinese, "A_cn.png", "https://cn.store.example/A"},
    };
    const std::string icon = engine::FileSystem::getInstance()->getWritablePath() + "com.maker.A.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.servedIcon);
        older()->reset();
        java->clearCalls();
        engine::FileSystem::removeFile(icon);
        engine::FileSystem::removeFile(served + "A.png");
        engine::FileSystem::removeFile(served + "A_cn.png");
        engine::Device::setLanguage(c.language);
        testing_support::writePicture(served + c.servedIcon, 8, 8);
        serve({{key(1), app("A")}});
        older()->load();
        settle();
        EXPECT_TRUE(engine::FileSystem::getInstance()->isFileExist(icon)) << "the icon of the device's language";
        ASSERT_TRUE(older()->haveTavixAds());
        older()->doDownload();
        ASSERT_EQ(java->callsTo("openUrl").size(), 1u);
        EXPECT_EQ(platform::describeJavaArg(java->callsTo("openUrl")[0].args[0]), '"' + std::string(c.storeLink) + '"');
    }
}

TEST_F(OlderPromotion, WithNoParametersEveryCallLooksAgain) {
    serve({});
    EXPECT_FALSE(older()->haveTavixAds());
    EXPECT_TRUE(older()->m_allAppInfos.empty());
    EXPECT_EQ(older()->getAdsMsg(), "");
    EXPECT_FALSE(older()->isCanGift());
    serve({{key(1), app("A")}});
    older()->haveTavixAds();
    EXPECT_EQ(ids(), "A");
}

TEST_F(OlderPromotion, OnlyWebLinksAreFetchedAndOnlyStoreLinksOpened) {
    Json::Value e;
    e["app_id"] = "A";
    e["app_package_name"] = "com.maker.a";
    e["app_res_url_en"] = "file:///etc/passwd";
    e["app_android_url_en"] = "javascript:alert(1)";
    serve({{key(1), e.toStyledString()}});
    older()->load();
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(logged("not a web link"));
    older()->loadNextIconFile();
    older()->doDownload();
    EXPECT_TRUE(java->callsTo("openUrl").empty());
}

TEST_F(OlderPromotion, TheGiftKeyCannotOverwriteTheGamesSettings) {
    Json::Value e;
    e["app_id"] = "A";
    e["app_name"] = "music_volume";
    e["app_package_name"] = "com.maker.a";
    serve({{key(1), e.toStyledString()}});
    older()->load();
    java->answer(platform::java::app::isInstallApp, true);
    auto* store = engine::KeyValueStore::getInstance();
    store->setFloatForKey("music_volume", 1.0f);
    EXPECT_TRUE(older()->isCanGift());
    older()->setHaveGift();
    EXPECT_FALSE(older()->isCanGift());
    EXPECT_FLOAT_EQ(store->getFloatForKey("music_volume"), 1.0f);
}

}  // namespace
