#include "promotion/popups/FollowPopup.h"

#include "engine/ui/Button.h"
#include "promotion/popups/PromotionHost.h"
#include "ui/UIHelper.h"

void FollowPopup::onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) {
    if (!_isCanClick) return;
    UIHelper::buttonDoShake(button);
    // One click a press, when it ends.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    UIHelper::playKeyEffect();
    if (button == _followButton) {
        _isCanClick = false;
        after(kFollowDelay, [this] { doFollow(); });
    } else {
        doBack();
    }
}

void FollowPopup::onBackKey() {
    UIHelper::playKeyEffect();
    doBack();
}

void FollowPopup::doBack() {
    _isCanClick = false;
    PromotionHost::coverOut(_host, kCoverOutTime);
    doUIExit(_nodeTimeline, [this] { removeFromParent(); }, "Out", kCloseTime);
}
