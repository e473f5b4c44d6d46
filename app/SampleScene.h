#pragma once

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

// The engine's drawing sample, shown by the desktop program until the game's own
// first scene takes over: a card that keeps turning over in perspective, a label
// with Chinese text, a fountain of sparks, and a burst with a sound where you tap.
class SampleScene : public engine::Scene {
public:
    static SampleScene* create();
    bool init() override;
    void onEnter() override;

    engine::Sprite* getCard() const { return _card; }

private:
    void turnCard();

    engine::Sprite* _card = nullptr;
    int _turns = 0;
};
