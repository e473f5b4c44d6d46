#include "promotion/list/TavixGameEntrance.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "promotion/list/PromotionLook.h"
#include "promotion/list/TavixAdsUI.h"
#include "services/TavixAdsMgr.h"
#include "ui/UIHelper.h"

TavixGameEntrance::TavixGameEntrance(engine::Vec2 position)
    : m_visibleSize(engine::Director::getInstance()->getVisibleSize()), m_position(position) {
    if (m_position.x <= 0.5f) m_position = {0.7f * m_visibleSize.width, m_visibleSize.height + 30};
}

TavixGameEntrance* TavixGameEntrance::create(engine::Vec2 position) {
    auto* layer = new TavixGameEntrance(position);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void TavixGameEntrance::registerWithManager() {
    TavixAdsMgr::getInstance()->setEntranceMaker([](engine::Vec2 position) { return create(position); });
}

bool TavixGameEntrance::init() {
    if (!BaseLayer::init()) return false;
    initButton();
    return true;
}

void TavixGameEntrance::initButton() {
    using namespace engine;
    auto* button = ui::Button::create(promotion_look::kEntrancePicture, promotion_look::kEntrancePicture);
    button->setAnchorPoint({0.5f, 1});
    button->setPosition(m_position);
    button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { btnCallBack(sender, type); });
    addChild(button);
    button->setOpacity(0);
    button->runAction(FadeIn::create(1.5f));
    // A nudge every now and then, back to where it hangs.
    button->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.1f, {0, -4}),
                                                             MoveBy::create(0.1f, {0, -2}),
                                                             MoveTo::create(0.3f, m_position))));
}

void TavixGameEntrance::btnCallBack(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    UIHelper::playKeyEffect();
    if (TavixAdsUI* list = TavixAdsUI::create(TavixAdsMgr::AppInfo(), true)) {
        list->setTag(kListTag);
        addChild(list, TavixAdsUI::kZOrder);
    }
}
