#include "promotion/popups/DownOfficialVersionUI.h"

#include "engine/core/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "platform/RemoteValues.h"
#include "platform/TPlatform.h"
#include "promotion/popups/PromotionHost.h"
#include "services/UmengConfigMgr.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "official_layer.csb";
constexpr const char* kNodeTimeline = "official_node.csb";
constexpr const char* kNode = "official_node";
constexpr const char* kTitleText = "OfficialTitleText";
constexpr const char* kUpText = "OfficialUpText";
constexpr const char* kText = "OfficialText";
constexpr const char* kDownButton = "DownOfficalBT";
constexpr const char* kBackButton = "BackBT";
constexpr float kCoverInTime = 0.5f, kCoverOpacity = 200;

}  // namespace

bool DownOfficialVersionUI::showDownOfficialVersionUI(engine::Node* menu) {
    if (!menu || !UmengConfigMgr::getInstance()->isCanShowOfficialDown()) return false;
    DownOfficialVersionUI* prompt = create(menu);
    if (!prompt) return false;
    // The prompt gives the menu its input back when it closes, so it takes it while it is up.
    PromotionHost::setInput(prompt->_host, false);
    menu->addChild(prompt, kZOrder);
    return true;
}

DownOfficialVersionUI* DownOfficialVersionUI::create(engine::Node* menu) {
    return engine::createAutoreleased<DownOfficialVersionUI>(menu);
}

bool DownOfficialVersionUI::init(engine::Node* menu) {
    if (!BaseLayer::init()) return false;
    _isCanClick = true;
    _host = PromotionHost::of(menu);
    _mustUpdate = UmengConfigMgr::getInstance()->isMustUpOfficial();
    addCsbNode();
    listenBackKey();
    return true;
}

void DownOfficialVersionUI::addCsbNode() {
    loadLayout(kLayout);
    runNodeTimeline(kNodeTimeline, UIHelper::getChild(_layout, kNode));
    PromotionHost::coverIn(_host, kCoverInTime, kCoverOpacity);
    _nodeTimeline->play("animation0", false);
    setText();
    setBTsEvet();
}

void DownOfficialVersionUI::setText() {
    if (!UIHelper::setText(UIHelper::getChild(_layout, kText), UmengConfigMgr::getInstance()->getUpdes()))
        engine::logWarning("%s has no %s", kLayout, kText);
    showText(UIHelper::getChild(_layout, kTitleText), "TID_OFFICIAL_TITLE");
    showText(UIHelper::getChild(_layout, kUpText), "TID_OFFICIAL_UPTEXT");
}

void DownOfficialVersionUI::setBTsEvet() {
    _downButton = listenButton(UIHelper::getChild(_layout, kDownButton), "TID_OFFICIAL_BT");
    engine::Node* back = UIHelper::getChild(_layout, kBackButton);
    if (_mustUpdate) {
        if (back) back->setVisible(false);
    } else {
        listenButton(back);
    }
}

void DownOfficialVersionUI::onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !_isCanClick) return;
    UIHelper::playKeyEffect();
    UIHelper::buttonDoShake(button);
    if (button != _downButton) {
        doExitLayer();
        return;
    }
    fetchUpdate();
    if (_mustUpdate) setNodeEnable(_isCanClick, false, true, kMustUpdateBlock);
    else doExitLayer();
}

void DownOfficialVersionUI::fetchUpdate() {
    UmengConfigMgr* switches = UmengConfigMgr::getInstance();
    std::string link = switches->getUpUrl();
    bool apk = link.find(".apk") != std::string::npos;
    if (apk && platform::isHttpsLink(link)) {
        TPlatform::downloadApk(link, switches->getVersionCode());
        return;
    }
    // The download manager takes APKs over https only; the browser still fetches this one.
    if (apk) engine::logWarning("the update's APK link is not https; opening it in the browser");
    switches->downOfficialVersion();
}

void DownOfficialVersionUI::onBackKey() {
    if (_mustUpdate) return;
    UIHelper::playKeyEffect();
    doExitLayer();
}

void DownOfficialVersionUI::doExitLayer() {
    _isCanClick = false;
    PromotionHost::coverOut(_host, kCloseTime);
    _nodeTimeline->play("animation1", false);
    after(kCloseTime, [this] {
        PromotionHost::setInput(_host, true);
        removeFromParent();
    });
}
