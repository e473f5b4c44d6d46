#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Widget.h"
#include "promotion/gifts/GiftHost.h"

namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine

class BackGround;
class BaseGameLogic;
class GameScene;

// The level's heads-up display, over the board: the restart, hint and pause
// buttons with the hint counter, the covers that dim the level behind a
// dialog, the end of the level with its result dialog, and the way back. One
// class per game mode derives from it (GameUI, GameUI2, GameUI3).
//
// The dialogs over the level use its members, so they are public, named as
// the rest of the game knows them.
class BaseGameUI : public engine::Layer, public GiftHost {
public:
    // What the board is told (level_flags), under the names the level knows.
    // A hint replay is running.
    static bool& _isTipsing;
    // The pause dialog is open: start-cell effects wait. Cleared at every start.
    static bool& _isSuspending;
    // The level scene comes from the restart button: no first-level guide then.
    static bool& _isRestart;
    // Level ends plus restarts in this run: every fourth gets an interstitial.
    static int _successOrFailCount;

    struct IntSize {
        int width = 0;
        int height = 0;
    };

    IntSize _visibleSize;
    engine::Vec2 _visibleOrigin;
    BackGround* _covers = nullptr;  // the dialogs' backdrop, above the buttons
    engine::ui::Button* _restartButton = nullptr;
    engine::ui::Button* _tipsButton = nullptr;
    engine::ui::Button* _suspendButton = nullptr;
    engine::Label* _tipsLabel = nullptr;  // the hints held, under the hint button
    GameScene* _gameScene = nullptr;
    BaseGameLogic* _gameLogic = nullptr;
    // The three modes' level-select maps, loaded on the way back.
    engine::RefPtr<engine::Node> _startNodes[3];

    // A display made but never shown leaves no observer behind either.
    ~BaseGameUI() override;
    void onExit() override;
    // Fades the buttons in at the board's frame 20, watches for the end of the
    // level and hides the display while a first-level guide shows.
    void update(float dt) override;
    // The back key: takes a closing pause dialog away at once, or opens the pause dialog.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The display of the scene's board (each mode sets _gameLogic and starts the update).
    virtual bool init(GameScene* scene);
    // Unloads what the level used; each mode then opens its select scene.
    virtual void repalceSelectScene();
    virtual void removeResource();
    // Hides the buttons, the counter, the cells and the heroes around a result
    // dialog (the met heroes too when `all`); fadeInAll brings them back for a
    // retry in place and watches for the next end.
    virtual void fadeOutAll(bool all);
    virtual void fadeInAll();
    // Opens the result dialog of the level that ended.
    virtual void doSuccessOrFail();

    void setBTsEvent();
    // A transparent, disabled button of a picture file, added to the display.
    engine::ui::Button* createBT(const std::string& picture);
    void createTipsLabel();
    void updatDoEndTouch();
    void doScceed();
    void doFail();
    // Opens the pause dialog.
    void doSuspend();
    // The way back from the level, once per scene: the closing picture, the
    // music, the maps, then repalceSelectScene 0.4 s on. Later calls do nothing.
    void goToSelectScene();
    std::string getReplaceOutFile() const;
    void reSetHeroPost();
    // Plays the opening (frames 0-25) or closing (30-55) animation of a dialog's
    // layout on it; a closed dialog that is a child of the display is removed 25/60 s on.
    void inSonScene(engine::Node* node, const std::string& timelineFile) override;
    void outSonScene(engine::Node* node, const std::string& timelineFile) override;
    // The scale pulse of a label, 0.45 s, ending at its starting scale; a pulse
    // already running is stopped and its starting scale put back first.
    static void labelDoShake(engine::Node* label, float factor);
    // The buttons' gate: a press counts only outside the guide, a move and the level's end.
    bool isBTCanTouch();
    // Stores the time of the first level of the day.
    void shareToGifts();
    // Asks the follow-for-hints invitation to show over the level (only where its switches allow).
    void addFollowWeixin();
    // The pop-ups over the level dim its covers; the level's own input needs no switch.
    BackGround* getPromotionCovers() override { return _covers; }
    void setPromotionHostInput(bool) override {}
    // The banner, and an interstitial on every fourth result or restart (or always).
    void doAdvert(bool showBanner, bool always);

    // ---- hints ----
    // The hint button outside a replay: spends a hint on the replay of the
    // level's solution (nothing is spent when it has no move to show), or,
    // with no hint left, opens the hint dialog over the dimmed level.
    void setTipsCount();
    // A rewarded video watched to the end: one hint more, and the hint dialog
    // offers another video.
    void doCompleteVideo(engine::Ref* sender);
    // The follow gift arrived: the counter shows it.
    void completedCallback(engine::Ref* sender);
    // The free-hint offer, after three failures in a row.
    void showHintTips();
    // The hint dialog, named and added over the display (the opener dims the level).
    void openBuyLayer();
    // Shows the hints held under the hint button.
    void showTipsCount();
    // A gift of hints: the counter pulses and shows them.
    void showGiftedTips(float factor) override;

private:
    void onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onHintOfferButton(engine::ui::Widget* button);
    // The restart accounting of a scene the restart button made, or the
    // level-start event of any other.
    void countStart();
    void fadeButtons(bool in, float seconds);

    bool _isLeavingLevel = false;  // the way back has begun
};
