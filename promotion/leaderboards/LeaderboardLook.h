#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Label;
class Node;
class Ref;
namespace ui {
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace ui
}  // namespace engine

// What the leaderboard pages share: their font, colours and the pieces they
// are built of.
namespace leaderboard_look {

inline constexpr const char* kFont = "Arial-BoldItalicMT";
inline constexpr engine::Color3B kInk{54, 55, 128};
inline constexpr engine::Color3B kBlack{0, 0, 0};
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kGrey{166, 166, 166};

// The visible area's size.
engine::Size visibleSize();
// A label of the pages' font.
engine::Label* label(const std::string& text, float size, engine::Color3B colour);
// A full-width grey line of that thickness centred at `at`, added to parent.
void addLine(engine::Node* parent, float width, float thickness, engine::Vec2 at);
// The pages' round button: the text in white, size 30, on a round face in ink
// 1.2 times as wide and twice as high as the text, its middle at `at`. The
// face is in a menu of its own at (0, 0) and the text above it.
void addRoundButton(engine::Node* parent, const std::string& text, engine::Vec2 at,
                    std::function<void(engine::Ref*)> callback);

// A vertical table of that size at (0, 0) whose rows run from the top, shown.
engine::ui::TableView* addTable(engine::Node* parent, engine::ui::TableViewDataSource* source,
                                engine::ui::TableViewDelegate* delegate, engine::Size size);
// A cell to fill: one waiting for reuse, emptied, or a new one.
engine::ui::TableViewCell* emptyCell(engine::ui::TableView* table);

}  // namespace leaderboard_look
