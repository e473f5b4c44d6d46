// The promotion screens with a real promotion list: python's http.server on
// loopback serves the sample list and its pictures, the developer preview
// fetches them as the desktop program's --promotion does, and the popup, the
// list and the entrance are drawn in both languages on both screen sizes.
// With PROMOTION_SHOTS=DIR the frames are also written there, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <json/value.h>

#include "engine/core/RefPtr.h"
#include "engine/io/FileSystem.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/View.h"
#include "engine/render/SDLRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/list/TavixAdsUI.h"
#include "promotion/list/TavixGameEntrance.h"
#include "services/UmengConfigMgr.h"
#include "tests/promotion/list/PromotionFixture.h"
#include "tests/support/LayoutFiles.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RenderFixture.h"
#include "tools/previews/PromotionPreview.h"

namespace {

using testing_support::colorDistance;
using testing_support::stepUntil;
using testing_support::tapNode;

class LoopbackPromotion : public testing_support::PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        server = std::make_unique<testing_support::LoopbackHttpServer>(std::string(GAME_TEST_ASSET_ROOT) +
                                                                       "/sample/promotion/");
        ASSERT_TRUE(server->running());
    }
    void TearDown() override {
        director()->setRenderer(nullptr);
        server.reset();
        PromotionTest::TearDown();
        renderer.reset();
    }
    // The preview on a screen of this size in this language, once its popup is up.
    TavixAdsUI* openPreview(engine::Size screen, engine::Language language) {
        manager()->reset();
        TavixGameEntrance::registerWithManager();
        UmengConfigMgr::getInstance()->reset();
        engine::Device::setLanguage(language);
        director()->setRenderer(nullptr);
        director()->setView(engine::View::create(screen));
        renderer = engine::SDLRenderer::createHeadless(int(screen.width), int(screen.height));
        director()->replaceScene(PromotionPreview::create(server->url("list.json")));
        TavixAdsUI* popup = nullptr;
        stepUntil([&] {
            popup = findPopup();
            return popup != nullptr;
        });
        return popup;
    }
    TavixAdsUI* findPopup() const {
        for (engine::Node* child : scene()->getChildren())
            if (auto* layer = dynamic_cast<TavixAdsUI*>(child)) return layer;
        return nullptr;
    }
    // Draws one frame (only these frames are drawn, which keeps the test quick).
    const engine::Image& draw(const std::string& shot) {
        director()->setRenderer(renderer.get());
        step();
        director()->setRenderer(nullptr);
        EXPECT_TRUE(renderer->readPixels(picture));
        if (const char* folder = std::getenv("PROMOTION_SHOTS")) picture.saveToFile(std::string(folder) + "/" + shot);
        return picture;
    }
    engine::Color4B pixelAt(engine::Vec2 p) const { return picture.getPixel(int(p.x), picture.getHeight() - 1 - int(p.y)); }
    // More than one colour shows over the node: a picture, not a flat square.
    bool showsAPicture(engine::Node* node) const {
        engine::Size size = node->getContentSize();
        engine::Color4B first = pixelAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        for (float x = 0.1f; x < 1; x += 0.2f)
            for (float y = 0.1f; y < 1; y += 0.2f)
                if (colorDistance(pixelAt(node->convertToWorldSpace({x * size.width, y * size.height})), first) > 60)
                    return true;
        return false;
    }
    // The icon of a list row.
    static engine::ui::ImageView* rowIcon(TavixAdsUI* layer, int row) {
        for (engine::Node* child : layer->rowProgress(row)->getParent()->getChildren())
            if (auto* icon = dynamic_cast<engine::ui::ImageView*>(child);
                icon && icon->getTextureName().find("_icon.png") != std::string::npos)
                return icon;
        return nullptr;
    }

    std::unique_ptr<testing_support::LoopbackHttpServer> server;
    std::unique_ptr<engine::SDLRenderer> renderer;
    engine::Image picture;
};

