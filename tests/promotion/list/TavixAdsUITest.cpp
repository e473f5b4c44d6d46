// The cross-promotion popup, list and entrance as the player meets them, with a
// scripted Java part and a download manager that reports from its own thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "platform/NativeCalls.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/list/TavixAdsUI.h"
#include "promotion/list/TavixGameEntrance.h"
#include "tests/promotion/list/PromotionFixture.h"
#include "tests/support/Touches.h"

namespace {

using testing_support::tapNode;
using AppInfo = TavixAdsMgr::AppInfo;

class PromotionScreens : public testing_support::PromotionTest {
protected:
    // Held, so that the test can still ask a layer that closed.
    engine::RefPtr<TavixAdsUI> open(const AppInfo& app, bool isList) {
        engine::RefPtr<TavixAdsUI> layer = TavixAdsUI::showOver(scene(), app, isList);
        step();
        return layer;
    }
    // What the Java download manager does: report from a thread of its own.
    static void reportFromJava(int percent, const std::string& package) {
        std::thread java([=] { NativeCalls::updateProgress(percent, 1, package); });
        java.join();
    }
    static std::string title(engine::ui::Button* button) { return button ? button->getTitleText() : "(none)"; }
    bool onScene(const engine::RefPtr<TavixAdsUI>& node) const { return node && node->getParent() == scene(); }
    engine::Node* moreText(const engine::RefPtr<TavixAdsUI>& layer) const {
        for (engine::Node* child : layer->listLayout()->getChildren())
            if (auto* text = dynamic_cast<engine::ui::Widget*>(child); text && text->isTouchEnabled() &&
                                                                       !dynamic_cast<engine::ui::Button*>(child))
                return text;
        return nullptr;
    }
};

TEST_F(PromotionScreens, ThePopupDownloadsOrInstallsItsApp) {
    AppInfo a = addApp("A");
    engine::RefPtr<TavixAdsUI> popup = open(a, false);
    ASSERT_NE(popup->popupLayout(), nullptr);
    EXPECT_EQ(title(popup->popupButton(TavixAdsUI::kNotNowTag)), "暂不下载");
    EXPECT_EQ(title(popup->popupButton(TavixAdsUI::kDownloadTag)), "立即下载");
    tapNode(popup->popupButton(TavixAdsUI::kDownloadTag));
    ASSERT_EQ(java->callsTo("downloadTavixGameApk").size(), 1u);
    platform::DesktopJava::Call call = java->callsTo("downloadTavixGameApk")[0];
    EXPECT_EQ(platform::describeJavaArg(call.args[0]), "\"https://apk.example/A.apk\"");
    EXPECT_EQ(platform::describeJavaArg(call.args[2]), "true");
    EXPECT_FALSE(onScene(popup));
    EXPECT_EQ(openNotices(), (std::vector<bool>{true, false}));

    apkPresent({a.pkg});
    popup = open(a, false);
    EXPECT_EQ(title(popup->popupButton(TavixAdsUI::kDownloadTag)), "马上安装");
    tapNode(popup->popupButton(TavixAdsUI::kDownloadTag));
    EXPECT_EQ(asked("installApk"), std::vector<std::string>{"com.maker.A.apk"});
    EXPECT_TRUE(onScene(popup));  // installing keeps the popup

    tapNode(popup->popupButton(TavixAdsUI::kNotNowTag));
    EXPECT_FALSE(onScene(popup));
    EXPECT_EQ(openNotices().back(), false);
}

TEST_F(PromotionScreens, ThePopupShowsADownloadUnderWayAndWhatIsThereOnReturn) {
    struct Case {
        const char* what;
        int percent;  // of the download record; -1: none
        bool apk;
        const char* title;
        bool touchable;
        bool installedOnReturn;  // else the APK is there on return
    };
    const Case cases[] = {
        {"nothing yet", -1, false, "立即下载", true, false},
        {"a download under way", 40, false, "正在下载", false, true},
        {"a download at 100 % whose APK is gone", 100, false, "立即下载", true, false},
        {"the APK there", 100, true, "马上安装", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager()->reset();
        java->clearCalls();
        installed({});
        AppInfo a = addApp("A");
        apkPresent(c.apk ? std::set<std::string>{a.pkg} : std::set<std::string>{});
        if (c.percent >= 0) manager()->setDownloadInfo(c.percent, 1, a.pkg);
        engine::RefPtr<TavixAdsUI> popup = open(a, false);
        engine::ui::Button* button = popup->popupButton(TavixAdsUI::kDownloadTag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(title(button), c.title);
        EXPECT_EQ(button->isTouchEnabled(), c.touchable);

        // Back in the game after the download, or after the install too.
        if (c.installedOnReturn) installed({a.pkg});
        apkPresent({a.pkg});
        engine::NotificationCenter::getInstance()->postNotification(TavixAdsUI::kAppInfoNotification);
        EXPECT_EQ(title(button), c.title) << "the title waits 0.01 s";
        step();
        EXPECT_EQ(title(button), c.installedOnReturn ? "马上试玩" : "马上安装");
        EXPECT_TRUE(button->isTouchEnabled());
        tapNode(button);
        EXPECT_EQ(asked(c.installedOnReturn ? "openThirdApp" : "installApk"),
                  std::vector<std::string>{c.installedOnReturn ? a.pkg : a.pkg + ".apk"});
        popup->removeFromParent();
    }
}

TEST_F(PromotionScreens, TheListOpensOverThePopupAndGivesItBack) {
    addApp("A");
    AppInfo b = addApp("B");
    installed({"com.maker.A"});
    engine::RefPtr<TavixAdsUI> popup = open(b, false);
    EXPECT_TRUE(asked("clearupDownloadCache").empty());
    tapNode(popup->popupButton(TavixAdsUI::kMoreTag));
    ASSERT_NE(popup->listView(), nullptr);
    EXPECT_FALSE(popup->popupLayout()->isVisible());
    // Installed apps are listed too, to be opened.
    EXPECT_EQ(title(popup->rowButton(0)), "打开");
    EXPECT_EQ(title(popup->rowButton(1)), "下载");
    EXPECT_TRUE(asked("clearupDownloadCache").empty());  // only a list opened directly clears

    tapNode(moreText(popup));
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("openUrl").at(0).args[0]),
              "\"" + std::string(PlatformSettings::kMakerStorePage) + "\"");

    tapNode(popup->listLayout()->getChildByTag(TavixAdsUI::kCloseListTag));
    EXPECT_EQ(popup->listView(), nullptr);
    EXPECT_TRUE(popup->popupLayout()->isVisible());
    EXPECT_TRUE(onScene(popup));
    EXPECT_EQ(openNotices(), std::vector<bool>{true});

    engine::RefPtr<TavixAdsUI> list = open(AppInfo(), true);
    EXPECT_EQ(asked("clearupDownloadCache"), std::vector<std::string>{"com.maker.B"});
    tapNode(list->listLayout()->getChildByTag(TavixAdsUI::kCloseListTag));
    EXPECT_FALSE(onScene(list));
    EXPECT_EQ(openNotices(), (std::vector<bool>{true, true, false}));
}

TEST_F(PromotionScreens, DownloadProgressFromJavaFillsTheRowThenOffersTheInstall) {
    AppInfo a = addApp("A");
    AppInfo b = addApp("B");
    engine::RefPtr<TavixAdsUI> list = open(AppInfo(), true);
    engine::ui::Button* row = list->rowButton(0);
    tapNode(row);
    EXPECT_TRUE(row->isTouchEnabled()) << "touchable until a report comes";
    tapNode(row);  // a second tap starts no second download
    EXPECT_EQ(asked("downloadTavixGameApk"), std::vector<std::string>{a.pkg});
    EXPECT_EQ(platform::describeJavaArg(java->callsTo("downloadTavixGameApk")[0].args[2]), "false");
    EXPECT_EQ(title(row), "正在下载");

    reportFromJava(40, a.pkg);
    step();
    EXPECT_FLOAT_EQ(list->rowProgress(0)->getPercent(), 40);
    EXPECT_EQ(title(row), "40%");
    EXPECT_FALSE(row->isTouchEnabled());
    EXPECT_EQ(title(list->rowButton(1)), "下载");
    EXPECT_FLOAT_EQ(list->rowProgress(1)->getPercent(), 0);

    apkPresent({a.pkg});
    reportFromJava(100, a.pkg);
    step(2);
    EXPECT_EQ(title(row), "安装");
    EXPECT_TRUE(row->isTouchEnabled());
    tapNode(row);
    EXPECT_EQ(asked("installApk"), std::vector<std::string>{"com.maker.A.apk"});
    EXPECT_EQ(asked("downloadTavixGameApk").size(), 1u);

    // Installed by the time its download reaches 100 %: open it.
    installed({b.pkg});
    reportFromJava(100, b.pkg);
    step(2);
    EXPECT_EQ(title(list->rowButton(1)), "打开");
    EXPECT_TRUE(list->rowButton(1)->isTouchEnabled());
    tapNode(list->rowButton(1));
    EXPECT_EQ(asked("openThirdApp"), std::vector<std::string>{b.pkg});
}

TEST_F(PromotionScreens, ADownloadThatNeverReportsCanStartAgainOnReturn) {
    AppInfo a = addApp("A");
    engine::RefPtr<TavixAdsUI> list = open(AppInfo(), true);
    engine::ui::Button* row = list->rowButton(0);
    tapNode(row);
    EXPECT_EQ(title(row), "正在下载");
    engine::NotificationCenter::getInstance()->postNotification(TavixAdsUI::kAppInfoNotification);
    step();
    EXPECT_EQ(title(row), "下载");
    EXPECT_TRUE(row->isTouchEnabled());
    tapNode(row);
    EXPECT_EQ(asked("downloadTavixGameApk"), (std::vector<std::string>{a.pkg, a.pkg}));
    EXPECT_EQ(title(row), "正在下载");
}

TEST_F(PromotionScreens, ComingBackAfterAnInstallOffersToOpenTheApp) {
    AppInfo a = addApp("A");
    engine::RefPtr<TavixAdsUI> popup = open(a, false);
    tapNode(popup->popupButton(TavixAdsUI::kMoreTag));
    tapNode(popup->rowButton(0));
    // The popup shows the download the row started.
    EXPECT_EQ(title(popup->popupButton(TavixAdsUI::kDownloadTag)), "正在下载");
    EXPECT_FALSE(popup->popupButton(TavixAdsUI::kDownloadTag)->isTouchEnabled());
    reportFromJava(30, a.pkg);
    step(2);

    installed({a.pkg});
    engine::NotificationCenter::getInstance()->postNotification(TavixAdsUI::kAppInfoNotification);
    EXPECT_FLOAT_EQ(popup->rowProgress(0)->getPercent(), 0);
    step();
    EXPECT_EQ(title(popup->rowButton(0)), "打开");
    EXPECT_TRUE(popup->rowButton(0)->isTouchEnabled());
    tapNode(popup->rowButton(0));
    EXPECT_EQ(asked("openThirdApp"), std::vector<std::string>{a.pkg});

    tapNode(popup->listLayout()->getChildByTag(TavixAdsUI::kCloseListTag));
    EXPECT_EQ(title(popup->popupButton(TavixAdsUI::kDownloadTag)), "马上试玩");
    tapNode(popup->popupButton(TavixAdsUI::kDownloadTag));
    EXPECT_EQ(asked("openThirdApp"), (std::vector<std::string>{a.pkg, a.pkg}));
}

TEST_F(PromotionScreens, ALateProgressReportSkipsAListClosedMeanwhile) {
    AppInfo a = addApp("A");
    engine::RefPtr<TavixAdsUI> popup = open(a, false);
    tapNode(popup->popupButton(TavixAdsUI::kMoreTag));
    tapNode(popup->rowButton(0));
    engine::Node* close = popup->listLayout()->getChildByTag(TavixAdsUI::kCloseListTag);
    engine::Size size = close->getContentSize();
    engine::Vec2 at = close->convertToWorldSpace({size.width / 2, size.height / 2});
    testing_support::touchDown(at);
    // A report between frames: the bar is set at once, the title waits 0.01 s.
    manager()->setDownloadInfo(55, 1, a.pkg);
    EXPECT_FLOAT_EQ(popup->rowProgress(0)->getPercent(), 55);
    EXPECT_EQ(title(popup->rowButton(0)), "正在下载");
    testing_support::touchUp(at);  // the list closes before the title's turn comes
    EXPECT_EQ(popup->listView(), nullptr);
    step(3);
    EXPECT_TRUE(onScene(popup));
    EXPECT_EQ(title(popup->popupButton(TavixAdsUI::kDownloadTag)), "正在下载");  // reports leave the popup alone
}

TEST_F(PromotionScreens, PackagesThatAreNotPackageNamesAreRefused) {
    addApp("A");
    AppInfo bad = manager()->m_allAppInfos[0];
    bad.pkg = "../x";
    engine::RefPtr<TavixAdsUI> popup = open(bad, false);
    EXPECT_EQ(popup->popupLayout(), nullptr);
    EXPECT_TRUE(logged("not a package name"));
    reportFromJava(100, "../x");
    step(2);
    for (const platform::DesktopJava::Call& call : java->calls())
        for (const platform::JavaArg& arg : call.args)
            EXPECT_EQ(platform::describeJavaArg(arg).find("../x"), std::string::npos) << call.name;
    EXPECT_EQ(openNotices(), std::vector<bool>{true});
}

TEST_F(PromotionScreens, TheEntranceHangsAtTheTopAndOpensTheList) {
    addApp("A");
    manager()->showTavixGameList(scene(), {0, 0});
    auto* entrance = dynamic_cast<TavixGameEntrance*>(scene()->getChildByTag(TavixAdsMgr::kEntranceTag));
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(entrance->restingPosition().x, 0.7f * 640);
    EXPECT_FLOAT_EQ(entrance->restingPosition().y, 1136 + 30);
    step(120);  // faded in and bobbing

    for (int press = 0; press < 2; ++press) {
        tapNode(entrance->getChildren().front());
        auto* list = dynamic_cast<TavixAdsUI*>(entrance->getChildByTag(TavixGameEntrance::kListTag));
        ASSERT_NE(list, nullptr) << press;
        EXPECT_TRUE(list->isList());
        EXPECT_EQ(list->getLocalZOrder(), TavixAdsUI::kZOrder);
        EXPECT_EQ(list->listApps().size(), 1u);
        tapNode(list->listLayout()->getChildByTag(TavixAdsUI::kCloseListTag));
        EXPECT_EQ(entrance->getChildByTag(TavixGameEntrance::kListTag), nullptr);
    }
    EXPECT_EQ(openNotices(), (std::vector<bool>{true, false, true, false}));

    TavixGameEntrance* placed = TavixGameEntrance::create({100, 900});
    EXPECT_FLOAT_EQ(placed->restingPosition().x, 100);
}

}  // namespace
