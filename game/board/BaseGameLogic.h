#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/RefPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/board/PlaySprite.h"
#include "game/rules/Game.h"

namespace engine {
class Event;
class EventListener;
class Touch;
}  // namespace engine

class BackGround;

// The board of a level: reads the level file, lays the cells out in the
// visible area, takes the player's drags, flips the released paths, walks the
// heroes, ends the level and saves the progress. Every rule decision (what a
// press, a step, a back-step and a release do to the codes, the end test, the
// share) is the plain rules' (rules::Game); this layer shows what they report.
// One class per game mode derives from it.
//
// The heads-up display, the dialogs and the tutorial read the members below,
// so they are public, named as the rest of the game knows them.
class BaseGameLogic : public engine::Layer {
public:
    // The level being played (copied from the select scene's pair at start;
    // after a win that opened a level, the next one).
    static int _bigLevel;
    static int _smallLevel;
    // The level that just ended was won; the win opened the next level (after
    // the mode's last level, the cleared mode's record past the last chapter);
    // the next level is the first of a chapter past the first.
    static bool _isPass;
    static bool _isPassNewLevel;
    static bool _isPassBigLevel;
    // The level is entered from the level-select scene (zoom-in entry).
    static bool _isSelectToGame;

    struct IntSize {
        int width = 0;
        int height = 0;
    };

    int _gameModle = 0;
    float _flipDelay = 0;  // seconds between a release and its flips (mode 3)
    bool _isCanTouch = false;  // a press may start a path
    IntSize _visibleSize;
    int _frameCount = 0;
    engine::Vec2 _visibleOrigin;
    BackGround* _backGround = nullptr;
    float _cellSize = 0;   // side of one cell square
    float _cellScale = 0;  // scale of every cell sprite
    int _rows = 0;
    int _cols = 0;
    bool _hasNewTouchCell = false;
    int _lastTouchIndex = -1;
    bool _isTouching = false;      // a path is being drawn
    bool _isNeedCheckOver = false;  // run the end-of-move check next frame
    bool _isAllBlack = false;
    std::vector<engine::RefPtr<PlaySprite>> _playSprites;  // index = column + row * _cols
    std::vector<engine::RefPtr<PlaySprite>> _startSprites;  // start cells not used yet
    std::vector<int> _touchPath;                            // start cell first
    // One entry each per cable piece; piece i ends at path cell i + 1.
    std::vector<engine::RefPtr<engine::Sprite>> _lineSprites;
    std::vector<engine::RefPtr<engine::ClippingNode>> _lineClips;
    std::vector<engine::Vec2> _lineStarts;
    int _nextBigLevel = 0;
    int _nextSmallLevel = 0;
    engine::Sprite* _leftHero = nullptr;
    engine::Sprite* _rightHero = nullptr;
    engine::Sprite* _successHero = nullptr;
    engine::Sprite* _lightSprite = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> _leftHeroGhosts;
    std::vector<engine::RefPtr<engine::Sprite>> _rightHeroGhosts;
    float _leftHeroTargetX = 0;
    float _rightHeroTargetX = 0;
    std::vector<engine::RefPtr<PlaySprite>> _guideSprites;  // raised above the guide's cover
    std::vector<std::vector<int>> _tipsMoves;  // each a path as drawn, start first
    int _tipsIndex = 0;
    // The mode's five base codes.
    int _usedStartColorB = 0;  // black plain
    int _usedStartColorA = 0;  // white plain
    int _startColorA = 0;      // black start
    int _startColorB = 0;      // white start
    int _emptyColor = 0;
    bool _isResultReady = false;  // the level has ended and the heroes have settled

    ~BaseGameLogic() override;

    // Common start of every mode; false only when the layer cannot initialise.
    bool init() override;
    // Backdrop, heroes, board, hint replay, ripples, per-frame update.
    void initLogic();
    void update(float dt) override;
    int getCount() const { return _frameCount; }

