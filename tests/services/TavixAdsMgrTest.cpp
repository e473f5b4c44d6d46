// The cross-promotion manager against a real HTTP server on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/events/NotificationCenter.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "services/TavixAdsMgr.h"
#include "services/UmengConfigMgr.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PlatformFixture.h"

namespace {

namespace java = platform::java;
using AppInfo = TavixAdsMgr::AppInfo;
using testing_support::stepUntil;

// The manager and the switches are singletons that outlive a test, so both are reset before and
// after each one. Requests go over a real socket to a server that hands out the files in a
// temporary folder. Answers come in later, so a test must call settle() before it looks for the
// pictures.
class Promotion : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Tests that set no language of their own rely on English: it selects the name from nE,
        // the icon from icoC and the store link from gL.
        engine::Device::setLanguage(engine::Language::English);
        manager()->reset();
        UmengConfigMgr::getInstance()->reset();
        // Ads are switched on for the test channel. Without this haveTavixAds() would refuse
        // before it looked at any app, as NoAdsMeansNothingToPromote shows.
        umeng::MobClickCpp::setConfigParams({{"CFG_XIAOMI", R"({"ad_enable":"1"})"}});
        served = tempDir() + "served/";
        // The folder is made before the server that hands out its files. The path ends in a slash
        // because file names are appended to it directly.
        engine::FileSystem::createDirectory(served);
        writable = engine::FileSystem::getInstance()->getWritablePath();
        server = std::make_unique<testing_support::LoopbackHttpServer>(served);
        ASSERT_TRUE(server->running());
    }
    void TearDown() override {
        // Requests still under way are dropped first, while the server they talk to and the
        // manager that receives their answers are still in place.
        engine::HttpClient::getInstance()->cancelAll();
        server.reset();
        manager()->reset();
        UmengConfigMgr::getInstance()->reset();
        engine::Device::clearLanguage();
        PlatformTest::TearDown();
    }
    static TavixAdsMgr* manager() { return TavixAdsMgr::getInstance(); }

    // A picture the server hands out.
    void servePicture(const std::string& name, int width = 4, int height = 3) {
        engine::Image image;
        // Four bytes a pixel, so the default 4 x 3 picture takes 48 bytes. Filling them all with
        // 0x80 also makes the picture half transparent, which the alpha check on the stored icon
        // depends on.
        image.initWithRawData(width, height, std::vector<uint8_t>(size_t(width * height * 4), 0x80));
        ASSERT_TRUE(image.saveToFile(served + name));
    }
    // A promotion entry whose pictures are <id>_icon.png and <id>_brand.png on the server
    // (served only when servePicture made them).
    Json::Value entry(const std::string& id, const std::string& pkg) {
        Json::Value e;
        e["id"] = id;
        e["pkg"] = pkg;
        e["nC"] = id + " 中文";
        e["nE"] = id + " English";
        // The endings run crosswise: icoC and imgC are used on an English device, icoE and imgE on
        // a Chinese one. That is why the plain file names, which servePicture usually makes, sit
        // under the C keys.
        e["icoC"] = server->url(id + "_icon.png");
        e["icoE"] = server->url(id + "_icon_cn.png");
        e["imgC"] = server->url(id + "_brand.png");
        e["imgE"] = server->url(id + "_brand_cn.png");
        e["gL"] = "https://play.example/" + id;
        e["cL"] = "https://cn.example/" + id + ".apk";
        e["msgE"].append("Play " + id);
        return e;
    }
    // Loads A, B, C and waits until their picture requests are answered.
    void loadThree() {
        // Unless a test has served pictures beforehand, these first requests end in 404 and leave
        // no file. The test then decides with cacheIcon() which apps count as cached.
        for (const char* id : {"A", "B", "C"}) manager()->loadJsonConfig(entry(id, std::string("com.maker.") + id), false);
        settle();
    }
    void settle() {
        // An ASSERT in a helper leaves just the helper. On a timeout the test is marked as failed,
        // but the caller carries on with its next line.
        ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }));
    }
    // Puts an app's icon in the cache as if it had arrived earlier.
    void cacheIcon(const std::string& pkg) { engine::FileSystem::writeStringToFile("png", writable + pkg + "_icon.png"); }
    // The set is captured by value because the answer is used long after this call has returned.
    // Calling it again replaces the former set, so a test can change what is installed halfway
    // through.
    void installed(std::set<std::string> packages) {
        java->answerWith(java::package::installed, [packages](const platform::JavaArgs& args) {
            return std::optional<platform::JavaValue>(packages.count(std::get<std::string>(args[0])) > 0);
        });
    }
    std::string current() { return manager()->m_curAppInfo.id; }

    std::unique_ptr<testing_support::LoopbackHttpServer> server;
    std::string served, writable;
};

