#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "engine/render/SDLRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/level/StopLayer.h"
#include "menus/select/BaseSelectScene.h"
#include "menus/select/SelectScenes.h"
#include "platform/JavaMethods.h"
#include "platform/NativeCalls.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/gifts/GiftsLayer.h"
#include "promotion/gifts/ValentinesLayer.h"
#include "storage/EncryptUtil.h"
#include "storage/TipsDateMgr.h"
#include "tests/app/AppFixture.h"
#include "tests/support/LayoutFiles.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/Touches.h"
#include "ui/UIHelper.h"

namespace {

using engine::Language;

// The share-for-hints dialogs over the real level display and select scene of
// a launched game; the share notice comes through the native the Java part calls.
class GiftDialogsTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(launch());
        TipsDateMgr::getInstance()->setTipsCount(3);
    }
    void TearDown() override {
        engine::Device::setLanguage(Language::English);
        AppTest::TearDown();
    }

    // The level 1-1 with the dialog opened over its display once it takes touches.
    GiftsLayer* openOverLevel() {
        GameScene* level = GameScene::createLevel(1, 1, 1);
        director()->replaceScene(level);
        for (int i = 0; i < 200 && level->getBoard()->getCount() < 25; ++i) step();
        _hud = level->getHud();
        auto* gifts = GiftsLayer::create(_hud);
        _hud->addChild(gifts, 3);
        step(26);
        return gifts;
    }
    // The select scene a plain start opens, with the holiday dialog once its opening scroll is over.
    ValentinesLayer* openOverSelect() {
        engine::Scene* shown = select_scenes::createLastPlayed();
        director()->replaceScene(shown);
        step();
        for (engine::Node* child : shown->getChildren())
            if (auto* found = dynamic_cast<BaseSelectScene*>(child)) _select = found;
        for (int i = 0; i < 1200 && !selectInputOn(); ++i) step();
        EXPECT_TRUE(selectInputOn());
        auto* gifts = ValentinesLayer::create(_select);
        _select->addChild(gifts, 3);
        step(49);
        return gifts;
    }
    bool selectInputOn() const { return _select && _select->_keyListener->isEnabled(); }

    // The Java part reports a share; its notice is posted 0.2 s later.
    void reportShare() { NativeCalls::shareSuccessNotification(); }
    void backKey() {
        director()->queueKey(engine::KeyCode::Back, true);
        director()->queueKey(engine::KeyCode::Back, false);
        step();
    }
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        testing_support::tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    bool hasChild(engine::Node* parent, engine::Node* child) const {
        const auto& children = parent->getChildren();
        return std::find(children.begin(), children.end(), child) != children.end();
    }
    // With GIFT_SHOTS=DIR the shared picture is kept there (as a PNG), to look at.
    static void keepShared(const std::string& name) {
        const char* folder = std::getenv("GIFT_SHOTS");
        if (!folder) return;
        const std::string shot = engine::FileSystem::getInstance()->getWritablePath() + "screenshoot.jpg";
        engine::Image picture;
        if (picture.initWithImageFile(shot)) picture.saveToFile(std::string(folder) + "/" + name);
    }
    int hints() const { return TipsDateMgr::getInstance()->getTipsCount(); }
    bool stored(const char* key) const { return engine::KeyValueStore::getInstance()->getBoolForKey(key, false); }
    // The messages of a member prefix ("giftsShareMSG_") of a mode in the share texts.
    static std::vector<std::string> messages(const std::string& file, int mode, const std::string& prefix) {
        const Json::Value texts = EncryptUtil::loadJsonFile(file, false);
        std::vector<std::string> found;
        const Json::Value& modeTexts = texts["gameModle" + std::to_string(mode)];
        for (int k = 1; k <= 3; ++k) found.push_back(modeTexts[prefix + std::to_string(k)].asString());
        return found;
    }
    // Over a panel and a scene in the two ways of the two dialogs.
    struct Dialog {
        const char* what;
        bool overLevel;
        int hints;
        const char* flag;
    };
    static constexpr Dialog kDialogs[] = {{"over a level", true, 2, GiftsLayer::kGiftKey},
                                          {"over a select scene", false, 3, ValentinesLayer::kGiftKey}};
    // Opens one, and says whether it is still up.
    std::function<bool()> open(const Dialog& dialog) {
        if (dialog.overLevel) {
            GiftsLayer* gifts = openOverLevel();
            return [this, gifts] { return hasChild(_hud, gifts); };
        }
        ValentinesLayer* gifts = openOverSelect();
        return [this, gifts] { return hasChild(_select, gifts); };
    }

    BaseGameUI* _hud = nullptr;
    BaseSelectScene* _select = nullptr;
};

