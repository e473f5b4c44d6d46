#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A button: a normal picture, and optionally a pressed one (shown while a claimed
// touch is inside) and a disabled one (shown while disabled); missing ones show the
// normal picture. An optional title is drawn over the middle. The content size
// follows the normal picture (or the title when there is none) until adapting is
// switched off or nine slices are on. With the press zoom on, the pictures grow by
// the zoom scale while pressed. Touches are on from the start.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Empty names leave that state without a picture. False when any named one is missing.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return _normal.getName(); }
    const std::string& getPressedTextureName() const { return _pressed.getName(); }
    const std::string& getDisabledTextureName() const { return _disabled.getName(); }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _normal.isNineSlice(); }
    void setCapInsets(const Rect& insets);

    void setPressedActionEnabled(bool enabled) { _zoomOnPress = enabled; }
    bool isPressedActionEnabled() const { return _zoomOnPress; }
    // How much the pictures grow while pressed (0.1: by a tenth).
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    // A TrueType file or a system font name.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Center);
    // The title's label (made on first use).
    Label* getTitleRenderer();

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void onPressStateChanged() override;

private:
    void adaptSize();
    const Picture& shownPicture() const;
    void zoomTowards(float target);

    Picture _normal, _pressed, _disabled;
    RefPtr<Label> _title;
    std::string _titleFontName = "Arial";
    bool _zoomOnPress = false;
    float _zoomScale = 0.1f;
    float _zoom = 1.0f;  // the pictures' present zoom
};

}  // namespace engine::ui
