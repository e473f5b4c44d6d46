#pragma once

#include "engine/nodes/Scene.h"

// What the launch shows until the splash and level scenes exist: the backdrop
// every scene has and, for a level opened by the developer option, its name.
class DeveloperScene : public engine::Scene {
public:
    // The backdrop of the current mode's highest chapter.
    static DeveloperScene* create();
    // A level chosen as the select scene chooses one: mode, chapter and level go
    // to their statics, where the level scene reads them.
    static DeveloperScene* createLevel(int mode, int chapter, int level);

    bool init(int chapter, int level);
};
