#pragma once

#include <string>

#include <json/value.h>

#include "engine/core/Color.h"
#include "engine/ui/Picture.h"

namespace engine {

// Values written the same way everywhere in layout documents.

// "#rrggbb" or [r, g, b]; false when malformed.
bool parseLayoutColor(const Json::Value& value, Color3B& out);
// "#rrggbbaa", "#rrggbb" (opaque) or [r, g, b] / [r, g, b, a]; false when malformed.
bool parseLayoutColor4(const Json::Value& value, Color4B& out);
// A picture: "file.png" or {"file": "file.png"} (a picture file), {"frame": "name.png"}
// (a frame of a loaded sprite sheet); false when malformed.
bool parseLayoutImage(const Json::Value& value, std::string& name, ui::TextureResType& type);

}  // namespace engine
