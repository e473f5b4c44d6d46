#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <json/value.h>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "promotion/popups/PromotionHost.h"

namespace engine {
class EventListenerKeyboard;
class Sprite;
namespace ui {
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

class BackGround;

// The level-select scene of one game mode: a vertically scrolled map of the
// mode's chapters, a button per level joined by path lines, a lock per chapter
// that becomes the chapter's story key once the chapter is reached, chapter
// titles, silhouettes behind the map with a parallax, a back button, and the
// all-cleared button past the last chapter. Each mode's variant (SelectScene,
// SelectScene2, SelectScene3) names its map, progress file and pictures.
//
// The map is one of the three checkpoint layouts, which are handed from scene
// to scene. The statics carry the scene flow between the scenes; the player's
// place among them lives in player_place.
//
// The scene's map and progress are in BaseSelectScene.cpp, its entry, return,
// new-level and leaving animations in SelectSceneFlow.cpp.
class BaseSelectScene : public engine::Layer, public PromotionHost {
public:
    // The player's place (player_place) under the names the scenes know it by.
    // The chapter and level chosen here; after a won level, the level just won.
    static int& _bigLevel;
    static int& _smallLevel;
    // Where the scene is entered from: 1 the main menu, 2 the end of a
    // tutorial, 3 back from a level; 0 once consumed.
    static int& _whereToSelect;
    // The visible width over the map layout's width: the scale of the pictures
    // the map shows, and of the level scene's closing picture.
    static float& _scrollScale;
    // The chapter shown when the select scene was last entered.
    static int& _lastGameColor;
    // This scene drew its backdrop mirrored (the menu reads it).
    static bool& _isSelectBgFlipY;
    // The scene is leaving for the menu.
    static bool _isSelectToStart;
    // Entries so far in this run: every third from the fourth on asks for an interstitial.
    static int _inSelectNums;

    struct IntSize {
        int width = 0;
        int height = 0;
    };

    IntSize _visibleSize;
    engine::Vec2 _visibleOrigin;
    int _updateCounts = 0;                  // frames since entry
    BackGround* _background = nullptr;      // the chapter backdrop, at z -2
    BackGround* _covers = nullptr;          // the dialogs' backdrop, at z 1
    engine::ui::Button* _backButton = nullptr;
    engine::Node* _selectLayout = nullptr;  // this mode's checkpoint layout, a child
    engine::RefPtr<engine::Node> _startNodes[3];
    // The level buttons the progress file opened, in record order: a button's
    // place in the list is its record index.
    std::vector<engine::RefPtr<engine::ui::Button>> _levelButtons;
    engine::ui::ScrollView* _scrollView = nullptr;
    engine::ui::Layout* _silhouettes = nullptr;
    engine::ui::Button* _openButton = nullptr;  // the newest open level's; not owned
    float _lockButtonY = 0;  // world y of the first lock with the map at its bottom
    engine::EventListenerKeyboard* _keyListener = nullptr;
    int _bigLevelCounts = 0;  // chapters of the mode
    int _gameModle = 0;
    Json::Value _successValue;  // the mode's progress file as loaded at entry

    ~BaseSelectScene() override;
    void onExit() override;
    // Counts frames and starts the opening scroll or the return from a level.
    void update(float dt) override;
    // The back key leaves as the back button does, while input is on.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // The end of the opening scroll: the install offer, music, back button,
    // input (left to the offer while it is up), particles.
    virtual void startThings();

    // ---- what each mode's variant supplies ----
    virtual std::string getSuccessFile() = 0;
    // The picture of a level button of a chapter: look 1 locked, 2 passed, 3 open.
    virtual std::string getBTFiles(int chapter, int look) = 0;
    virtual void setSpecialSilhoue(engine::Sprite* silhouette, int chapter) = 0;
    virtual void doSpecialNewLevel() = 0;
    virtual void doBGResource() = 0;

