#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A panel: a rectangle that holds other nodes, with an optional background colour
// or picture, and that can clip its children to its rectangle. It takes no touches
// unless touch is switched on; a touch-enabled panel swallows what lands on it.
// The anchor point starts at the bottom-left corner.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { _backgroundType = type; }
    BackGroundColorType getBackGroundColorType() const { return _backgroundType; }
    void setBackGroundColor(Color3B color) { _backgroundColor = color; }
    Color3B getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _backgroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }

    // A picture behind the children: at its own size in the middle, or stretched over
    // the panel in nine slices. False (logged) when it cannot be loaded.
    bool setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage() { _backgroundImage.clear(); }
    void setBackGroundImageScale9Enabled(bool enabled) { _backgroundImage.setNineSlice(enabled); }
    bool isBackGroundImageScale9Enabled() const { return _backgroundImage.isNineSlice(); }
    void setBackGroundImageCapInsets(const Rect& insets) { _backgroundImage.setCapInsets(insets); }
    const std::string& getBackGroundImageName() const { return _backgroundImage.getName(); }
    Size getBackGroundImageTextureSize() const { return _backgroundImage.getSize(); }

    // While on, children show only inside the panel's rectangle, and touches outside
    // it do not reach them.
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    BackGroundColorType _backgroundType = BackGroundColorType::NONE;
    Color3B _backgroundColor{255, 255, 255};
    uint8_t _backgroundOpacity = 255;
    Picture _backgroundImage;
    bool _clipping = false;
};

}  // namespace engine::ui
