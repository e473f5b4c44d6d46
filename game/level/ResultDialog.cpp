#include "game/level/ResultDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/level/LevelDialog.h"
#include "platform/RemoteValues.h"
#include "ui/DialogText.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"
#include "ui/flow/PlayerPlace.h"

namespace result_dialog {

namespace {

constexpr int kLevelEndsPerVariant = 4;
constexpr int kLayoutZ = 3;
constexpr float kLayoutDelay = 0.8f;
constexpr float kLayoutFade = 0.5f;
constexpr const char* kIconName = "iconSprite";
constexpr float kIconFade = 1.5f;
constexpr float kMaskThreshold = 0.1f;
constexpr const char* kMessageFont = "Arial";
constexpr float kMessageSize = 30;
constexpr const char* kSharePicture = "Resource/TavixRed/btnShare.png";
constexpr const char* kShareTitleFile = "shareTitle.json";

}  // namespace

bool variantDue(bool isVariant) {
    return !isVariant && UIHelper::m_gameOverCounts % kLevelEndsPerVariant == 0 &&
           TavixAdsMgr::getInstance()->haveTavixAds();
}

std::string levelName(int chapter, int level) {
    return formatToString("gameModle%d_%d_%d", player_place::mode, chapter, level);
}

engine::Node* loadLayout(engine::Node* dialog, const std::string& layoutName) {
    engine::Node* layout = engine::LayoutLoader::createNodeWithVisibleSize(layoutName);
    layout->setCascadeOpacityEnabled(true);
    layout->setOpacity(0);
    dialog->addChild(layout, kLayoutZ);
    return layout;
}

void fadeInLater(engine::Node* dialog, engine::Node* layout) {
    engine::RefPtr<engine::Node> shown(layout);
    UIHelper::runAfter(dialog, kLayoutDelay, [shown] { shown->runAction(engine::FadeIn::create(kLayoutFade)); });
}

void setText(engine::Node* layout, const std::string& name, const std::string& text) {
    if (auto* shown = dynamic_cast<engine::ui::Text*>(layout->getChildByName(name))) shown->setString(text);
    else engine::logWarning("Result dialog: the layout has no text %s", name.c_str());
}

engine::ui::Widget* addShareButton(engine::Node* layout, float visibleWidth, std::function<void()> onTap) {
    auto* button = engine::ui::Button::create(kSharePicture, kSharePicture, kSharePicture);
    const engine::Size size = button->getContentSize();
    button->setPosition(visibleWidth - size.width, size.height);
    layout->addChild(button);
    button->setVisible(false);  // no screen offers the share
    using Phase = engine::ui::Widget::TouchEventType;
    button->addTouchEventListener([onTap = std::move(onTap)](engine::Ref*, Phase phase) {
        if (phase != Phase::ENDED) return;
        UIHelper::playKeyEffect();
        onTap();
    });
    return button;
}

void share(engine::Node* shot, const std::string& text) {
    // The result dialogs' title comes from the file without a language ending.
    level_dialog::shareScreenshot(shot, dialog_text::fileText(kShareTitleFile, "shareTitle"), text);
}

TavixAdsMgr::AppInfo showOurAds(engine::Node* layout) {
    TavixAdsMgr* promotion = TavixAdsMgr::getInstance();
    const TavixAdsMgr::AppInfo app = promotion->m_curAppInfo;
    auto* mask = dynamic_cast<engine::Sprite*>(UIHelper::getChild(layout, "ads_mask"));
    if (!mask || !mask->getParent()) {
        engine::logWarning("Result dialog: the promotion layout has no picture ads_mask");
        return app;
    }
    mask->setVisible(false);
    // The icon's file is named by the package: only a package name may name it.
    if (!platform::checkPackageName(app.pkg, "the promoted app's icon")) return app;
    engine::Sprite* icon = engine::Sprite::create(promotion->getIconFile(app, false));
    if (!icon) return app;
    icon->setName(kIconName);
    const engine::Size iconSize = icon->getContentSize();
    const float side = std::min(iconSize.width, iconSize.height);
    if (side > 0) icon->setScale(mask->getContentSize().width / side);
    icon->setOpacity(0);
    icon->runAction(
        engine::Sequence::create(engine::DelayTime::create(kLayoutDelay), engine::FadeIn::create(kIconFade)));

    auto* clip = engine::ClippingNode::create();
    clip->setContentSize(mask->getContentSize());
    mask->getParent()->addChild(clip, -1);
    const engine::Vec2 at = clip->convertToNodeSpace(mask->getParent()->convertToWorldSpace(mask->getPosition()));
    icon->setPosition(at);
    clip->addChild(icon);
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrame(mask->getSpriteFrame());
    if (stencil) {
        stencil->setPosition(at);
        clip->setStencil(stencil);
    }
    clip->setAlphaThreshold(kMaskThreshold);
    clip->setInverted(false);
    return app;
}

void showAdsMessage(engine::Node* layout, float visibleWidth) {
    auto* frame = dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(layout, "ads_Image"));
    if (!frame) {
        engine::logWarning("Result dialog: the promotion layout has no frame ads_Image");
        return;
    }
    const std::string message = TavixAdsMgr::getInstance()->getAdsMsg(TavixAdsMgr::AppInfo());
    engine::Label* label = engine::Label::createWithSystemFont(message, kMessageFont, kMessageSize, {0, 0},
                                                               engine::TextHAlignment::Center,
                                                               engine::TextVAlignment::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    const engine::Size natural = label->getContentSize();
    const float widest = 0.88f * visibleWidth;
    // Too wide for one line: as many lines of the widest width as it takes.
    if (natural.width >= widest) {
        label->setDimensions(widest, natural.height * std::floor(natural.width / widest + 1));
    }
    const engine::Size size = label->getContentSize();
    frame->ignoreContentAdaptWithSize(false);
    frame->setContentSize({size.width + 20, size.height + 15});
    label->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(label);
}

void fadeOutIcon(engine::Node* layout, float seconds) {
    if (engine::Node* icon = UIHelper::getChild(layout, kIconName)) icon->runAction(engine::FadeOut::create(seconds));
}

void onAdsPanelTouch(engine::Node* layout, std::function<void()> onTouch) {
    auto* panel = dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(layout, "ads_panel"));
    if (!panel) {
        engine::logWarning("Result dialog: the promotion layout has no panel ads_panel");
        return;
    }
    panel->setTouchEnabled(true);
    using Phase = engine::ui::Widget::TouchEventType;
    panel->addTouchEventListener([onTouch = std::move(onTouch)](engine::Ref*, Phase phase) {
        if (phase == Phase::BEGAN) onTouch();
    });
}

}  // namespace result_dialog
