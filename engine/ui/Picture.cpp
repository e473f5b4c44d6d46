/*
 * Loads a picture from a file or a cached sprite frame and draws it as textured quads or a
 * nine-slice mesh. Loading reduces both sources to the same fields: the rectangle in the texture,
 * whether it is stored rotated, the untrimmed size and the trim offset. Drawing works in upright
 * picture points with y up, and texturePoint alone turns these into texture coordinates. The plain
 * path cuts the picture to the wanted share of its width, while the nine-slice path narrows the
 * box instead.
 */
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

bool Picture::load(const std::string& name, TextureResType type) {
    // Clearing first means a failed load leaves no old texture behind. The nine-slice flag and cap
    // insets are not reset, so they may be set before or after loading.
    clear();
    if (name.empty()) return false;
    _name = name;
    _type = type;
    if (type == TextureResType::PLIST) {
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        SpriteFrame* frame = frames->hasSpriteFrame(name) ? frames->getSpriteFrameByName(name) : nullptr;
        if (!frame) {
            logWarning("ui: no sprite frame %s", name.c_str());
            return false;
        }
        _texture = frame->getTexture();
        _rect = frame->getRect();
        _rotated = frame->isRotated();
        _originalSize = frame->getOriginalSize();
        // The frame's offset is between the centres of the trimmed and untrimmed pictures; adding
        // half the trimmed-off size makes it a bottom-left corner. With 100 wide trimmed to 60 and
        // an offset of 5, the rectangle starts at 20 + 5 = 25.
        _trimOffset = Vec2{(_originalSize.width - _rect.size.width) / 2, (_originalSize.height - _rect.size.height) / 2} +
                      frame->getOffset();
    } else {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        if (!texture) {
            logWarning("ui: no picture %s", name.c_str());
            return false;
        }
        _texture = texture;
        _rect = Rect({0, 0}, texture->getContentSize());
        _rotated = false;
        _originalSize = _rect.size;
        _trimOffset = {0, 0};
    }
    return true;
}

void Picture::clear() {
    _texture.reset();
    _name.clear();
    _rect = {};
    _originalSize = {};
    _trimOffset = {};
}

Vec2 Picture::texturePoint(float x, float y) const {
    // A point of the upright trimmed picture (y up) to its place in the texture (0..1, y down).
    float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
    float rh = _rect.size.height;
    float u = x, v = rh - y;
    // In a rotated frame the picture's x runs down the texture and its y runs to the right. A 60
    // by 40 picture stored at (10, 20) takes 40 across and 60 down, and its top-left corner is at
    // (50, 20).
    Vec2 p = _rotated ? Vec2{_rect.minX() + (rh - v), _rect.minY() + u} : Vec2{_rect.minX() + u, _rect.minY() + v};
    return {p.x / tw, p.y / th};
}

void Picture::drawPart(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& src, const Rect& dst,
                       Color4B color, bool flipX, bool flipY) const {
    if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0) return;
    Vec2 uv[4] = {texturePoint(src.minX(), src.minY()), texturePoint(src.maxX(), src.minY()),
                  texturePoint(src.maxX(), src.maxY()), texturePoint(src.minX(), src.maxY())};
    // Corners run bottom-left, bottom-right, top-right, top-left. Mirroring swaps the texture
    // points and leaves the target corners in place.
    if (flipX) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
    if (flipY) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
    Vec2 corners[4] = {nodeToWorld.apply(Vec2{dst.minX(), dst.minY()}), nodeToWorld.apply(Vec2{dst.maxX(), dst.minY()}),
                       nodeToWorld.apply(Vec2{dst.maxX(), dst.maxY()}), nodeToWorld.apply(Vec2{dst.minX(), dst.maxY()})};
    renderer.drawQuad(_texture.get(), corners, uv, color);
}

