#include "promotion/popups/ConfirmPromotionFollow.h"

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "platform/TPlatform.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/popups/PromotionFollowUI.h"
#include "promotion/popups/PromotionHost.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "copy_weixin_layer.csb";
constexpr const char* kNodeTimeline = "copy_weixin_node.csb";
constexpr const char* kNode = "copy_node";
constexpr const char* kText = "copy_text";
constexpr const char* kAccountText = "copy_account_text";
constexpr const char* kCopyButton = "copy_button";
constexpr const char* kBackButton = "back_button";
constexpr const char* kToast = "noweixin.csb";
constexpr const char* kToastText = "NoweixinText";
constexpr const char* kToastEnd = "NoFollowRunEndCallBack";

}  // namespace

ConfirmPromotionFollow* ConfirmPromotionFollow::create(engine::Node* parent) {
    return engine::createAutoreleased<ConfirmPromotionFollow>(parent);
}

bool ConfirmPromotionFollow::init(engine::Node* parent) {
    if (!BaseLayer::init()) return false;
    _isCanClick = true;
    _host = PromotionHost::of(parent);
    addCsbNode();
    listenBackKey();
    return true;
}

void ConfirmPromotionFollow::addCsbNode() {
    loadLayout(kLayout);
    runNodeTimeline(kNodeTimeline, UIHelper::getChild(_layout, kNode));
    _nodeTimeline->gotoFrameAndPause(_nodeTimeline->getStartFrame());
    _nodeTimeline->play("In", false);
    setText();
    setBTEvents();
}

void ConfirmPromotionFollow::setText() {
    showText(UIHelper::getChild(_layout, kText), "TID_CONFIRM_WX_TEX");
    // The name the player pastes into WeChat's search.
    UIHelper::setText(UIHelper::getChild(_layout, kAccountText), PlatformSettings::kOfficialAccountName);
}

void ConfirmPromotionFollow::setBTEvents() {
    listenButton(UIHelper::getChild(_layout, kBackButton));
    _followButton = listenButton(UIHelper::getChild(_layout, kCopyButton), "TID_CONFIRM_WX_BT");
}

void ConfirmPromotionFollow::doFollow() {
    if (!followWechate()) {
        doFailFollow();
        return;
    }
    doSuccessFollow();
}

bool ConfirmPromotionFollow::followWechate() {
    if (!TPlatform::openApp(kWeChatPackage)) return false;
    TPlatform::copyMgr(PlatformSettings::kOfficialAccountName);
    return true;
}

void ConfirmPromotionFollow::doSuccessFollow() {
    PromotionFollowUI::markFollowPending();
    doBack();
}

void ConfirmPromotionFollow::doFailFollow() {
    setNodeEnable(_isCanClick, false, true, kFailBlock);
    engine::Node* parent = getParent();
    if (!parent) return;
    engine::Node* toast = engine::LayoutLoader::createNodeWithVisibleSize(kToast);
    parent->addChild(toast, kToastZOrder);
    showText(UIHelper::getChild(toast, kToastText), "TID_NOWEIXIN_TEXT");
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(kToast);
    toast->runAction(timeline);
    if (!timeline->play("Run", false)) timeline->gotoFrameAndPlay(timeline->getStartFrame(), false);
    UIHelper::removeAtEnd(toast, timeline, kToastEnd);
}