TEST_F(LoopbackPromotion, TheListFromTheServerShowsItsPicturesInEveryLanguageAndSize) {
    struct Screen {
        engine::Size size;
        engine::Language language;
        const char* name;
    };
    const Screen screens[] = {
        {{640, 1136}, engine::Language::Chinese, "zh-1136"},
        {{640, 1136}, engine::Language::English, "en-1136"},
        {{640, 1380}, engine::Language::Chinese, "zh-1380"},
        {{640, 1380}, engine::Language::English, "en-1380"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        TavixAdsUI* popup = openPreview(s.size, s.language);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->popupLayout(), nullptr) << "no brand picture came";
        step(30);
        draw(std::string("promotion-popup-") + s.name + ".png");
        // The brand picture is drawn over the shade.
        engine::Color4B shade = pixelAt({10, s.size.height / 2});
        EXPECT_GT(colorDistance(pixelAt({s.size.width / 2 - 100, s.size.height / 2 + 50}), shade), 40);

        tapNode(popup->popupButton(TavixAdsUI::kMoreTag));
        ASSERT_EQ(popup->listApps().size(), 3u);
        tapNode(popup->rowButton(2));
        manager()->setDownloadInfo(40, 1, popup->listApps()[2].pkg);
        step();
        draw(std::string("promotion-list-") + s.name + ".png");
        EXPECT_EQ(popup->rowButton(2)->getTitleText(), "40%");
        for (int row = 0; row < 3; ++row) {
            engine::ui::ImageView* icon = rowIcon(popup, row);
            ASSERT_NE(icon, nullptr) << row;
            EXPECT_EQ(icon->getVirtualRendererSize().width, 180) << "the served icon, row " << row;
            EXPECT_TRUE(showsAPicture(icon)) << "row " << row;
            if (row < 2) {
                EXPECT_EQ(popup->rowButton(row)->getTitleText(), "下载");
            }
        }

        tapNode(popup->listLayout()->getChildByTag(TavixAdsUI::kCloseListTag));
        tapNode(popup->popupButton(TavixAdsUI::kNotNowTag));
        auto* entrance = dynamic_cast<TavixGameEntrance*>(scene()->getChildByTag(TavixAdsMgr::kEntranceTag));
        ASSERT_NE(entrance, nullptr);
        step(90);
        draw(std::string("promotion-entrance-") + s.name + ".png");
        // The card hangs into the screen from its top edge.
        engine::Vec2 card{entrance->restingPosition().x, s.size.height - 120};
        EXPECT_GT(colorDistance(pixelAt(card), pixelAt({card.x - 120, card.y})), 60);
    }
}

// A served list far longer than the promotion keeps, into a writable folder
// that pictures of earlier lists have nearly filled.
class LongPromotionList : public testing_support::PromotionTest {
protected:
    void SetUp() override {
        PromotionTest::SetUp();
        served = tempDir() + "served/";
        engine::FileSystem::createDirectory(served);
        server = std::make_unique<testing_support::LoopbackHttpServer>(served);
        ASSERT_TRUE(server->running());
    }
    void TearDown() override {
        engine::HttpClient::getInstance()->cancelAll();
        server.reset();
        PromotionTest::TearDown();
    }
    static std::string package(int i) { return "com.listed.app" + std::to_string(i); }

    std::unique_ptr<testing_support::LoopbackHttpServer> server;
    std::string served;
};

TEST_F(LongPromotionList, KeepsItsAppsAndPictureBytesUnderTheCapsDroppingTheOldestPictures) {
    namespace fs = std::filesystem;
    const int apps = PlatformSettings::kPromotionMaxApps;
    const std::uintmax_t bytes = PlatformSettings::kPromotionCacheBytes;
    testing_support::writePicture(served + "icon.png", 32, 32);
    testing_support::writePicture(served + "brand.png", 64, 40);
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < apps + 25; ++i) {
        Json::Value e;
        e["id"] = std::to_string(i);
        e["pkg"] = package(i);
        e["nE"] = "App " + std::to_string(i);
        e["icoC"] = "icon.png";
        e["imgC"] = "brand.png";
        e["gL"] = "https://store.example/" + std::to_string(i);
        e["cL"] = "https://apk.example/" + std::to_string(i) + ".apk";
        list.append(e);
    }
    testing_support::writeTextFile(served + "list.json", list.toStyledString());

    const std::string writable = engine::FileSystem::getInstance()->getWritablePath();
    struct Planted {
        const char* name;
        std::uintmax_t size;
        int hoursAgo;
        bool kept;
    };
    // Together one byte under the cap: the first new picture tips it over.
    // Their names run against their age.
    const Planted planted[] = {
        {"succeedLevel", bytes, 4, true},  // a save, no picture: never counted nor removed
        {"com.old.c_icon.png", bytes / 2, 3, false},
        {"com.old.b_brand.png", bytes / 4, 2, true},
        {"com.old.a.png", bytes / 4 - 1, 1, true},
    };
    for (const Planted& p : planted) {
        testing_support::writeTextFile(writable + p.name, std::string(p.size, 'x'));
        fs::last_write_time(writable + p.name, fs::file_time_type::clock::now() - std::chrono::hours(p.hoursAgo));
    }

    director()->replaceScene(PromotionPreview::create(server->url("list.json")));
    ASSERT_TRUE(testing_support::stepUntil([&] {
        for (engine::Node* child : scene()->getChildren())
            if (dynamic_cast<TavixAdsUI*>(child)) return true;
        return false;
    }));

    EXPECT_EQ(manager()->m_allAppInfos.size(), size_t(apps));
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) {
                                return line.find("the rest of the list dropped") != std::string::npos;
                            }),
              1);
    for (int i = 0; i < apps + 25; ++i) {
        for (const char* kind : {"_icon.png", "_brand.png"})
            EXPECT_EQ(fs::exists(writable + package(i) + kind), i < apps) << package(i) << kind;
    }
    for (const Planted& p : planted) EXPECT_EQ(fs::exists(writable + p.name), p.kept) << p.name;
    std::uintmax_t pictures = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(writable))
        if (file.path().extension() == ".png") pictures += file.file_size();
    EXPECT_LE(pictures, bytes);
    EXPECT_TRUE(logged("promotion pictures: 1 removed, oldest first"));
}

}  // namespace
