#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A picture widget: a file or a sprite frame, at its own size, or stretched over the
// content size (in nine slices when asked) once adapting is switched off.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // False (logged) when the picture cannot be had; the view then shows nothing.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return _picture.getName(); }
    TextureResType getTextureResType() const { return _picture.getResType(); }
    // Nine slices stretch the middle and keep the corners; switching it on stops adapting.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _picture.isNineSlice(); }
    void setCapInsets(const Rect& insets) { _picture.setCapInsets(insets); }
    const Rect& getCapInsets() const { return _picture.getCapInsets(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return _picture.getSize(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Picture _picture;
};

}  // namespace engine::ui
