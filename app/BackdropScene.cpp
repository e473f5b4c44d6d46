/*
 * Builds a scene whose only child is a BackGround, with its sprites made before it is added.
 */
#include "app/BackdropScene.h"

#include "ui/BackGround.h"

BackdropScene* BackdropScene::create() { return engine::createAutoreleased<BackdropScene>(); }

bool BackdropScene::init() {
    if (!Scene::init()) return false;
    BackGround* background = BackGround::create();
    background->createBgSprites(background->getMaxLevl(), 255);
    addChild(background, 0);
    return true;
}
