/*
 * The static pointer is set once, and the object is never deleted.
 */
#include "storage/GameInstance.h"

GameInstance* GameInstance::getInstance() {
    static GameInstance* instance = new GameInstance();
    return instance;
}
