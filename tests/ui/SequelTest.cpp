/*
 * Covers what UIHelper decides from the online config values: whether the sequel button shows,
 * whether going to the sequel starts the installed app or opens a link, and whether outside links
 * may be opened. given() puts the config and the prepared Java answers in place for a case. The
 * tests then check the returned flag or the calls recorded on the Java side.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "services/UmengConfigMgr.h"
#include "tests/support/PlatformFixture.h"
#include "ui/UIHelper.h"

namespace {

const char* kSequelLink = "UM_CFG_DOWNLOAD_GLINTCOVE2_URL_CN";

class SequelTest : public testing_support::PlatformTest {
protected:
    // The config manager is one shared instance that outlives a test, so it is reset both before
    // and after: no values come in from earlier tests and none go on to later ones.
    void SetUp() override {
        PlatformTest::SetUp();
        UmengConfigMgr::getInstance()->reset();
    }
    void TearDown() override {
        UmengConfigMgr::getInstance()->reset();
        PlatformTest::TearDown();
    }
    // The online values and whether the sequel is installed.
    void given(bool installed, bool adsOn, const std::string& link) {
        UmengConfigMgr::getInstance()->reset();
        std::map<std::string, std::string> params{{kSequelLink, link}};
        // With ads off the key is left out altogether instead of being set to 0, so those cases
        // also cover a missing config.
        if (adsOn) params[UmengConfigMgr::getUmengConfigKey()] = "{\"ad_enable\":1}";
        umeng::MobClickCpp::setConfigParams(params);
        java->answer(platform::java::app::isInstallApp, installed);
        java->answer(platform::java::app::openApp, true);
        // Cleared last, so that callsTo() counts only what the test itself sets off.
        java->clearCalls();
    }
};

TEST_F(SequelTest, TheSequelButtonShowsWhenInstalledOrWhenAdsAreOnWithAValue) {
    struct Case {
        bool installed, adsOn;
        const char* link;
        bool shows;
    };
    // An installed sequel is enough on its own, even with ads off and no link. Otherwise ads must
    // be on and the link must be a real value: empty, a space, "0" and "1" all count as none.
    const Case cases[] = {
        {true, false, "", true},
        {false, true, " ", false},
        {false, true, "", false},
        {false, true, "0", false},
        {false, true, "1", false},
        {false, true, "https://example.com/sequel", true},
        {false, false, "https://example.com/sequel", false},
    };
    for (const Case& c : cases) {
        given(c.installed, c.adsOn, c.link);
        EXPECT_EQ(UIHelper::isCanDownGlintCove2(), c.shows) << c.installed << c.adsOn << " '" << c.link << "'";
    }
}

TEST_F(SequelTest, OnlyWebAndStoreLinksAreOpened) {
    given(true, false, "https://example.com/sequel");
    UIHelper::gotoGlintCove2();
    // The installed app wins over the link, although a link that could be opened is set.
    ASSERT_EQ(java->callsTo("openApp").size(), 1u);
    EXPECT_EQ(std::get<std::string>(java->callsTo("openApp")[0].args.at(0)), "com.tavix.flippath2");
    EXPECT_TRUE(java->callsTo("openUrl").empty());

    struct Case {
        const char* link;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/sequel", true},
        {"http://example.com/sequel", true},
        {"market://details?id=com.example.sequel", true},
        {"javascript:alert(1)", false},
        {"file:///data/data/x", false},
        {"intent://x#Intent;end", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Not installed, so the link is what decides here.
        given(false, true, c.link);
        UIHelper::gotoGlintCove2();
        auto opened = java->callsTo("openUrl");
        // An assert, because opened[0] below may only be read when there is exactly one call.
        ASSERT_EQ(opened.size(), c.opened ? 1u : 0u) << c.link;
        if (c.opened) {
            EXPECT_EQ(std::get<std::string>(opened[0].args.at(0)), c.link);
        }
    }
}

TEST_F(SequelTest, OutsideLinksFollowTheFollowSwitch) {
    given(false, false, "");
    EXPECT_FALSE(UIHelper::isCanOpenUrl());
    UmengConfigMgr::getInstance()->reset();
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), "{\"follow_enable\":1}"}});
    EXPECT_TRUE(UIHelper::isCanOpenUrl());
}

}  // namespace
