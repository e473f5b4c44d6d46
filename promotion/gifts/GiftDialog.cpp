#include "promotion/gifts/GiftDialog.h"

#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "promotion/gifts/GiftShare.h"

GiftDialog::~GiftDialog() { stopWatching(); }

void GiftDialog::onExit() {
    PromotionPopup::onExit();
    stopWatching();
}

void GiftDialog::setButtonsEnabeld(bool on) {
    if (on && _isLeaving) return;
    for (engine::ui::Button* button : {_shareButton, _backButton}) {
        if (button) button->setEnabled(on);
    }
    _isCanClick = on;
}

void GiftDialog::watchShares(std::function<void()> onShare) {
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this, onShare = std::move(onShare)](engine::Ref*) {
            if (_isGiven) return;
            _isGiven = true;
            onShare();
        },
        gift_share::kShareNotice);
}

void GiftDialog::stopWatching() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void GiftDialog::startLeaving() {
    setButtonsEnabeld(false);
    _isLeaving = true;
}

void GiftDialog::listenButtons() {
    if (_shareButton) _shareButton->setVisible(false);
    listenButton(_shareButton);
    listenButton(_backButton);
}
