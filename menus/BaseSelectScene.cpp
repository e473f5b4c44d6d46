#include "menus/BaseSelectScene.h"

int BaseSelectScene::_bigLevel = 1;
int BaseSelectScene::_smallLevel = 1;
int BaseSelectScene::_lastGameColor = 1;
int BaseSelectScene::_whereToSelect = 0;
float BaseSelectScene::_scrollScale = 1.0f;
