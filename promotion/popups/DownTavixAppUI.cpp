#include "promotion/popups/DownTavixAppUI.h"

#include "engine/io/KeyValueStore.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "promotion/popups/PromotionHost.h"
#include "services/UmengConfigMgr.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kLayout = "appdown_layer.csb";
constexpr const char* kNodeTimeline = "appdown_node.csb";
constexpr const char* kNode = "AppDonwNode";
constexpr const char* kTitleText = "AppdownTitleText";
constexpr const char* kUpText = "AppdownUpText";
constexpr const char* kText = "AppdownText";
constexpr const char* kDownButton = "AppdownBT";
constexpr const char* kBackButton = "BackBT";
constexpr float kCoverInTime = 0.5f, kCoverOutTime = 0.01f, kCoverOpacity = 200;

}  // namespace

bool DownTavixAppUI::show(engine::Node* scene) {
    if (!scene || !UmengConfigMgr::getInstance()->isCanDownTavixApp()) return false;
    if (UIHelper::m_inSelectCounts % kEveryEntries != 0) return false;
    DownTavixAppUI* offer = create();
    if (!offer) return false;
    // The offer gives the scene its input back when it closes, so it takes it while it is up.
    PromotionHost::setInput(PromotionHost::of(scene), false);
    scene->addChild(offer, kZOrder);
    return true;
}

DownTavixAppUI* DownTavixAppUI::create() { return engine::createAutoreleased<DownTavixAppUI>(); }

bool DownTavixAppUI::init() {
    if (!BaseLayer::init()) return false;
    _isCanClick = true;
    addCsbNode();
    listenBackKey();
    return true;
}

void DownTavixAppUI::onEnter() {
    BaseLayer::onEnter();
    _host = PromotionHost::of(getParent());
    PromotionHost::coverIn(_host, kCoverInTime, kCoverOpacity);
}

void DownTavixAppUI::addCsbNode() {
    _layout = UIHelper::createCsbNode(kLayout, "", false);
    addChild(_layout, 1);
    _nodeTimeline = UIHelper::createActionTimeline(kNodeTimeline, "animation0", false);
    if (engine::Node* node = UIHelper::getChild(_layout, kNode)) node->runAction(_nodeTimeline);
    else _layout->runAction(_nodeTimeline);
    setText();
    setBTsEvet();
}

void DownTavixAppUI::setText() {
    showText(UIHelper::getChild(_layout, kTitleText), "TID_APPDOWN_TEXT_TITLE");
    showText(UIHelper::getChild(_layout, kUpText), "TID_APPDOWN_TEXT_UP");
    showText(UIHelper::getChild(_layout, kText), "TID_APPDOWN_TEXT");
}

void DownTavixAppUI::setBTsEvet() {
    _downButton = listenButton(UIHelper::getChild(_layout, kDownButton), "TID_APPDOWN_BT");
    listenButton(UIHelper::getChild(_layout, kBackButton));
}

void DownTavixAppUI::onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !_isCanClick) return;
    UIHelper::playKeyEffect();
    UIHelper::buttonDoShake(button);
    _isCanClick = false;
    if (button == _downButton) {
        // Stored before the link opens: the player may be gone the moment it does.
        engine::KeyValueStore::getInstance()->setBoolForKey(kDownloadingKey, true);
        engine::KeyValueStore::getInstance()->flush();
        UmengConfigMgr::getInstance()->toDownloadTavixApp();
    }
    doExitLayer();
}

void DownTavixAppUI::onBackKey() {
    UIHelper::playKeyEffect();
    doExitLayer();
}

void DownTavixAppUI::doExitLayer() {
    _isCanClick = false;
    _nodeTimeline->play("animation1", false);
    after(kCloseTime, [this] {
        PromotionHost::coverOut(_host, kCoverOutTime);
        PromotionHost::setInput(_host, true);
        removeFromParent();
    });
}
