#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/ui/Picture.h"

namespace engine::ui {

// A picture node cut in nine slices: the corners keep their size, the edges and the
// middle stretch to the preferred size (its content size). For menu items and other
// nodes built in code; widgets have nine slices of their own.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // capInsets: the stretchable middle from the picture's top-left; empty: the middle third.
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = {});
    bool init() override;

    // False (logged) when the picture cannot be had. The size becomes the picture's.
    bool setPicture(const std::string& name, TextureResType type);
    void setCapInsets(const Rect& insets) { _picture.setCapInsets(insets); }
    const Rect& getCapInsets() const { return _picture.getCapInsets(); }
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const { return _picture.getSize(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Picture _picture;
};

}  // namespace engine::ui
