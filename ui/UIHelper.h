#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ActionTimeline;
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// Small helpers every screen uses, and three counters that live for the process.
class UIHelper {
public:
    // Level ends so far, from 2; the result dialogs test it.
    static int m_gameOverCounts;
    // Entries into a level-select scene, from 4; the install pop-up tests it.
    static int m_inSelectCounts;
    // When the player started a follow of the maker's account (seconds since the epoch), 0 when never.
    static int64_t m_inFollowTime;

    // The first descendant named `name`, depth-first in child order (a child's own
    // descendants before its next sibling); nullptr when none.
    static engine::Node* getChild(engine::Node* node, const std::string& name);
    // Appends every descendant of the node in that order.
    static void getChildren(engine::Node* node, std::vector<engine::Node*>& list);
    // Gives the children the z orders 10, 20, 30 ... in child order.
    static void reorder(engine::Node* node);

    // The click of every button: one of "click_01.mp3" to "click_03.mp3" at random.
    static void playKeyEffect();
    // One of "blip1.mp3" to "blip4.mp3" at random.
    static void particleEffect();
    // The button wobble: seven quick scalings ending at 1, 0.42 s in all.
    static void buttonDoShake(engine::Node* button);
    // Calls fn `seconds` from now: a delay and a callback run on the node, the
    // game's one timer, which dies with the node.
    static void runAfter(engine::Node* node, float seconds, std::function<void()> fn);

    // Shows the sprite frame as the button's normal, pressed and disabled picture
    // (all), or only as its disabled one.
    static void setBTTexture(engine::ui::Button* button, const std::string& frameName, bool all);

    // A transparent copy of `picture` named `name` at the target's place, under it in the
    // target's parent, for the caller to animate as a ripple; nullptr without a target.
    static engine::Sprite* createWartSprite(engine::Node* target, float scale, bool isButton,
                                            const std::string& picture, const std::string& name);

    // A toast: the text in the layout "copy_layer.csb" over `parent` 0.3 s from now;
    // it plays its timeline and removes itself at its frame event "CopyEndCallBack".
    // Nothing shows when the parent (or the toast) is gone by then.
    static void addTipsUI(engine::Node* parent, const std::string& text);
    // Removes the node when its timeline reaches the frame event `endEvent`, or when
    // the range it plays ends, should the layout lack that event: a toast always goes.
    static void removeAtEnd(engine::Node* node, engine::ActionTimeline* timeline, const std::string& endEvent);
    // Shows the text on a text widget or a label; false when the node is neither.
    static bool setText(engine::Node* node, const std::string& text);
    // The layout file's timeline playing its named animation, or from its start.
    static engine::ActionTimeline* createActionTimeline(const std::string& file, const std::string& animation,
                                                        bool loop);
    // The layout sized to the screen, playing its own timeline as createActionTimeline would.
    static engine::Node* createCsbNode(const std::string& file, const std::string& animation, bool loop);
    // A dialog's layout plays the opening frames (0-25) of a timeline file on it,
    // or the closing ones (30-55), after which, 25/60 s on, `host` removes it
    // when it is the host's child.
    static void playDialogOpening(engine::Node* dialog, const std::string& timelineFile);
    static void playDialogClosing(engine::Node* host, engine::Node* dialog, const std::string& timelineFile);

    // Now, in whole seconds since the epoch (the C library's time), the clock the
    // follow timings read. Tests set their own; an empty one restores time().
    static int64_t nowSeconds();
    static void setClock(std::function<int64_t()> clock);

    // Outside links may be offered (the follow switch, off by default).
    static bool isCanOpenUrl();
    // The sequel app's button may show: the app is installed, or ads are on and the
    // online parameter holds something other than "0", "1", "" or " ".
    static bool isCanDownGlintCove2();
    // Opens the sequel app, or else its link from the online parameter when that
    // is a web or store link.
    static void gotoGlintCove2();
    // Opens the maker's page of its games: its web page on a Chinese device,
    // its developer page in the app store on any other.
    static void openMoreGames();

    // The launch counter in the key-value store; setting it does not flush.
    static int getInGameNums();
    static void setInGameNums(int count);
};
