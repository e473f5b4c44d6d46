#pragma once

#include <string>

#include "engine/nodes/Label.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// The pictures and texts the cross-promotion screens share.
namespace promotion_look {

inline constexpr const char* kBannerPicture = "TavixGame/upBg.png";
inline constexpr const char* kNotNowPicture = "TavixGame/cancelBtn.png";
inline constexpr const char* kDownloadPicture = "TavixGame/downloadBtn.png";
inline constexpr const char* kMakerPicture = "TavixGame/tavixBtn.png";
inline constexpr const char* kListPicture = "TavixGame/listBg.png";
inline constexpr const char* kListTitlePicture = "TavixGame/title.png";
inline constexpr const char* kRowPicture = "TavixGame/itemBg.png";
inline constexpr const char* kRowButtonPicture = "TavixGame/itemBtn.png";
inline constexpr const char* kProgressPicture = "TavixGame/loading.png";
inline constexpr const char* kCloseListPicture = "TavixGame/closeBtn.png";
inline constexpr const char* kLinePicture = "TavixGame/leaderboard_line.png";
inline constexpr const char* kEntrancePicture = "TavixGame/moreGame.png";

// The button titles are Chinese on every device.
inline constexpr const char* kDownloading = "正在下载";
// Texts stay this far from the screen's sides.
inline constexpr float kSideMargin = 30;

// A white system-font label; a maxWidth above 0 wraps longer texts, aligned as asked.
engine::Label* label(const std::string& text, float size, float maxWidth = 0,
                     engine::TextHAlignment align = engine::TextHAlignment::Center);
// Sets a button's title at the given size, or smaller when it would run past
// the button's sides ("正在下载" is twice as wide as "下载").
void setTitle(engine::ui::Button* button, const std::string& text, float size);

}  // namespace promotion_look
