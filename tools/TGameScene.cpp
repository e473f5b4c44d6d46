#include "tools/TGameScene.h"

#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "menus/menu/RateUI.h"
#include "platform/TPlatform.h"
#include "platform/settings/BuildSettings.h"

namespace {

constexpr float kTitleSize = 30;
constexpr int kRows = 10;
constexpr long kTestScore = 1000;
// Shared by three rows: the screenshot test saves under this name and both sharing tests pass it
// on.
constexpr const char* kScreenshot = "screenshoot.jpg";
constexpr const char* kShareTitle = "标题";
constexpr const char* kShareText = "内容";

struct TestButton {
    const char* label;  // also the button's name
    void (*action)(TGameScene* scene);
};

// Labels must differ, because a touch runs each row whose label matches the button's name. The
// order gives the places: ten rows fill the first column and the eleventh, i = 10, tops the
// second.
const TestButton kButtons[] = {
    {"显示KT收件箱", [](TGameScene*) { TPlatform::showKTPlay(); }},
    {"上传分数到KT", [](TGameScene*) { TPlatform::reportScore(kTestScore, BuildSettings::kTestLeaderboardId); }},
    {"显示评价页面", [](TGameScene* scene) { RateUI::show(scene, nullptr, 10); }},
    {"显示排行榜", [](TGameScene*) { TPlatform::showLeaderboard(); }},
    {"显示谷歌条幅广告", [](TGameScene*) { TPlatform::showGADBanner(1); }},
    {"显示谷歌全屏广告", [](TGameScene*) { TPlatform::showGADInterstitial(); }},
    {"显示广点通横幅广告", [](TGameScene*) { TPlatform::showGDTBanner(1); }},
    {"显示广点通全屏广告", [](TGameScene*) { TPlatform::showGDTInterstitial(); }},
    {"截屏测试", [](TGameScene* scene) { BaseUI::saveToFile(scene, kScreenshot, nullptr); }},
    {"分享到微信测试",
     [](TGameScene*) { TPlatform::shareToWeiXin(kShareTitle, kShareText, BuildSettings::kTestShareUrl, kScreenshot); }},
    {"系统分享测试",
     [](TGameScene*) { TPlatform::systemShare(kShareTitle, kShareText, BuildSettings::kTestShareUrl, kScreenshot); }},
};

}  // namespace

engine::Scene* TGameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

TGameScene* TGameScene::create() { return engine::createAutoreleased<TGameScene>(); }

bool TGameScene::init() {
    BaseLayer::init();
    auto callback = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onButtonTouched(sender, type);
    };
    int i = 0;
    for (const TestButton& button : kButtons) createButton(callback, button.label, i++);
    return true;
}

engine::ui::Button* TGameScene::createButton(engine::ui::Widget::TouchCallback callback, const std::string& label,
                                             int i) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->setTitleText(label);
    button->setName(label);
    button->setTitleFontSize(kTitleSize);
    button->addTouchEventListener(std::move(callback));
    button->setPosition(getButtonPositon(i));
    addChild(button);
    return button;
}

engine::Vec2 TGameScene::getButtonPositon(int i) const {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float row = visible.height / kRows;
    // The int division gives the column and the remainder the row. With a visible height of 1000 a
    // row is 100 high, so button 12 is in column 1, row 2: x at 0.75 of the width, y 250 below the
    // top.
    return {visible.width * 0.25f + visible.width * 0.5f * float(i / kRows),
            getContentSize().height - row * 0.5f - row * float(i % kRows)};
}

void TGameScene::onButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // The other touch phases are dropped, so one tap acts once.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    const std::string& name = static_cast<engine::ui::Button*>(sender)->getName();
    for (const TestButton& button : kButtons)
        if (name == button.label) button.action(this);
}
