#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class MenuItemSprite;
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

// The helper base beneath the game's dialogs: static drawing helpers only, no data.
class BaseUI {
public:
    // A white rectangle of any size ("white_block_rect.png" shown over (0, 0) to
    // size), for the caller to tint: backgrounds, bars and one-point lines.
    static engine::Sprite* createTextureSprite(engine::Size size);
    // A rounded button face of that size and colour ("white_block_round.png" in
    // nine slices), shown at opacity 200 while pressed; it has no disabled look.
    static engine::MenuItemSprite* createRoundMenuItemSprite(engine::Size size, engine::Color3B colour);

    // A screenshot of node (its content size, drawn from its bottom-left corner)
    // saved as the JPEG fileName in the writable folder. The running scene is
    // dimmed, with a spinner and no touches, for 0.8 s first; callback gets the
    // picture and the file's full path once the file is written.
    using SavedCallback = std::function<void(engine::RenderTexture*, const std::string&)>;
    static void saveToFile(engine::Node* node, const std::string& fileName, SavedCallback callback);
};