void Picture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& box, Color4B color, bool flipX,
                   bool flipY, float from, float to) const {
    if (!_texture || color.a == 0 || box.size.width <= 0 || box.size.height <= 0) return;
    from = std::clamp(from, 0.0f, 1.0f);
    // The lower bound is from, so a reversed range such as 0.7 to 0.3 becomes empty and draws
    // nothing.
    to = std::clamp(to, from, 1.0f);
    if (to <= from) return;
    if (_nineSlice) {
        // A bar of nine slices keeps its corners: it is drawn narrower, not cut.
        Rect part{box.minX() + box.size.width * from, box.minY(), box.size.width * (to - from), box.size.height};
        drawNineSlice(renderer, nodeToWorld, part, color);
        return;
    }
    // The box stands for the untrimmed picture, so the trimmed-off margins keep their share of it.
    float sx = box.size.width / _originalSize.width, sy = box.size.height / _originalSize.height;
    float w = _rect.size.width, h = _rect.size.height;
    // The trimmed rectangle inside the untrimmed picture, mirrored with it.
    float x0 = flipX ? _originalSize.width - _trimOffset.x - w : _trimOffset.x;
    float y0 = flipY ? _originalSize.height - _trimOffset.y - h : _trimOffset.y;
    // Overlap of the wanted share with the trimmed columns, in untrimmed points. For a 100-wide
    // picture with 60 columns starting at 25, a share of 0 to 0.5 shows 25 to 50, and 0 to 0.2
    // ends inside the empty margin.
    float left = std::max(x0, _originalSize.width * from), right = std::min(x0 + w, _originalSize.width * to);
    if (right <= left) return;
    // The shown columns, back in the unmirrored picture's terms.
    float srcLeft = flipX ? (x0 + w - right) : (left - x0);
    // Mirrored, that picture starts at 15, so a share of 0 to 0.5 shows 15 to 50. These are source
    // columns 25 to 60, counted within the trimmed rectangle.
    Rect src{srcLeft, 0, right - left, h};
    Rect dst{box.minX() + left * sx, box.minY() + y0 * sy, (right - left) * sx, h * sy};
    drawPart(renderer, nodeToWorld, src, dst, color, flipX, flipY);
}

void Picture::drawNineSlice(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& box,
                            Color4B color) const {
    float w = _rect.size.width, h = _rect.size.height;
    Rect middle = _capInsets;
    if (middle.size.width <= 0 || middle.size.height <= 0) middle = Rect{w / 3, h / 3, w / 3, h / 3};
    // The second clamp uses what the first strip left over, so the two never add up to more than
    // the picture. A middle starting at 40 in a picture 30 wide gives left 30 and right 0.
    float left = std::clamp(middle.minX(), 0.0f, w), right = std::clamp(w - middle.maxX(), 0.0f, w - left);
    float top = std::clamp(middle.minY(), 0.0f, h), bottom = std::clamp(h - middle.maxY(), 0.0f, h - top);
    // Corners shrink together when the box is smaller than they are.
    float kx = left + right > box.size.width ? box.size.width / (left + right) : 1.0f;
    // Top and bottom strips of 20 each in a box 30 high give 0.75, so both become 15 and the
    // middle row has no height.
    float ky = top + bottom > box.size.height ? box.size.height / (top + bottom) : 1.0f;
    float srcX[4] = {0, left, w - right, w};
    // Insets count down from the top but these rows count up from the bottom, so the bottom strip
    // comes first.
    float srcY[4] = {0, bottom, h - top, h};
    float dstX[4] = {box.minX(), box.minX() + left * kx, box.maxX() - right * kx, box.maxX()};
    float dstY[4] = {box.minY(), box.minY() + bottom * ky, box.maxY() - top * ky, box.maxY()};
    if (renderer.hasCardTurn()) {
        // Under a card turn quads are cut into strips to keep their perspective.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                drawPart(renderer, nodeToWorld,
                         Rect{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]},
                         Rect{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]}, color,
                         false, false);
        return;
    }
    // One mesh with shared corners, so no hairline opens between slices at odd scales.
    Vertex vertices[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            vertices[row * 4 + col] = {nodeToWorld.apply(Vec2{dstX[col], dstY[row]}), color,
                                       texturePoint(srcX[col], srcY[row])};
    // Nine slices of two triangles, three indices each.
    int indices[54];
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Slices squeezed to nothing add no triangles; their corners stay in the vertex array,
            // so the numbering holds.
            if (dstX[col + 1] <= dstX[col] || dstY[row + 1] <= dstY[row]) continue;
            // Vertices are numbered row * 4 + col, so the corner above is 4 further on. Row 1,
            // column 2 uses 6, 7, 10 and 11.
            int bl = row * 4 + col, br = bl + 1, tl = bl + 4, tr = tl + 1;
            for (int i : {bl, br, tr, bl, tr, tl}) indices[count++] = i;
        }
    if (count > 0) renderer.drawTriangles(_texture.get(), vertices, 16, indices, count, BlendMode::Alpha);
}

}  // namespace engine::ui
