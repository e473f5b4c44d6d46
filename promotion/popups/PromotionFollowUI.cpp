#include "promotion/popups/PromotionFollowUI.h"

#include "engine/io/KeyValueStore.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "platform/TPlatform.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/popups/ConfirmPromotionFollow.h"
#include "promotion/popups/PromotionHost.h"
#include "services/UmengConfigMgr.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "attention_weixin_layer.csb";
constexpr const char* kNodeTimeline = "attention_weixin_node.csb";
constexpr const char* kNode = "attention_node";
constexpr const char* kText = "attention_text";
constexpr const char* kFollowButton = "attention_button";
constexpr const char* kBackButton = "back_button";
constexpr float kCoverInTime = 0.3f, kCoverOpacity = 200;
constexpr int kConfirmZOrder = 100;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

bool PromotionFollowUI::showUI(engine::Node* parent, int z) {
    if (!parent || !UmengConfigMgr::getInstance()->isFollowEnabled()) return false;
    if (UIHelper::getInGameNums() < kLeastLaunches || store()->getBoolForKey(kGiftGrantedKey, false)) return false;
    if (UIHelper::getChild(parent, kName)) return false;
    int64_t now = UIHelper::nowSeconds();
    auto last = static_cast<int64_t>(store()->getDoubleForKey(kLastShownKey, static_cast<double>(now)));
    bool shown = store()->getBoolForKey(kShownKey, false);
    // A clock set back before the last showing waits until it has caught up.
    if (shown && now - last <= kShowEvery) return false;
    PromotionFollowUI* invitation = create(parent);
    if (!invitation) return false;
    invitation->setName(kName);
    parent->addChild(invitation, z);
    store()->setDoubleForKey(kLastShownKey, static_cast<double>(now));
    store()->setBoolForKey(kShownKey, true);
    store()->flush();
    return true;
}

PromotionFollowUI* PromotionFollowUI::create(engine::Node* parent) {
    return engine::createAutoreleased<PromotionFollowUI>(parent);
}

bool PromotionFollowUI::init(engine::Node* parent) {
    if (!BaseLayer::init()) return false;
    _isCanClick = false;
    _host = PromotionHost::of(parent);
    addCsbNode();
    after(kInputDelay, [this] { _isCanClick = true; });
    setText();
    setBTEvents();
    listenBackKey();
    return true;
}

void PromotionFollowUI::onEnter() {
    BaseLayer::onEnter();
    PromotionHost::coverIn(_host, kCoverInTime, kCoverOpacity);
}

void PromotionFollowUI::addCsbNode() {
    loadLayout(kLayout);
    runNodeTimeline(kNodeTimeline, UIHelper::getChild(_layout, kNode));
    _nodeTimeline->play("In", false);
}

void PromotionFollowUI::setText() { showText(UIHelper::getChild(_layout, kText), "TID_FOLLOW_WX_TEXT"); }

void PromotionFollowUI::setBTEvents() {
    _followButton = listenButton(UIHelper::getChild(_layout, kFollowButton), "TID_FOLLOW_WX_BT");
    listenButton(UIHelper::getChild(_layout, kBackButton));
}

void PromotionFollowUI::markFollowPending() {
    UIHelper::m_inFollowTime = UIHelper::nowSeconds();
    store()->setBoolForKey(kFollowingKey, true);
    store()->flush();
}

void PromotionFollowUI::doFollow() {
    if (engine::Device::getLanguage() != engine::Language::Chinese) {
        markFollowPending();
        doBack();
        TPlatform::openOutsideLink(PlatformSettings::kFacebookPageUrl, "the maker's page");
        return;
    }
    _isCanClick = false;
    // The confirmation takes over the dimmed display; the invitation goes last, touching nothing after.
    doUIExit(_nodeTimeline, [this] {
        if (engine::Node* parent = getParent()) parent->addChild(ConfirmPromotionFollow::create(parent), kConfirmZOrder);
        removeFromParent();
    }, "Out", kCloseTime);
}

void PromotionFollowUI::doSuccessFollow() {
    markFollowPending();
    doBack();
}

void PromotionFollowUI::doFailFollow() {
    setNodeEnable(_isCanClick, false, true, kFailBlock);
    _nodeTimeline->play("Noweixin", false);
}
