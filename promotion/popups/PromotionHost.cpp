#include "promotion/popups/PromotionHost.h"

#include "engine/nodes/Node.h"
#include "ui/BackGround.h"

PromotionHost* PromotionHost::of(engine::Node* node) { return dynamic_cast<PromotionHost*>(node); }

void PromotionHost::coverIn(PromotionHost* host, float seconds, float opacity) {
    if (BackGround* covers = host ? host->getPromotionCovers() : nullptr) covers->coverInAction(seconds, opacity);
}

void PromotionHost::coverOut(PromotionHost* host, float seconds) {
    if (BackGround* covers = host ? host->getPromotionCovers() : nullptr) covers->coverOutAction(seconds);
}

void PromotionHost::setInput(PromotionHost* host, bool on) {
    if (host) host->setPromotionHostInput(on);
}