// The package name becomes the start of a file name in the writable folder, so a name with "../"
// in it would put the picture somewhere else. The bad names cover climbing paths, a slash in the
// middle, a space and a name without a dot.
TEST_F(Promotion, EntriesWithoutAPackageNameAreDropped) {
    Json::Value noPackage = entry("A", "");
    noPackage.removeMember("pkg");
    manager()->loadJsonConfig(noPackage, false);
    for (const char* bad : {"../x", "../../etc/evil", "x", "com.a/../../b", "com.maker.a b"})
        manager()->loadJsonConfig(entry("B", bad), false);
    manager()->loadJsonConfig(Json::Value("not an object"), false);
    EXPECT_TRUE(manager()->m_allAppInfos.empty());
    // Nothing is pending, so the entries were turned away before a picture was asked for, not
    // after it had arrived.
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(logged("not a package name"));
    EXPECT_FALSE(std::filesystem::exists(tempDir() + "x_icon.png"));
}

// The brand picture is 6 x 5 and the icon 4 x 3, so a width of 6 proves that the two downloads
// were not stored under each other's names.
TEST_F(Promotion, PicturesArriveAsPngsWithoutAlphaInTheWritableFolder) {
    servePicture("A_icon.png");
    servePicture("A_brand.png", 6, 5);
    manager()->loadJsonConfig(entry("A", "com.maker.a"), true);
    settle();
    engine::Image icon, brand;
    ASSERT_TRUE(icon.initWithImageFile(writable + "com.maker.a_icon.png"));
    ASSERT_TRUE(brand.initWithImageFile(writable + "com.maker.a_brand.png"));
    EXPECT_EQ(brand.getWidth(), 6);
    // The served pixels have an alpha of 0x80, that is 128. Reading 255 here shows that the alpha
    // channel was dropped on the way to the file.
    EXPECT_EQ(icon.getPixel(1, 1).a, 255);
    // Passing true asks for the brand picture's path instead of the icon's.
    EXPECT_EQ(manager()->getIconFile(manager()->m_allAppInfos[0], true), writable + "com.maker.a_brand.png");
    EXPECT_TRUE(manager()->m_allAppInfos[0].flag);
}

TEST_F(Promotion, FailedAndOversizedPicturesLeaveNoFile) {
    // One pixel over the limit on one side is enough to be refused: 2049 x 2 is a tiny picture, so
    // the rule is about each side and not about the area.
    servePicture("A_icon.png", TavixAdsMgr::kMaxPictureSide + 1, 2);
    engine::FileSystem::writeStringToFile("not a picture", served + "A_brand.png");
    // A megabyte that claims 16000 x 16000 pixels: gigabytes, were it decoded.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80", 24);
    // The length 24 is given above because the header contains zero bytes, which would otherwise
    // end the string early. The bytes 0x3e80 are 16000, once for the width and once for the
    // height. The zeros added here are no picture data, so the refusal has to come from the header
    // alone.
    huge.resize(1 << 20, '\0');
    engine::FileSystem::writeStringToFile(huge, served + "C_icon.png");
    manager()->loadJsonConfig(entry("A", "com.maker.a"), false);
    manager()->loadJsonConfig(entry("B", "com.maker.b"), false);  // nothing served: 404
    manager()->loadJsonConfig(entry("C", "com.maker.c"), false);
    settle();
    EXPECT_TRUE(logged("16000x16000 pixels is refused"));
    for (const char* file :
         {"com.maker.a_icon.png", "com.maker.a_brand.png", "com.maker.b_icon.png", "com.maker.c_icon.png"})
        EXPECT_FALSE(engine::FileSystem::getInstance()->isFileExist(writable + file)) << file;
    EXPECT_TRUE(logged("2049x2 pixels is refused (sides up to 2048)"));
    EXPECT_TRUE(logged("error buffer: HTTP status 404"));
}

