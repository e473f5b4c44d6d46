// The desktop program: runs the game's engine headless until the window comes.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->step(frames);
    director->end();
    return 0;
}
