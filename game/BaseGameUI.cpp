#include "game/BaseGameUI.h"

bool BaseGameUI::_isTipsing = false;
bool BaseGameUI::_isRestart = false;
bool BaseGameUI::_isSuspending = false;
