#include "menus/StartScene.h"

int StartScene::_gameModle = 1;

int StartScene::getGameModle() { return _gameModle; }