    // ---- the board's operations, in the order the modes know them ----
    // Reads the level file and builds the board; a refused level is logged and
    // leaves no board (game() is empty): the level scene then gives up.
    virtual void creatSprites(bool keepColours);
    // Rebuilds the board in place (a hint keeps mode 3's light colours, a retry does not).
    virtual void restart(bool keepColours);
    virtual void setSpriteColor(PlaySprite* cell);
    virtual bool isStart(int code);
    // Applies one level-file entry to a cell.
    virtual void setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index);
    // Stores a code and shows it (the empty code hides the cell).
    virtual void setCurrentColor(PlaySprite* cell, int code);
    virtual std::string getSpriteFile(PlaySprite* cell);
    virtual void createListenerTouch() = 0;
    virtual void doTouchEnd();
    // May the released path be played (no hint replay, or it traces the hint).
    virtual bool doTipsTouchEnd();
    virtual void doActiveAfter();
    virtual void doCanMove(PlaySprite* cell, int index);
    virtual void playMoveEffect(PlaySprite* cell);
    // Orthogonal neighbours (plays the no-way sound when not).
    virtual bool isCanTouchMove(PlaySprite* cell, PlaySprite* lastCell);
    // Flips the released path.
    virtual void doActive();
    virtual void dotipsFlip(const std::vector<int>& cells, PlaySprite* first);
    // Uses up a start cell; the picture it turns to.
    virtual std::string startFlip(PlaySprite* cell);
    virtual void doFlip(PlaySprite* first, PlaySprite* cell, bool fromHintList = false);
    // No move is left.
    virtual bool isGameOver();
    // The board is in the winning state (sets _isAllBlack).
    virtual bool isSucceessEnd();
    virtual void setHaveBorW(bool& black, bool& white, int code);
    virtual bool isCanCreateParticle(PlaySprite* cell);
    // Share of the majority colour, 0.5 to 1.
    virtual float getHerosPercent();
    virtual void doHeroSpriteCounts(int code, int& black, int& white, int& empty);
    // A first-level guide shows, so the heads-up display hides.
    virtual bool isAllUIBTsEnabeld() = 0;
    virtual void tipingChangSprite(PlaySprite* a, PlaySprite* b) = 0;
    // Toggles an ordinary path cell's code; the picture it turns to.
    virtual std::string getDoFlipFile(PlaySprite* first, PlaySprite* cell);
    // The middle of a flip: the new picture, mirrored while seen from behind.
    virtual void flopAfterAction(engine::Node* node, const std::string& picture);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // ---- loading and layout ----
    void removeSprite();
    // The pause dialog stops a hint and its cables.
    void doStop();
    // The cell at a point of the layer (its square of side _cellSize, edges
    // included, first in index order), or -1.
    int cellIndexAt(engine::Vec2 layerPoint) const;
    PlaySprite* cellAt(int index) const;

    // ---- the flip of one cell ----
    void doFlopAction(PlaySprite* cell, const std::string& picture);

    // ---- the path ----
    void chooseEffect(PlaySprite* cell);
    void createLine(PlaySprite* cell, PlaySprite* previous);
    void lineScroll(float dt);
    void clearlastClips();
    void clearCilps();
    // Plays format filled with a random number 1 to n (n = 1: format is the name).
    void playEffect(const std::string& format, int n);

    // ---- release, end and heroes ----
    void checkGameOver();
    void createMotionStreaks();
    void updateHeroSprites();
    void updateHeroVisible();
    void doLastHerosFadeOut(float seconds);
    void removeHeros();
    void setHerosPostion();
    void resetHeroPost();
    engine::Sprite* createNewHeroSprite(engine::Sprite* sprite, const std::string& name);

    // ---- progress ----
    void saveBigLevel();
    // The level after the one played (after the mode's last, level 1 of the
    // chapter past the last); false when the table does not say.
    bool createNextLevelName();

    // ---- hints and guides ----
    // Rebuilds the board and shows the first move of its stored solution; false
    // (logged), with the board left as it is, when the solution has no move to show.
    bool doTips();
    // Reads the level's stored solution into _tipsMoves; false (logged) when it
    // is missing, refused or empty.
    bool loadTipsMoves();
    // Keeps the moves up to the first one the rules refuse on the level's
    // starting board (logged), so a replay ends before a move that cannot be
    // traced; false when none is left.
    bool keepPlayableTipsMoves();
    void doOneTips();
    void createGuide(const std::string& key);
    void removeGuide();
    static void setIsFirstInGuide(bool showing);
    static bool isFirstInGuide();

    // ---- effects ----
    void createBackGround();
    void inSceneAction();
    void creatStartParticle(PlaySprite* cell);
    void startSpriteParticle(float dt);
    void removeAllStartParticles();
    void fadePlayVector(bool fadeIn, float seconds);

    // ---- the rules behind the board ----
    rules::Mode mode() const { return static_cast<rules::Mode>(_gameModle); }
    // The rules of the board being played; none when the level was refused.
    const std::optional<rules::Game>& game() const { return _game; }
    // What the last release did.
    const rules::ReleaseResult& lastRelease() const { return _release; }

    // The sprite of a frame of the loaded sheets (an empty sprite, logged, when
    // the frame is missing, so a missing picture never stops the level).
    static engine::Sprite* frameSprite(const std::string& frameName);
    // Unloads a sheet's frames and its texture ("name.plist", "name.png").
    static void unloadSheet(const std::string& name);
    // Calls fn after `seconds` on this layer (at once for no delay).
    void runAfter(float seconds, std::function<void()> fn);

