// The script of the tutorial of modes 1 and 3.
#include "game/tutorial/HelpScene.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/Formatter.h"
#include "ui/flow/PlayerPlace.h"

namespace {
constexpr int kBoards = 5;
}  // namespace

engine::Scene* HelpScene::createScene() { return sceneWith<HelpScene>(); }

HelpScene* HelpScene::create() { return engine::createAutoreleased<HelpScene>(); }

bool HelpScene::init() {
    if (!BaseHelpScene::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameSprite.plist");
    _gameModle = 1;
    setBaseCodes();
    createLabel();
    runAfter(6.0f, [this] { initHelp(); });
    return true;
}

std::string HelpScene::getSpriteFile(PlaySprite* cell) { return modeOnePicture(cell->getCurrentColor(), 1); }

void HelpScene::checkHelpGameOver() {
    if (!isGameOver()) return;
    cancelBriefCaption();
    const int step = _helpStep;
    if (isSucceessEnd()) {
        _helpStep = step + 1;
        doSucces(_helpTexts);
        return;
    }
    // Played again until solved; this tutorial never replays the solution.
    setHelpText(formatToString("fail1_%d", step), 0.8f, true);
    runAfter(3.5f, [this] { fadeAll(false, 0.5f); });
    runAfter(4.5f, [this] { restartSprites(); });
}

void HelpScene::doSucces(Json::Value) {
    const int solved = _helpStep - 1;
    if (solved < kBoards - 1) {
        setHelpText(formatToString("pass1_%d", solved), 0.8f, true);
        runAfter(3.5f, [this] { fadeAll(false, 0.5f); });
        runAfter(4.5f, [this] { restartSprites(); });
        return;
    }
    if (solved == 4) {
        // The rules so far, told in the middle of the screen before the last board.
        setHelpText("pass1_4", 0.8f, true);
        runAfter(2.0f, [this] { fadeAll(false, 0.5f); });
        runAfter(3.0f, [this] {
            refreshLabelPostY(static_cast<float>(_visibleSize.height / 2));
            setHelpText("end1_3_1", 0.8f, true);
        });
        runAfter(6.0f, [this] { setHelpText("end1_3_2", 0.8f, true); });
        runAfter(8.5f, [this] { _helpLabel->runAction(engine::FadeOut::create(0.5f)); });
        // The board puts the caption back above itself.
        runAfter(9.0f, [this] { restartSprites(); });
        return;
    }
    // The last board: input ends at once, the end captions run, the scene is left.
    removeTouchListener();
    runAfter(1.0f, [this] { fadeAll(false, 0.5f); });
    runAfter(1.5f, [this] {
        clearForEnd();
        setHelpText(formatToString("pass1_%d", kBoards), 0.8f, true);
    });
    runAfter(4.5f, [this] { setHelpText("end1_4_1", 0.8f, true); });
    runAfter(7.5f, [this] { setHelpText("end1_4_2", 0.8f, true); });
    runAfter(10.5f, [this] { setHelpText("end1_4_3", 0.8f, true); });
    runAfter(12.5f, [this] { chgScene(); });
}

void HelpScene::doResouce() {
    BaseHelpScene::doResouce();
    unloadSheet("gameSprite");
}

void HelpScene::replaceSelect() { openSelectScene(player_place::mode == 3 ? 3 : 1); }
