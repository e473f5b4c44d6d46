#pragma once

class BackGround;
namespace engine {
class Node;
}

// What the promotion pop-ups need of the screen they open over: the dialog
// backdrop they dim while they are up, and the screen's own input, which the
// pop-ups over the menu and the select scenes give back when they close. The
// main menu, the select scenes and the level's heads-up display derive from it
// (as the node the pop-up is added to); over any other node a pop-up still
// works, with nothing dimmed and no input to give back.
class PromotionHost {
public:
    virtual ~PromotionHost() = default;

    // The host's dialog backdrop: a BackGround whose covers were made, or nullptr.
    virtual BackGround* getPromotionCovers() = 0;
    // Switches the host's own input (its buttons, map and back key) on or off.
    virtual void setPromotionHostInput(bool on) = 0;

    // The node as a host, or nullptr when it is none.
    static PromotionHost* of(engine::Node* node);
    // The host's covers fade in to `opacity` over `seconds`, or out; nothing without them.
    static void coverIn(PromotionHost* host, float seconds, float opacity);
    static void coverOut(PromotionHost* host, float seconds);
    static void setInput(PromotionHost* host, bool on);
};