protected:
    // The mode's cell sheet, and its entry pictures in 16-bit colour.
    static void loadModeSheets(const std::string& cells, const std::string& entry);
    // The five base codes of _gameModle.
    void setBaseCodes();
    // What initLogic does, in two halves a mode can put its guide between:
    // backdrop, heroes and board; then the hint replay, ripples and update.
    void buildBoard();
    void startPlay();
    // The level being played is chapter-level.
    static bool isLevel(int chapter, int level) { return _bigLevel == chapter && _smallLevel == level; }

    // Steps of the press shared by every mode, after its own guide and
    // level-over checks: finds the cell, starts the path or refuses.
    bool pressCell(engine::Touch* touch);
    // The drag shared by every mode: the rules' step for the cell under the
    // finger, shown (what the mode adds is left to it).
    rules::StepResult dragTo(engine::Touch* touch);
    // Plays a list of cells from first as one move through the rules (for a
    // hint list); false when the rules refuse it.
    bool playHintList(const std::vector<int>& cells, PlaySprite* first);
    // Registers a touch listener that calls the four touch operations.
    engine::EventListener* addTouchListener();
    // Lays out a grid of cols x rows places and adds one cell per place, in
    // index order, each given its entry of level with setSpriteProperty.
    void placeCells(int cols, int rows, float cellSize, float cellScale, const Json::Value& level);
    // The board's place of a cell (its column and row).
    int placeOf(const PlaySprite* cell) const;
    // Where a cell sprite is in _playSprites, or -1.
    int entryOf(const PlaySprite* cell) const;
    // The centre of a place of the grid.
    engine::Vec2 placePosition(int place) const;
    // Shows a mode-1 neighbour turn that the rules made.
    void showCodeChange(PlaySprite* cell, int code);
    // The sound of a path refused.
    static void playNoWay();
    static std::string cellPicture(int mode, int code);
    // Mode 1's picture of a code: the chapter's start picture, or the white
    // picture of the code's kind (colours swap above 5), told apart by the tint.
    static std::string modeOnePicture(int code, int chapter);

    std::optional<rules::Game> _game;
    rules::ReleaseResult _release;
    rules::StepResult _lastStep;

private:
    // Reads the level file of the level played; refused levels are logged.
    std::optional<rules::Board> readLevelFile(Json::Value& level);
    // The cell size and scale of a level's grid of cols x rows places.
    void layOut(int cols, int rows, float& cellSize, float& cellScale) const;
    // The board is in the winning state at the end: progress, and the levels
    // handed to the select scene.
    void onBoardSolved();
    // One ripple under a start cell, and the blip that goes with a round of them.
    void makeRipple(PlaySprite* cell);
    static void playStartBlip();
};
