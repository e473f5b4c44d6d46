#include "menus/StartScene.h"

// Builds the main menu as a swipeable row of mode pages over a tinted backdrop and keeps the shown
// page, the static current mode, the caption, the dots and the backdrop in step. Creation runs in
// a fixed order: backdrop, texts, layout with its page view, then repeating effects; a short delay
// later the last mode played is restored and the buttons are wired. A page turn sets the mode,
// which Start then uses to open the tutorial or the level selection. One input switch covers
// buttons, paging and the Back key, and is turned off while a press or dialog is being handled.
int StartScene::_gameModle = 1;
// Written by createBackGround as the opposite of the select screen's flip flag, so the two
// backdrops end up mirrored to each other.
bool StartScene::_isStartBgFlipY = false;

int StartScene::getGameModle() { return _gameModle; }
