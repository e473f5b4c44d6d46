#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A picture cut from a texture: its rectangle in the texture (pixels, origin at the
// texture's top-left), whether it is stored turned 90 degrees clockwise, and the
// untrimmed picture it came from (original size, and the offset of the trimmed
// rectangle's centre from the original's centre, y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    Vec2 getOffset() const { return _offset; }
    Size getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