TEST_F(GiftDialogsTest, OneShareNoticeGivesTheHintsOnceAndTwoNoticesStillOne) {
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.what);
        TipsDateMgr::getInstance()->setTipsCount(3);
        std::function<bool()> up = open(dialog);
        EXPECT_EQ(GiftsLayer::_isGiftsing, dialog.overLevel) << "the board's ripples wait for the level's dialog only";
        reportShare();
        step(6);
        reportShare();  // 0.1 s later: a second notice arrives 0.1 s after the first
        step(7);
        EXPECT_EQ(hints(), 3 + dialog.hints);
        EXPECT_TRUE(stored(dialog.flag));
        step(7);
        EXPECT_EQ(hints(), 3 + dialog.hints) << "the second notice gives nothing";
        if (dialog.overLevel) {
            EXPECT_TRUE(up()) << "the level's dialog stays a second";
            step(55);
            EXPECT_EQ(_hud->_tipsLabel->getString(), "5");
        } else {
            EXPECT_TRUE(selectInputOn()) << "the map has its input back at once";
        }
        EXPECT_FALSE(up());
        EXPECT_FALSE(GiftsLayer::_isGiftsing);
        reportShare();
        step(13);
        EXPECT_EQ(hints(), 3 + dialog.hints) << "a notice after the dialog left gives nothing";
    }
}

TEST_F(GiftDialogsTest, AShareReportedAsTheDialogClosesStillGivesItsHintsOnce) {
    struct Timing {
        const char* what;
        int framesBeforeBack;  // from the report to the back key; negative: the back key first
    };
    // The notice comes 12 frames after the report; the dialogs close in 25 and 30 frames.
    const Timing timings[] = {{"reported just before the back key", 6}, {"reported while closing", -5}};
    for (const Dialog& dialog : kDialogs) {
        for (const Timing& timing : timings) {
            SCOPED_TRACE(std::string(dialog.what) + ", " + timing.what);
            TipsDateMgr::getInstance()->setTipsCount(3);
            engine::KeyValueStore::getInstance()->setBoolForKey(dialog.flag, false);
            std::function<bool()> up = open(dialog);
            if (timing.framesBeforeBack >= 0) {
                reportShare();
                step(timing.framesBeforeBack);
                backKey();
            } else {
                backKey();
                step(-timing.framesBeforeBack);
                reportShare();
            }
            step(13);
            EXPECT_TRUE(up()) << "the notice came while the dialog was still closing";
            EXPECT_EQ(hints(), 3 + dialog.hints);
            EXPECT_TRUE(stored(dialog.flag));
            reportShare();
            step(30);
            EXPECT_FALSE(up());
            EXPECT_EQ(hints(), 3 + dialog.hints) << "one gift per dialog";
            EXPECT_FALSE(GiftsLayer::_isGiftsing);
            if (dialog.overLevel) {
                EXPECT_EQ(_hud->_tipsLabel->getString(), "5") << "the label shows the gift";
                EXPECT_EQ(_hud->getChildByName(StopLayer::kName), nullptr) << "no pause dialog opened";
            } else {
                EXPECT_TRUE(selectInputOn());
            }
        }
    }
}