// haveTavixAds() does more than answer: each successful call also moves on to the next app. Four
// calls over three apps therefore give A, B, C and then A again.
TEST_F(Promotion, CachedAppsComeInTurn) {
    loadThree();
    for (const char* pkg : {"com.maker.A", "com.maker.B", "com.maker.C"}) cacheIcon(pkg);
    std::string order;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(manager()->haveTavixAds());
        order += current();
    }
    EXPECT_EQ(order, "ABCA");
    EXPECT_EQ(manager()->getLastAppInfo().id, "A");
}

TEST_F(Promotion, InstalledAppsAreKeptButNeverPicked) {
    loadThree();
    for (const char* pkg : {"com.maker.A", "com.maker.B", "com.maker.C"}) cacheIcon(pkg);
    installed({"com.maker.A", "com.maker.C"});
    EXPECT_TRUE(manager()->haveTavixAds());
    EXPECT_EQ(current(), "B");
    EXPECT_TRUE(manager()->haveTavixAds());
    // After B the search passes C and A, both installed, and comes round to B again. A single
    // remaining app may follow itself.
    EXPECT_EQ(current(), "B");
    installed({"com.maker.A", "com.maker.B", "com.maker.C"});
    EXPECT_FALSE(manager()->haveTavixAds());
    EXPECT_FALSE(manager()->loadNextIconFile());
    // Being installed affects the choice, not the list: all three records are still there for when
    // an app is removed from the device.
    EXPECT_EQ(manager()->m_allAppInfos.size(), 3u);
}

TEST_F(Promotion, TheAppWhosePictureArrivedLastIsPickedNext) {
    loadThree();
    for (const char* pkg : {"com.maker.A", "com.maker.B", "com.maker.C"}) cacheIcon(pkg);
    ASSERT_TRUE(manager()->haveTavixAds());
    ASSERT_EQ(current(), "A");
    // The brand is served after loadThree(), whose own request for it has already failed, so the
    // explicit request below is the one that brings it.
    servePicture("C_brand.png");
    manager()->doHttpRequest(manager()->m_allAppInfos[2], &TavixAdsMgr::onHttpRequestImageCompletedByBrand, true);
    settle();
    ASSERT_TRUE(engine::FileSystem::getInstance()->isFileExist(writable + "com.maker.C_brand.png"));
    ASSERT_TRUE(manager()->haveTavixAds());
    // By turn B would follow A. The arrival of C's picture moves C to the front.
    EXPECT_EQ(current(), "C");
    ASSERT_TRUE(manager()->haveTavixAds());
    // The turn goes on from C and wraps to A, so the jump costs B its place in this round.
    EXPECT_EQ(current(), "A");
}

TEST_F(Promotion, AnAppWithoutItsIconIsSkippedAndItsIconAskedFor) {
    loadThree();
    cacheIcon("com.maker.B");
    // Served before the search, so that the request which the search itself starts can succeed.
    servePicture("A_icon.png");
    EXPECT_TRUE(manager()->haveTavixAds());
    EXPECT_EQ(current(), "B");
    // One request, for A. The search stopped at B, which has its icon, and never reached C.
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 1u);
    settle();
    EXPECT_TRUE(engine::FileSystem::getInstance()->isFileExist(writable + "com.maker.A_icon.png"));
}

TEST_F(Promotion, WithNoIconCachedEveryIconIsAskedForOnceInOneRound) {
    loadThree();
    for (const char* id : {"A", "B", "C"}) servePicture(std::string(id) + "_icon.png");
    // The answer is no although the pictures are on the server, because the search does not wait
    // for downloads. It starts them, and a later call finds the files.
    EXPECT_FALSE(manager()->haveTavixAds());
    EXPECT_EQ(engine::HttpClient::getInstance()->getPendingCount(), 3u);
    settle();
    for (const char* pkg : {"com.maker.A", "com.maker.B", "com.maker.C"})
        EXPECT_TRUE(engine::FileSystem::getInstance()->isFileExist(writable + pkg + "_icon.png")) << pkg;
    EXPECT_TRUE(manager()->haveTavixAds());
}

TEST_F(Promotion, TheIconSearchEndsAfterOneRoundEvenWhenTheAnswersChange) {
    loadThree();
    // A counts as installed only the first time it is asked about, B from the
    // second time on: the search starts at B and then keeps jumping over it.
    std::map<std::string, int> asked;
    java->answerWith(java::package::installed, [&asked](const platform::JavaArgs& args) {
        std::string pkg = std::get<std::string>(args[0]);
        int n = ++asked[pkg];
        return std::optional<platform::JavaValue>((pkg == "com.maker.A" && n == 1) || (pkg == "com.maker.B" && n > 1));
    });
    EXPECT_FALSE(manager()->haveTavixAds());
    // B is jumped over from its second question on, so a search that ended only on coming back to
    // its starting app would never end. The bound has to be the length of the list, which gives
    // three requests at most.
    EXPECT_LE(engine::HttpClient::getInstance()->getPendingCount(), 3u);
}

