#include "game/BaseHelpScene.h"

// Static, so the choice survives the change of scene. chgScene() reads it and does not clear it.
bool BaseHelpScene::_isStartToHelp = false;