    // ---- set-up (BaseSelectScene.cpp) ----
    // The entry: ads, counters, backdrop, the layouts and the progress file.
    bool init(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);
    // After the variant added its map: marks the mode entered, builds the map
    // and the silhouettes, starts the per-frame update.
    void initSelect();
    void createBackGround();
    void dateCreateSelect();
    void setAllBTs();
    void setSelectAllChilds();
    void bigLevelSceneButton();
    void buttonDoAction();
    void setSelectText();
    void createSilhouette();
    void silhouetteDoFade(float opacity, float seconds);
    // A blip and the particle on the newest open level, unless the map is leaving.
    void openButtonParticle(float dt);

    // Switches the scene's input: the scroll view, the back button and the back key together.
    void setUIsEnabled(bool on);
    // The pop-ups over the map (the install offer) dim the dialogs' backdrop and hold the input.
    BackGround* getPromotionCovers() override { return _covers; }
    void setPromotionHostInput(bool on) override { setUIsEnabled(on); }
    // A dialog over the scene opens (the covers fade in, frames 0-25 of its
    // timeline) and closes (frames 30-55; removed from the scene 25/60 s on).
    void inSonScene(engine::Node* dialog, const std::string& timeline);
    void outSonScene(engine::Node* dialog, const std::string& timeline);
    // Puts the mode number in front of a picture name in modes 2 and 3.
    void setUIFile(std::string& name);
    // No dialog of that kind is shown over the map.
    bool showValentinesUI() { return false; }

    // ---- animations (SelectSceneFlow.cpp) ----
    void doStartToSelect();
    void gameSceneToHere();
    void selectLineAction();
    void passBigLevelAction();
    void clockDoShke(engine::ui::Button* lock);
    void doingClearance();
    void toGameScene(engine::ui::Button* button, const std::string& picture);
    void selectToStart();
    void openButtonListener(engine::ui::Button* button);
    void lockButtonListener(engine::ui::Button* button, int chapter);
    void getClearanceButton(engine::ui::Button* button);
    // The story of chapter _bigLevel opens, through white over `fadeSeconds` (at once for 0).
    static void replaceWithStory(float fadeSeconds);
    // The main menu slides in from the bottom, over the three maps.
    void replaceWithMenu();

    // ---- the map's nodes ----
    // The node of the map named `name`, or nullptr (never a crash on a map without it).
    engine::Node* mapNode(const std::string& name) const;
    engine::ui::Button* mapButton(const std::string& name) const;
    engine::ui::Button* levelButton(int chapter, int level) const;
    engine::ui::Button* lockButton(int chapter) const;
    // The all-cleared button, past the last chapter of the level table.
    engine::ui::Button* clearedButton() const;
    // The chapters the level table gives the mode (the map has a button for each of their levels).
    int tableChapters() const;
    // The record of a cleared mode: level 1 of the chapter past the last, open.
    bool isClearedRecord(int chapter, int level, int status) const;

    // The scroll percent that puts a node at world y `y` at `share` of the
    // screen's height from the top, before clamping: past 100 when the map
    // cannot scroll that far (or at all).
    float percentFor(float y, float share) const;

protected:
    // Base entry, then the variant's map (layout `mode`) with its chapter count, and initSelect.
    bool initVariant(int mode, int chapters, engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);

private:
    // The record of a level button's tag, or nullptr when the progress has none.
    const Json::Value* recordOf(engine::ui::Button* button) const;
    // What a level button press shares: input off, the click, the wobble, the
    // particles stopped, and the chosen level; false when the button names no record.
    bool chooseLevel(engine::ui::Button* button, std::string* picture);
    void onLevelButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onBackButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void leaveForMenu();
    void setKeyLook(engine::ui::Button* lock, int chapter);
    void showPassParticle(engine::Node* at, float scale, bool removeLater);
    void playNewLevelSound();
    void startParticleSchedule();
    void stopParticleSchedule();
    void indexMap();
    // A level's line and number, lit or dim.
    void showLevelLine(int chapter, int level, bool lit);
    // The all-cleared button of the progress file's newest record `record`.
    void showCleared(int record);

    std::unordered_map<std::string, engine::Node*> _mapNodes;  // the map's named nodes
    Json::Value _levelTable;  // "levelNumber.json", read once per map
};