TEST_F(Promotion, AnEmptyListGivesTheEmptyRecord) {
    EXPECT_FALSE(manager()->haveTavixAds());
    EXPECT_FALSE(manager()->haveLocalIconFile());
    EXPECT_FALSE(manager()->loadNextIconFile());
    EXPECT_TRUE(manager()->getShowAppInfo().isNull);
    EXPECT_TRUE(manager()->getLastAppInfo().isNull);
    EXPECT_FALSE(manager()->isCanGift());
    // Stepping on in an empty list has no app to land on. It must leave the empty record in place
    // and not index into the list.
    manager()->addCurVedioIndex();
    EXPECT_TRUE(manager()->getShowAppInfo().isNull);
}

TEST_F(Promotion, NoAdsMeansNothingToPromote) {
    loadThree();
    for (const char* pkg : {"com.maker.A", "com.maker.B", "com.maker.C"}) cacheIcon(pkg);
    // Settings once read are kept, so the reset is needed for the empty answer below to be looked
    // at.
    UmengConfigMgr::getInstance()->reset();
    umeng::MobClickCpp::setConfigParams({});
    EXPECT_FALSE(manager()->haveTavixAds());
    engine::Node* parent = engine::Node::create();
    // An entrance maker is registered on purpose: the parent then stays empty because ads are off
    // and not because there is nothing to build.
    manager()->setEntranceMaker([](engine::Vec2) { return engine::Node::create(); });
    manager()->showTavixGameList(parent, {10, 20});
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// The first half needs the fixture's reset to have dropped any maker set by another test, since
// the manager is shared. No icon is cached here, so the entrance does not wait for one.
TEST_F(Promotion, TheEntranceJoinsItsParent) {
    loadThree();
    engine::Node* parent = engine::Node::create();
    manager()->showTavixGameList(parent, {10, 20});  // no entrance screen registered
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    manager()->setEntranceMaker([](engine::Vec2 at) {
        engine::Node* node = engine::Node::create();
        node->setPosition(at);
        return node;
    });
    manager()->showTavixGameList(parent, {10, 20});
    ASSERT_NE(parent->getChildByTag(TavixAdsMgr::kEntranceTag), nullptr);
    EXPECT_EQ(parent->getChildByTag(TavixAdsMgr::kEntranceTag)->getLocalZOrder(), 100);
}

TEST_F(Promotion, TheDeviceLanguageChoosesNamesLinksAndMessages) {
    Json::Value e = entry("A", "com.maker.a");
    e["msgC"].append("玩A");
    engine::Device::setLanguage(engine::Language::Chinese);
    manager()->loadJsonConfig(e, false);
    AppInfo chinese = manager()->m_allAppInfos[0];
    EXPECT_EQ(chinese.name, "A 中文");
    EXPECT_EQ(manager()->getResUrl(chinese), server->url("A_icon_cn.png"));  // "icoE"
    EXPECT_EQ(manager()->getResUrlbyBrand(chinese), server->url("A_brand_cn.png"));
    EXPECT_EQ(manager()->getDownloadUrl(chinese), "https://cn.example/A.apk");
    EXPECT_EQ(manager()->getAdsMsg(chinese), "玩A");
    engine::Device::setLanguage(engine::Language::English);
    // Loading the same entry again adds a second record even though the package is the same: index
    // 0 holds the Chinese name and index 1 the English one.
    manager()->loadJsonConfig(e, false);
    AppInfo english = manager()->m_allAppInfos[1];
    EXPECT_EQ(english.name, "A English");
    EXPECT_EQ(manager()->getResUrl(english), server->url("A_icon.png"));  // "icoC"
    EXPECT_EQ(manager()->getDownloadUrl(english), "https://play.example/A");
    EXPECT_EQ(manager()->getAdsMsg(english), "Play A");
    english.msgE.clear();
    // An English message that is missing gives an empty text. It does not fall back to the Chinese
    // one, which this record does have.
    EXPECT_EQ(manager()->getAdsMsg(english), "");
}

TEST_F(Promotion, OnlyAppsWithUsableLinksJoinTheIconSearch) {
    // The smallest record that passes on an English device. Each case below spoils one field of a
    // copy, so a refusal can be traced to that field.
    AppInfo app;
    app.isNull = false;
    app.pkg = "com.maker.a";
    app.icoC = "https://a.example/i.png";
    app.gL = "market://details?id=com.maker.a";
    EXPECT_TRUE(manager()->isAppInfoHaveUrl(app));
    for (const char* icon : {"a.example/i.png", "javascript:https://", "ftp://a.example/i.png"}) {
        AppInfo bad = app;
        bad.icoC = icon;
        EXPECT_FALSE(manager()->isAppInfoHaveUrl(bad)) << icon;
    }
    AppInfo noStore = app;
    noStore.gL = "intent://x";
    EXPECT_FALSE(manager()->isAppInfoHaveUrl(noStore));
    AppInfo noPackage = app;
    noPackage.pkg.clear();
    EXPECT_FALSE(manager()->isAppInfoHaveUrl(noPackage));
}

TEST_F(Promotion, DownloadsAreRecordedOncePerPackageAndAnnounced) {
    int announced = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](engine::Ref*) { ++announced; }, "NOTIFICATION_UPDATE_DOWNLOADINFO");
    manager()->setDownloadInfo(10, 1, "com.maker.a");
    manager()->setDownloadInfo(80, 2, "com.maker.a");
    manager()->setDownloadInfo(5, 1, "com.maker.b");
    // The observer holds a reference to a local variable, so it must go before the test returns.
    // It is removed ahead of the ASSERT below because a failing ASSERT returns at once.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    ASSERT_EQ(manager()->m_downloadInfos.size(), 2u);
    EXPECT_EQ(manager()->m_downloadInfos[0]->percent, 80);
    EXPECT_EQ(manager()->m_downloadInfos[0]->state, 2);
    // Three calls, two records, three announcements: an update of a known package is announced
    // just like a new one.
    EXPECT_EQ(announced, 3);
}

