#include "game/level/LevelDialog.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/level/StopLayer.h"
#include "platform/TPlatform.h"
#include "ui/DialogText.h"
#include "ui/UIHelper.h"

namespace level_dialog {

namespace {

constexpr const char* kMsgTipsLayout = "Scene/MsgTipsUI.csb";
constexpr int kMsgTipsZ = 100;
constexpr uint8_t kFreeHintShade = 153;

}  // namespace

engine::ui::Widget* hookButton(engine::Node* layout, const std::string& name, int tag,
                               std::function<void(engine::ui::Widget*)> onTap) {
    auto* button = dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(layout, name));
    if (!button) {
        engine::logWarning("Dialog: the layout has no button %s", name.c_str());
        return nullptr;
    }
    button->setTouchEnabled(true);
    button->setEnabled(true);
    button->setTag(tag);
    using Phase = engine::ui::Widget::TouchEventType;
    button->addTouchEventListener([onTap = std::move(onTap)](engine::Ref* sender, Phase phase) {
        if (phase == Phase::ENDED) onTap(static_cast<engine::ui::Widget*>(sender));
    });
    return button;
}

engine::Node* openMsgTips(engine::Node* parent, std::function<void(engine::ui::Widget*)> onTap) {
    engine::Node* offer = engine::LayoutLoader::createNodeWithVisibleSize(kMsgTipsLayout);
    offer->setName(kMsgTipsName);
    parent->addChild(offer, kMsgTipsZ);
    engine::Node* root = UIHelper::getChild(offer, "rootNode");
    if (!root) {
        engine::logWarning("Dialog: %s has no rootNode", kMsgTipsLayout);
        return offer;
    }
    auto clicked = [onTap = std::move(onTap)](engine::ui::Widget* button) {
        UIHelper::playKeyEffect();
        UIHelper::buttonDoShake(button);
        onTap(button);
    };
    for (const char* name : {"PlayVideoBT", "closeBtn"}) hookButton(root, name, -1, clicked);
    return offer;
}

void showFreeHintOffer(engine::Node* offer, float visibleWidth) {
    engine::Node* root = UIHelper::getChild(offer, "rootNode");
    if (!root) return;
    if (auto* panel = dynamic_cast<engine::ui::Layout*>(root)) panel->setBackGroundColorOpacity(kFreeHintShade);
    if (auto* title = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(root, "title"))) title->setString("恭喜您");
    if (auto* tips = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(root, "tips"))) {
        tips->setString("获得一个免费提示");
        tips->setPositionX(visibleWidth * 0.45f);
        // The hint picture follows the text.
        if (engine::Node* hint = UIHelper::getChild(root, "appdown_2_2")) {
            hint->setPositionX(tips->getPositionX() + tips->getContentSize().width / 2 + 40);
        }
    }
    if (auto* claim = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(root, "PlayVideoText"))) {
        claim->setString("立即领取");
        // The video picture leads the text.
        if (engine::Node* video = UIHelper::getChild(root, "shiping_1")) {
            video->setPositionX(claim->getPositionX() - claim->getContentSize().width / 2 - 35);
        }
    }
}

void showNoVideo(engine::Node* offer) {
    engine::Node* root = offer ? UIHelper::getChild(offer, "rootNode") : nullptr;
    engine::Node* notice = root ? UIHelper::getChild(root, "NoVedioTipsPanel") : nullptr;
    if (!notice) return;
    if (auto* text = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(notice, "NoVedioTipsText"))) {
        text->setString("当前没有广告");
    }
    showNotice(notice);
}

void showNotice(engine::Node* panel) {
    if (!panel) return;
    panel->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.3f), engine::DelayTime::create(1.0f), engine::FadeOut::create(0.3f)}));
}

void shareScreenshot(engine::Node* node, const std::string& title, const std::string& text) {
    StopLayer::saveToFile(node, kScreenshot, [title, text](engine::RenderTexture*, const std::string&) {
        TPlatform::systemShare(title, text, dialog_text::shareLink(), kScreenshot);
    });
}

}  // namespace level_dialog
