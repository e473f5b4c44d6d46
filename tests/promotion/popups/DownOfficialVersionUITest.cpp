#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "promotion/popups/DownOfficialVersionUI.h"
#include "services/UmengConfigMgr.h"
#include "storage/TextMgr.h"
#include "tests/promotion/popups/PopupFixture.h"

namespace {

constexpr const char* kApk = "https://dl.example.com/flippath-151.apk";

class UpdatePromptTest : public promotion_test::PopupTest {
protected:
    // A newer build (151 over the installed 150) with its link and texts.
    void offerUpdate(const std::string& link, bool must = false) {
        serve(std::string(R"({"version_code":"151","can_update":"1","up_des_cn":"新关卡","up_des_en":"New levels","up_url":")") +
              link + "\",\"must_up\":\"" + (must ? "1" : "0") + "\"}");
    }
    DownOfficialVersionUI* prompt() const { return shown<DownOfficialVersionUI>(); }
    std::string textOf(const std::string& name) const {
        auto* text = dynamic_cast<engine::ui::Text*>(find(prompt(), name));
        return text ? text->getString() : "<no text>";
    }
};

TEST_F(UpdatePromptTest, WithTheSwitchesAtTheirDefaultsThereIsNoPrompt) {
    EXPECT_FALSE(DownOfficialVersionUI::showDownOfficialVersionUI(host));
    EXPECT_FALSE(DownOfficialVersionUI::showDownOfficialVersionUI(nullptr));
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(host->inputOn);
}

TEST_F(UpdatePromptTest, TheDownloadPressFetchesTheUpdateAndThePromptClosesBeforeTheMenuComesBack) {
    engine::Device::setLanguage(engine::Language::English);
    offerUpdate(kApk);
    ASSERT_TRUE(DownOfficialVersionUI::showDownOfficialVersionUI(host));
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->getLocalZOrder(), 100);
    EXPECT_FALSE(host->inputOn);
    EXPECT_EQ(textOf("OfficialText"), "New levels");
    EXPECT_EQ(textOf("OfficialTitleText"), TextMgr::VALUE("TID_OFFICIAL_TITLE"));
    EXPECT_TRUE(find(prompt(), "BackBT")->isVisible());
    step(30);
    EXPECT_EQ(coverOpacity(), 200);

    press(prompt(), "DownOfficalBT");
    EXPECT_EQ(callsOf("downloadApk"), std::vector<std::string>{std::string("\"") + kApk + "\", 151"});
    // Closing: presses and the back key do nothing, and the menu waits 0.5 s.
    press(prompt(), "DownOfficalBT");
    backKey();
    EXPECT_EQ(callsOf("downloadApk").size(), 1u);
    EXPECT_EQ(host->backKeysHeard, 0);
    step(25);
    EXPECT_FALSE(host->inputOn);
    ASSERT_NE(prompt(), nullptr);
    step();
    EXPECT_TRUE(host->inputOn);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(coverOpacity(), 0);
    step(30);  // nothing of the prompt is left to run
}

TEST_F(UpdatePromptTest, TheCloseButtonAndTheBackKeyCloseANormalPromptWithoutFetching) {
    offerUpdate(kApk);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        ASSERT_TRUE(DownOfficialVersionUI::showDownOfficialVersionUI(host));
        step(30);
        if (byKey) backKey();
        else press(prompt(), "BackBT");
        step(30);
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_TRUE(host->inputOn);
        EXPECT_EQ(host->backKeysHeard, 0);
    }
    EXPECT_TRUE(callsOf("downloadApk").empty());
    EXPECT_TRUE(callsOf("openUrl").empty());
}

TEST_F(UpdatePromptTest, AMustUpdateCannotBeClosedAndADownloadPressBlocksInputForOneSecond) {
    offerUpdate(kApk, true);
    ASSERT_TRUE(DownOfficialVersionUI::showDownOfficialVersionUI(host));
    EXPECT_FALSE(find(prompt(), "BackBT")->isVisible());
    step(30);
    backKey();
    step(60);
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(host->backKeysHeard, 0);

    press(prompt(), "DownOfficalBT");
    EXPECT_EQ(callsOf("downloadApk").size(), 1u);
    EXPECT_FALSE(prompt()->isInputOn());
    press(prompt(), "DownOfficalBT");  // ignored
    step(56);
    EXPECT_FALSE(prompt()->isInputOn());
    step();  // 1 s after the press, whose frame was the first of the 60
    EXPECT_TRUE(prompt()->isInputOn());
    press(prompt(), "DownOfficalBT");
    EXPECT_EQ(callsOf("downloadApk").size(), 2u);
    step(120);
    EXPECT_NE(prompt(), nullptr);
    EXPECT_FALSE(host->inputOn);
}

TEST_F(UpdatePromptTest, TheUpdateLinkDecidesWhatTheDownloadButtonDoes) {
    struct Case {
        const char* link;
        bool shown;
        const char* downloads;  // the link handed to the download manager
        const char* opens;      // the link opened in the browser or the store
    };
    const Case cases[] = {
        {"https://dl.example.com/flippath.apk?v=151", true, "https://dl.example.com/flippath.apk?v=151", nullptr},
        {"http://dl.example.com/flippath.apk", true, nullptr, "http://dl.example.com/flippath.apk"},
        {"market://details?id=com.tavix.flippath", true, nullptr, "market://details?id=com.tavix.flippath"},
        {"https://www.example.com/flippath", true, nullptr, "https://www.example.com/flippath"},
        {"0", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},
        {"javascript:location='http://a.b/x.apk'", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        UmengConfigMgr::getInstance()->reset();
        offerUpdate(c.link);
        java->clearCalls();
        ASSERT_EQ(DownOfficialVersionUI::showDownOfficialVersionUI(host), c.shown);
        if (!c.shown) {
            EXPECT_EQ(prompt(), nullptr);
            continue;
        }
        step(30);
        press(prompt(), "DownOfficalBT");
        auto quoted = [](const char* link) { return std::string("\"") + link + "\""; };
        EXPECT_EQ(callsOf("downloadApk"),
                  c.downloads ? std::vector<std::string>{quoted(c.downloads) + ", 151"} : std::vector<std::string>{});
        EXPECT_EQ(callsOf("openUrl"), c.opens ? std::vector<std::string>{quoted(c.opens)} : std::vector<std::string>{});
        step(30);
        EXPECT_EQ(prompt(), nullptr);
    }
    EXPECT_TRUE(logged("the update's APK link is not https; opening it in the browser"));
}

}  // namespace