TEST_F(Promotion, DownloadsAndStoreLinksGoToJavaOnlyWhenSafe) {
    loadThree();
    for (const char* pkg : {"com.maker.A", "com.maker.B", "com.maker.C"}) cacheIcon(pkg);
    ASSERT_TRUE(manager()->haveTavixAds());
    // The search has already put questions to Java. Clearing them lets the checks below count from
    // the download alone.
    java->clearCalls();
    manager()->downloadGame(AppInfo());  // the current app
    manager()->doDownload();
    ASSERT_EQ(java->callsTo("downloadTavixGameApk").size(), 1u);
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("downloadTavixGameApk")[0].args[1]), "\"com.maker.A\"");
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("openUrl").at(0).args[0]), "\"https://play.example/A\"");
    java->clearCalls();
    // No APK over plain http: the store link opens instead.
    manager()->m_curAppInfo.cL = "http://plain.example/A.apk";
    EXPECT_FALSE(manager()->downloadGame(AppInfo()));
    EXPECT_TRUE(java->callsTo("downloadTavixGameApk").empty());
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("openUrl").at(0).args[0]), "\"https://play.example/A\"");
    java->clearCalls();
    // The APK link is still the plain http one from above, so now neither link is usable and
    // nothing at all may reach Java.
    manager()->m_curAppInfo.gL = "javascript:alert(1)";
    manager()->downloadGame(AppInfo());
    manager()->doDownload();
    EXPECT_TRUE(java->calls().empty());
}

TEST_F(Promotion, TheInstallGiftKeyCannotOverwriteTheGamesSettings) {
    Json::Value e = entry("A", "com.maker.a");
    // The name comes from the downloaded entry and is part of the key under which the gift is
    // remembered. Here it equals the key of a setting the game keeps itself.
    e["nE"] = "music_volume";
    manager()->loadJsonConfig(e, false);
    auto* store = engine::KeyValueStore::getInstance();
    store->setFloatForKey("music_volume", 1.0f);
    installed({"com.maker.a"});
    EXPECT_TRUE(manager()->isCanGift());
    manager()->setHaveGift();
    EXPECT_FALSE(manager()->isCanGift());
    EXPECT_TRUE(store->getBoolForKey("TAVIX_GIFT_music_volume"));
    // The gift is stored as "TAVIX_GIFT_" plus the name. Without that prefix, setHaveGift() would
    // have written over the volume.
    EXPECT_FLOAT_EQ(store->getFloatForKey("music_volume"), 1.0f);
}

}  // namespace
