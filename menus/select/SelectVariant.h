#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "menus/select/BaseSelectScene.h"
#include "storage/BaseFile.h"
#include "ui/Formatter.h"

// What the three select scenes share: a mode, its chapter count, its map (the
// checkpoint layout of that mode), its progress file and its button pictures.
template <typename Self, int Mode, int Chapters>
class SelectVariant : public BaseSelectScene {
public:
    // A plain scene holding the variant, over the three checkpoint layouts in mode order.
    static engine::Scene* createScene(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
        engine::Scene* scene = engine::Scene::create();
        if (Self* layer = create(layout1, layout2, layout3)) scene->addChild(layer);
        else engine::logError("Select scene: the scene of mode %d could not be built", Mode);
        return scene;
    }
    static Self* create(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
        return engine::createAutoreleased<Self>(layout1, layout2, layout3);
    }
    virtual bool init(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3) {
        return initVariant(Mode, Chapters, layout1, layout2, layout3);
    }

    std::string getSuccessFile() override { return BaseFile::getSuccessLevelFile(Mode); }
    std::string getBTFiles(int chapter, int look) override {
        std::string name = formatToString("select_button%d_%d.png", chapter, look);
        setUIFile(name);
        return name;
    }
    void setSpecialSilhoue(engine::Sprite*, int) override {}
    void doSpecialNewLevel() override {}
    void doBGResource() override {}
};
