#pragma once

#include "engine/nodes/Scene.h"

// What the launch shows until the splash scene exists: the backdrop every
// scene has, the picture of the current mode's highest chapter.
class BackdropScene : public engine::Scene {
public:
    static BackdropScene* create();
    bool init() override;
};
