#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A picture on screen: a texture, or a rectangle of one, tinted by the node's
// displayed colour and opacity. Its content size is the picture's (untrimmed) size;
// the anchor point starts at the centre.
class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a picture).
    static Sprite* create();
    // From a picture file, through the texture cache; nullptr (logged) when it cannot load.
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    // From a named frame of the sprite-frame cache; nullptr (logged) when none has that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    // Shows the whole texture (content size follows); nullptr clears the picture.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& fileName);
    Texture2D* getTexture() const { return _texture.get(); }
    // The part of the texture shown (pixels, top-left origin); sets the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Takes the frame's texture, rectangle, trim and size. A missing name keeps the old picture.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame currently shown, made from the sprite's texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setBlendMode(BlendMode blend) { _blend = blend; }
    BlendMode getBlendMode() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The four corners in node space (bottom-left, bottom-right, top-right, top-left)
    // and their texture points, with trim and flips applied. False when nothing shows.
    bool quad(Vec2 corners[4], Vec2 texCoords[4]) const;

protected:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    // Where the trimmed rectangle sits inside the content, y up.
    Vec2 _trimOffset;
    Vec2 _frameOffset;
    BlendMode _blend = BlendMode::Alpha;
};

}  // namespace engine
