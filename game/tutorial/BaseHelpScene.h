#pragma once

#include <string>

#include <json/value.h>

#include "engine/core/RefPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/board/BaseGameLogic.h"
#include "ui/flow/Screens.h"

namespace engine {
class EventListener;
}

// The board of an interactive tutorial: a fixed series of small boards
// ("steps") with a caption above them and a demonstration of the move, each
// board's end judged by the tutorial itself, and at the end the way to the
// chapter's story or to the level-select scene. No heads-up display, heroes,
// hint counter or back key. HelpScene (modes 1 and 3) and HelpScene2 (mode 2)
// write the script.
//
// Files: the board of a step "helpLevel<mode>_<step>" (a level board), its
// stored solution "helpTips<mode>_<step>" (a level's hint file) and the
// captions "helpText" (with the language ending) + ".json": key -> text.
class BaseHelpScene : public BaseGameLogic {
public:
    // The tutorial was entered as part of the first start: its end leads to the
    // first chapter's story, and the first way back from a level starts the
    // select scene's music (the level scene clears it then, not the tutorial).
    static bool _isStartToHelp;

    int _helpStep = 1;  // the board being played, from 1
    engine::Label* _helpLabel = nullptr;
    Json::Value _helpTexts;
    // The light-dot demo (all empty when none is on screen).
    engine::RefPtr<engine::DrawNode> _tipsStencil;
    engine::RefPtr<engine::ClippingNode> _tipsClipper;
    std::vector<engine::RefPtr<engine::Sprite>> _tipsDots;
    engine::RefPtr<engine::Sprite> _tipsLine;
    engine::Sprite* _handSprite = nullptr;  // made on first use, hidden afterwards
    int _helpFailCount = 0;                 // failed tries on this board (mode 2 counts)
    bool _isHelpTipsing = false;            // the board's solution is being replayed
    screens::Layouts checkpointLayouts;

    // Builds the board of _helpStep; a board that cannot be read is logged and
    // the tutorial ends where it would have ended.
    void creatSprites(bool keepColours = false) override;
    virtual void checkHelpGameOver() = 0;
    virtual void doSucces(Json::Value texts) = 0;
    virtual void replaceSelect() = 0;
    // Frees the sprite sheets (a subclass adds its own); freeResources() calls it once.
    virtual void doResouce();
    void freeResources();
    // Replays the board's stored solution; false (logged, input given back)
    // when the board has none.
    virtual bool doTips();

    bool init() override;
    void onExit() override;
    void update(float dt) override;
    void doTouchEnd() override;
    bool doTipsTouchEnd() override;
    void doActiveAfter() override;
    // A path cell shows the code the tutorial's rules gave it, so the board
    // on screen is the board its end is judged by.
    std::string getDoFlipFile(PlaySprite* first, PlaySprite* cell) override;
    bool isAllUIBTsEnabeld() override { return true; }
    void tipingChangSprite(PlaySprite*, PlaySprite*) override {}
    void createListenerTouch() override;
    // A press starts a path on a start (or mode 2's magic) cell; a drag onto
    // an older cell of the path shows the error caption for 1.5 s.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

    void createBackGround();
    // Board 1, its caption, the fade-in, the touch listener and the update.
    void initHelp();
    // The caption of key: faded out, changed, 0.2 s later faded in (each
    // `duration`), or without fade: changed and faded in.
    void setHelpText(const std::string& key, float duration, bool fade);
    // The caption of key for a while, then the caption of back (both with
    // 0.8 s fades); a caption change or the board's end cancels the return.
    void showBriefly(const std::string& key, float seconds, const std::string& back);
    void cancelBriefCaption();
    // The caption label with the two welcome captions, faded out from 5 s.
    void createLabel();
    void refreshLabelPostY(float y);
    // The caption of a key ("" for a missing one), line breaks applied.
    std::string helpText(const std::string& key) const;

    // ---- the demos ----
    void createTipsSprites(int index);
    engine::Sprite* getHand();
    void moveHand(engine::Vec2 from, engine::Vec2 to);
    void tipsAction(engine::Sprite* sprite, engine::Vec2 start);
    void updateTipsSprite(float dt);
    void removeTipsSprites();

    // Rebuilds the board of _helpStep (with its replay after two failures).
    void restartSprites();
    void fadeAll(bool fadeIn, float seconds);
    // Leaves for the chapter's story (first start) or the select scene.
    void chgScene();
    // Stops taking touches: removes this tutorial's own listener only.
    void removeTouchListener();
    // Removes the cells, puts the caption in the middle of the screen.
    void clearForEnd();

    // The names of the board and the solution of the current mode and step.
    std::string boardFileName() const;
    std::string tipsFileName() const;

protected:
    // A new plain scene holding a new tutorial T (nullptr when it cannot be made).
    template <typename T>
    static engine::Scene* sceneWith() {
        T* layer = engine::createAutoreleased<T>();
        if (!layer) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }
    // Opens the select scene of a mode over checkpointLayouts, through white
    // in 1 s (the first chapter's level when that map cannot be made).
    void openSelectScene(int mode);
    // The centre of cell index of the board shown (the board's middle for none).
    engine::Vec2 cellCentre(int index) const;

private:
    // The demo of the step, 0.6 s after a board is built.
    void showDemo();

    engine::EventListener* _touchListener = nullptr;
    bool _resourcesFreed = false;
};
