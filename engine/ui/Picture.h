#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

// Where a widget's picture comes from: a picture file, or a named frame of the
// sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

// The picture a widget shows, drawn stretched over a box of the widget's content or
// cut in nine slices whose corners keep their size. Not a node: widgets draw it
// themselves, tinted with their displayed colour and opacity.
class Picture {
public:
    // False, with a log line, when the file or frame cannot be had; the picture is then empty.
    bool load(const std::string& name, TextureResType type);
    void clear();
    bool empty() const { return !_texture; }
    const std::string& getName() const { return _name; }
    TextureResType getResType() const { return _type; }
    // The untrimmed picture's size in points.
    Size getSize() const { return _originalSize; }

    // The stretchable middle, measured from the picture's top-left corner; an empty
    // rectangle means the middle third each way.
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setNineSlice(bool on) { _nineSlice = on; }
    bool isNineSlice() const { return _nineSlice; }

    // Draws the picture over box (content space), mirrored when asked. Only the part of
    // the box from share from to share to of its width shows (bars fill this way).
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& box, Color4B color,
              bool flipX = false, bool flipY = false, float from = 0, float to = 1) const;

private:
    // Draws the part src of the trimmed picture (points, y up from its bottom-left) over dst.
    void drawPart(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& src, const Rect& dst,
                  Color4B color, bool flipX, bool flipY) const;
    Vec2 texturePoint(float x, float y) const;
    void drawNineSlice(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& box, Color4B color) const;

    std::string _name;
    TextureResType _type = TextureResType::LOCAL;
    RefPtr<Texture2D> _texture;
    Rect _rect;  // in the texture, pixels from its top-left, upright size
    bool _rotated = false;
    Vec2 _trimOffset;  // where the trimmed rectangle starts inside the picture, y up
    Size _originalSize;
    Rect _capInsets;
    bool _nineSlice = false;
};

}  // namespace engine::ui
