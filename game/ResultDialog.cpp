#include "game/ResultDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "menus/StartScene.h"
#include "platform/RemoteValues.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"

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


// A text of the file, or "" (logged) when it is not one.
std::string textOf(const Json::Value& value, const std::string& file, const std::string& what) {
    if (!value.isString()) {
        engine::logWarning("Result dialog: %s has no text %s; shown empty", file.c_str(), what.c_str());
        return "";
    }
    std::string text = value.asString();
    BaseFile::stringReplace(text, "\\n", "\n");
    return text;
}

}  // namespace

bool variantDue(bool isVariant) {
    // The manager is asked last because asking also picks the current app; on other level ends the
    // choice stays untouched. Counts 4, 8 and 12 qualify, and so does 0.
    return !isVariant && UIHelper::m_gameOverCounts % kLevelEndsPerVariant == 0 &&
           TavixAdsMgr::getInstance()->haveTavixAds();
}

std::string levelName(int chapter, int level) {
    // Mode 2, chapter 3, level 5 gives "gameModle2_3_5".
    return formatToString("gameModle%d_%d_%d", StartScene::_gameModle, chapter, level);
}

engine::Node* loadLayout(engine::Node* dialog, const std::string& layoutName) {
    engine::Node* layout = engine::LayoutLoader::createNodeWithVisibleSize(layoutName);
    // Lets the layout's opacity reach its children; without it, fading the layout would leave them
    // fully visible.
    layout->setCascadeOpacityEnabled(true);
    layout->setOpacity(0);
    dialog->addChild(layout, kLayoutZ);
    return layout;
}

void fadeInLater(engine::Node* dialog, engine::Node* layout) {
    // The reference is held by the delayed call, so the layout still exists when the delay ends
    // even if it has been removed from the dialog.
    engine::RefPtr<engine::Node> shown(layout);
    UIHelper::runAfter(dialog, kLayoutDelay, [shown] { shown->runAction(engine::FadeIn::create(kLayoutFade)); });
}

std::string fileText(const std::string& file, const std::string& member) {
    const Json::Value root = EncryptUtil::loadJsonFile(file, false);
    return textOf(platform::member(root, member.c_str()), file, member);
}

std::string fileTextAt(const std::string& file, const std::string& member, int index) {
    const Json::Value root = EncryptUtil::loadJsonFile(file, false);
    const Json::Value& list = platform::member(root, member.c_str());
    // Read, never indexed into: a short list must not grow.
    const Json::ArrayIndex at = static_cast<Json::ArrayIndex>(index);
    if (!list.isArray() || index < 0 || !list.isValidIndex(at)) {
        engine::logWarning("Result dialog: %s has no text %d in %s; shown empty", file.c_str(), index, member.c_str());
        return "";
    }
    return textOf(list[at], file, formatToString("%s[%d]", member.c_str(), index));
}

void setText(engine::Node* layout, const std::string& name, const std::string& text) {
    // Only direct children are searched, so a text nested deeper is reported as absent.
    if (auto* shown = dynamic_cast<engine::ui::Text*>(layout->getChildByName(name))) shown->setString(text);
    else engine::logWarning("Result dialog: the layout has no text %s", name.c_str());
}

engine::ui::Widget* hookButton(engine::Node* layout, const std::string& name, int tag,
                               std::function<void(engine::ui::Widget*)> onTap) {
    auto* button = dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(layout, name));
    if (!button) {
        engine::logWarning("Result dialog: the layout has no button %s", name.c_str());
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

TavixAdsMgr::AppInfo showOurAds(engine::Node* layout) {
    TavixAdsMgr* promotion = TavixAdsMgr::getInstance();
    // Taken before anything can fail, so every return hands back the current app, whether or not
    // its icon could be shown.
    const TavixAdsMgr::AppInfo app = promotion->m_curAppInfo;
    auto* mask = dynamic_cast<engine::Sprite*>(UIHelper::getChild(layout, "ads_mask"));
    if (!mask || !mask->getParent()) {
        engine::logWarning("Result dialog: the promotion layout has no picture ads_mask");
        return app;
    }
    // The mask itself is never drawn; its size, position and picture still shape the clipping
    // below.
    mask->setVisible(false);
    // The icon's file is named by the package: only a package name may name it.
    if (!platform::checkPackageName(app.pkg, "the promoted app's icon")) return app;
    engine::Sprite* icon = engine::Sprite::create(promotion->getIconFile(app, false));
    if (!icon) return app;
    icon->setName(kIconName);
    const engine::Size iconSize = icon->getContentSize();
    const float side = std::min(iconSize.width, iconSize.height);
    // The icon's shorter side is scaled to the mask's width, so the longer one overhangs and is
    // clipped. An icon of 200 by 100 in a mask 50 wide is scaled by 0.5 to 100 by 50. The test
    // avoids dividing by zero for an empty picture.
    if (side > 0) icon->setScale(mask->getContentSize().width / side);
    icon->setOpacity(0);
    // The icon has its own wait and fade, 2.3 s in all, so it is fully visible 1 s after a layout
    // whose fade began together with it.
    icon->runAction(
        engine::Sequence::create(engine::DelayTime::create(kLayoutDelay), engine::FadeIn::create(kIconFade)));

    auto* clip = engine::ClippingNode::create();
    clip->setContentSize(mask->getContentSize());
    // Added before the conversion below, which needs the clip's place in the tree. The z of -1
    // puts it behind siblings with a higher z, so the frame around the icon can cover its edge.
    mask->getParent()->addChild(clip, -1);
    // The mask's position is in its parent's coordinates; going through world space gives the same
    // spot inside the clip, and both icon and stencil use it.
    const engine::Vec2 at = clip->convertToNodeSpace(mask->getParent()->convertToWorldSpace(mask->getPosition()));
    icon->setPosition(at);
    clip->addChild(icon);
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrame(mask->getSpriteFrame());
    if (stencil) {
        stencil->setPosition(at);
        clip->setStencil(stencil);
    }
    // Stencil pixels must have more alpha than this to let the icon through, so the mask's
    // transparent corners cut it to shape.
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
    // Measured with no width limit, so this is the size of the unwrapped message and its height
    // can serve as the line height.
    const engine::Size natural = label->getContentSize();
    const float widest = 0.88f * visibleWidth;
    // Too wide for one line: as many lines of the widest width as it takes.
    if (natural.width >= widest) {
        // The floor of the quotient plus one leaves room for the last, partly filled line. On a
        // screen 640 wide the limit is 563.2, so a message 1200 wide and 36 high gets 3 lines, 108
        // high.
        label->setDimensions(widest, natural.height * std::floor(natural.width / widest + 1));
    }
    // Read again because wrapping may have changed the size; the frame is fitted around this one,
    // with 10 to spare at each side and 7.5 above and below.
    const engine::Size size = label->getContentSize();
    // Makes the frame keep the size set next instead of taking its picture's own size.
    frame->ignoreContentAdaptWithSize(false);
    frame->setContentSize({size.width + 20, size.height + 15});
    label->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(label);
}

void fadeOutIcon(engine::Node* layout, float seconds) {
    // Finds nothing when showOurAds stopped before adding the icon, and then nothing happens.
    if (engine::Node* icon = UIHelper::getChild(layout, kIconName)) icon->runAction(engine::FadeOut::create(seconds));
}

}  // namespace result_dialog
