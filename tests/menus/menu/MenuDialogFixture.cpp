#include "tests/menus/menu/MenuDialogFixture.h"

#include <gtest/gtest.h>

#include "engine/nodes/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "platform/DesktopJava.h"
#include "platform/MobClickCpp.h"
#include "services/UmengConfigMgr.h"
#include "ui/UIHelper.h"

namespace menu_dialog_test {

void MenuDialogTest::SetUp() {
    SelectSceneTest::SetUp();
    UIHelper::setClock([this] { return now; });
}

void MenuDialogTest::TearDown() {
    UIHelper::setClock(nullptr);
    SelectSceneTest::TearDown();
}

void MenuDialogTest::allowLinks(bool on) {
    umeng::MobClickCpp::setConfigParams(
        {{UmengConfigMgr::getUmengConfigKey(), on ? R"({"follow_enable":"1"})" : "{}"}});
    UmengConfigMgr::getInstance()->reset();
}

std::vector<std::string> MenuDialogTest::takeOpenedLinks() {
    std::vector<std::string> links;
    for (const auto& call : java->callsTo("openUrl")) links.push_back(std::get<std::string>(call.args.at(0)));
    java->clearCalls();
    return links;
}

void MenuDialogTest::pressKey(engine::KeyCode key) {
    director()->queueKey(key, true);
    director()->queueKey(key, false);
    step();
}

engine::ui::Widget* MenuDialogTest::widget(engine::Node* root, const std::string& name) {
    return dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(root, name));
}

void MenuDialogTest::openSettings() {
    ASSERT_NE(menu(), nullptr);
    tapOn(menu()->_setupButton);
    step(40);  // 0.1 s to open, then its opening frames
}

void MenuDialogTest::tapButton(engine::Node* layout, const std::string& name) {
    engine::ui::Widget* button = widget(layout, name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible()) << name;
    tapOn(button);
}

}  // namespace menu_dialog_test