TEST_F(GiftDialogsTest, TheLevelLeavingWithTheDialogClearsItsFlag) {
    openOverLevel();
    ASSERT_TRUE(GiftsLayer::_isGiftsing);
    director()->replaceScene(select_scenes::createLastPlayed());
    step(2);
    EXPECT_FALSE(GiftsLayer::_isGiftsing) << "the board of the next level would never ripple";
    reportShare();
    step(13);
    EXPECT_EQ(hints(), 3) << "the level's dialog left with its scene";
}

TEST_F(GiftDialogsTest, TheShareButtonSharesThePictureWithAMessageOfTheMode) {
    java->answer(platform::java::app::getAppPlatform, platform::DesktopJava::makeObject("platform"));
    const std::string shot = engine::FileSystem::getInstance()->getWritablePath() + "screenshoot.jpg";
    for (Language language : {Language::English, Language::Chinese}) {
        const bool chinese = language == Language::Chinese;
        SCOPED_TRACE(chinese ? "zh" : "en");
        engine::Device::setLanguage(language);
        java->clearCalls();
        std::remove(shot.c_str());
        GiftsLayer* gifts = openOverLevel();
        ASSERT_NE(gifts->_shareButton, nullptr);
        EXPECT_FALSE(gifts->_shareButton->isVisible()) << "hidden from the start";
        EXPECT_NE(gifts->_shareText->getString().find('2'), std::string::npos) << gifts->_shareText->getString();
        gifts->_shareButton->setVisible(true);  // its handler is there all the same
        tapOn(gifts->_shareButton);
        backKey();
        step(26);
        EXPECT_TRUE(hasChild(_hud, gifts)) << "the back key did nothing while the share started";
        EXPECT_EQ(_hud->getChildByName(StopLayer::kName), nullptr);
        EXPECT_TRUE(GiftsLayer::_isGiftsing);
        step(4);
        EXPECT_FALSE(GiftsLayer::_isGiftsing) << "the share has started";
        step(50);
        EXPECT_TRUE(engine::FileSystem::getInstance()->isFileExist(shot));
        keepShared("shared_level.png");
        const std::string link = chinese ? PlatformSettings::kProductWebPage : PlatformSettings::kProductStorePage;
        const auto shared = java->callsTo(chinese ? "shareToWXWithWebpage" : "systemShare");
        ASSERT_EQ(shared.size(), 1u);
        const auto& args = shared[0].args;
        const std::string message = std::get<std::string>(args[0]);
        const auto mode1 = messages(chinese ? "shareTitle.json" : "shareTitle_EN.json", 1, "giftsShareMSG_");
        EXPECT_NE(std::find(mode1.begin(), mode1.end(), message), mode1.end()) << message;
        EXPECT_EQ(std::get<std::string>(args[1]), chinese ? message : message + link);
        EXPECT_EQ(std::get<std::string>(args.back()), "screenshoot.jpg");
        EXPECT_TRUE(hasChild(_hud, gifts)) << "open until the share is reported";
    }
}

TEST_F(GiftDialogsTest, TheHolidayShareTakesItsOneChineseMessageOrOneOfTheMode) {
    java->answer(platform::java::app::getAppPlatform, platform::DesktopJava::makeObject("platform"));
    for (Language language : {Language::English, Language::Chinese}) {
        const bool chinese = language == Language::Chinese;
        SCOPED_TRACE(chinese ? "zh" : "en");
        engine::Device::setLanguage(language);
        java->clearCalls();
        ValentinesLayer* gifts = openOverSelect();
        EXPECT_FALSE(gifts->_shareButton->isVisible());
        EXPECT_EQ(gifts->_backButton->getTitleText(), chinese ? "返回" : "Back");
        gifts->doShare();
        step(50);
        const auto shared = java->callsTo(chinese ? "shareToWXWithWebpage" : "systemShare");
        ASSERT_EQ(shared.size(), 1u);
        const std::string message = std::get<std::string>(shared[0].args[0]);
        keepShared("shared_select.png");
        if (chinese) {
            EXPECT_EQ(message, EncryptUtil::loadJsonFile("shareTitle.json", false)["loveShareMSG_1"].asString());
        } else {
            const auto mode1 = messages("shareTitle_EN.json", 1, "loveShareMSG_");
            EXPECT_NE(std::find(mode1.begin(), mode1.end(), message), mode1.end()) << message;
        }
    }
}

