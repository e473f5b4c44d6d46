#pragma once

#include <string>

#include "promotion/popups/PromotionHost.h"

namespace engine {
class Node;
}

// What the share-for-hints dialog over a level needs of the level's display:
// the pop-ups' host, the opening and closing of a dialog's layout, and the
// hint counter. The level's heads-up display derives from it.
class GiftHost : public PromotionHost {
public:
    // Plays the opening (frames 0-25) or closing (30-55) animation of a dialog's layout on it.
    virtual void inSonScene(engine::Node* node, const std::string& timelineFile) = 0;
    virtual void outSonScene(engine::Node* node, const std::string& timelineFile) = 0;
    // The counter shows the hints held, with a pulse of `factor`.
    virtual void showGiftedTips(float factor) = 0;
};
