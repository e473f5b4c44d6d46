#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

// What the dialogs over a level share: their buttons, the pop-up that offers
// a video for a hint, the no-video notice, and the screenshot share (their
// texts come through dialog_text).
namespace level_dialog {

// The name the pop-up that offers a rewarded video for a hint is added under
// (over the display for the free hint, over the hint dialog for a second video).
inline constexpr const char* kMsgTipsName = "MsgTipsUI";
inline constexpr const char* kScreenshot = "screenshoot.jpg";

// The widget named `name` in the layout, made touchable, enabled and tagged,
// calling `onTap` with it when a touch ends on it; nullptr (logged) when the
// layout has none.
engine::ui::Widget* hookButton(engine::Node* layout, const std::string& name, int tag,
                               std::function<void(engine::ui::Widget*)> onTap);

// The video pop-up, sized to the screen, named kMsgTipsName, added to parent at
// z 100. Its "PlayVideoBT" and "closeBtn" click and wobble when a touch ends
// on them, then call onTap with the button.
engine::Node* openMsgTips(engine::Node* parent, std::function<void(engine::ui::Widget*)> onTap);
// The pop-up as the free-hint offer: shaded, and in the offer's own words,
// the same on every device.
void showFreeHintOffer(engine::Node* offer, float visibleWidth);
// The pop-up's notice that no video is ready, in the offer's words.
void showNoVideo(engine::Node* offer);
// A no-video notice: the panel fades in over 0.3 s, stays 1 s and fades out over 0.3 s.
void showNotice(engine::Node* panel);

// A screenshot of node, taken behind the wait screen, shared through the
// system with the title, the text and the link.
void shareScreenshot(engine::Node* node, const std::string& title, const std::string& text);

}  // namespace level_dialog