TEST_F(GiftDialogsTest, ADamagedShareFileOrAMissingPictureIsLoggedNeverACrash) {
    const std::string folder = tempDir() + "damaged/";
    testing_support::writeTextFile(folder + "shareTitle_EN.json", R"(["not", "an", "object"])");
    engine::FileSystem::getInstance()->addSearchPath(folder, true);
    GiftsLayer* gifts = openOverLevel();
    EXPECT_EQ(gifts->_shareText->getString(), "");
    gifts->doShare();
    step(50);
    ASSERT_EQ(java->callsTo("systemShare").size(), 1u) << "the share goes ahead without a message";
    EXPECT_TRUE(logged("giftsShareMSG_"));

    ValentinesLayer* holiday = openOverSelect();
    engine::Node* frame = UIHelper::getChild(holiday->_panel, "frame_sprite");
    ASSERT_NE(frame, nullptr);
    frame->removeFromParent();
    holiday->doShare();
    step(50);
    EXPECT_EQ(java->callsTo("systemShare").size(), 1u) << "no picture, no share";
    EXPECT_TRUE(logged("frame_sprite"));
}

}  // namespace

namespace {

// More than one colour shows over the node: its picture, not a flat square.
bool showsAPicture(const engine::Image& frame, engine::Node* node) {
    const engine::Size size = node->getContentSize();
    auto at = [&](float x, float y) {
        const engine::Vec2 p = node->convertToWorldSpace({x * size.width, y * size.height});
        return frame.getPixel(int(p.x), frame.getHeight() - 1 - int(p.y));
    };
    const engine::Color4B middle = at(0.5f, 0.5f);
    for (float x = 0.1f; x < 1; x += 0.2f)
        for (float y = 0.1f; y < 1; y += 0.2f)
            if (testing_support::colorDistance(at(x, y), middle) > 60) return true;
    return false;
}

// Both dialogs in both languages on the classic and the tall screen. With
// GIFT_SHOTS=DIR the frames are written there, to look at.
TEST_F(GiftDialogsTest, TheDialogsDrawTheirPicturesInBothLanguagesOnBothScreens) {
    for (engine::Size screen : {engine::Size{640, 1136}, engine::Size{637, 1380}}) {
        for (Language language : {Language::English, Language::Chinese}) {
            const std::string name = std::string(language == Language::Chinese ? "zh" : "en") + "_" +
                                     std::to_string(int(screen.height));
            SCOPED_TRACE(name);
            engine::Device::setLanguage(language);
            ASSERT_TRUE(launch(screen));
            auto renderer = engine::SDLRenderer::createHeadless(int(screen.width), int(screen.height));
            engine::Image frame;
            auto draw = [&](const std::string& shot) -> const engine::Image& {
                director()->setRenderer(renderer.get());
                step();
                director()->setRenderer(nullptr);
                EXPECT_TRUE(renderer->readPixels(frame));
                if (const char* folder = std::getenv("GIFT_SHOTS")) frame.saveToFile(std::string(folder) + "/" + shot);
                return frame;
            };
            GiftsLayer* gifts = openOverLevel();
            const engine::Image& level = draw("gifts_level_" + name + ".png");
            EXPECT_TRUE(showsAPicture(level, UIHelper::getChild(gifts, "share_picture")));
            ValentinesLayer* holiday = openOverSelect();
            const engine::Image& map = draw("gifts_select_" + name + ".png");
            EXPECT_TRUE(showsAPicture(map, UIHelper::getChild(holiday, "frame_sprite")));
        }
    }
}

}  // namespace
