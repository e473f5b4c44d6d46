/*
 * A single init serves both factories: chapter 0 stands for no chosen level and gives the backdrop
 * of getMaxLevl() alone, while a chapter above 0 gives that chapter's backdrop and a label.
 */
#include "app/DeveloperScene.h"

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "menus/BaseSelectScene.h"
#include "menus/StartScene.h"
#include "ui/BackGround.h"
#include "ui/Formatter.h"

DeveloperScene* DeveloperScene::create() { return engine::createAutoreleased<DeveloperScene>(0, 0); }

DeveloperScene* DeveloperScene::createLevel(int mode, int chapter, int level) {
    // Set before the scene is built, so whatever init creates already sees the new mode, chapter
    // and level.
    StartScene::_gameModle = mode;
    BaseSelectScene::_bigLevel = chapter;
    BaseSelectScene::_smallLevel = level;
    return engine::createAutoreleased<DeveloperScene>(chapter, level);
}

bool DeveloperScene::init(int chapter, int level) {
    if (!Scene::init()) return false;
    BackGround* background = BackGround::create();
    background->createBgSprites(chapter > 0 ? chapter : background->getMaxLevl(), 255);
    addChild(background, 0);
    if (chapter > 0) {
        engine::Size size = engine::Director::getInstance()->getVisibleSize();
        // Chapter 3 and level 7 show as "3-7".
        engine::Label* name = engine::Label::createWithTTF(formatToString("%d-%d", chapter, level), "zumd.ttf", 48);
        name->setPosition(size.width / 2, size.height - 120);
        addChild(name, 1);
    }
    return true;
}
