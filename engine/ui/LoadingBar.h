#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A progress bar: its picture shows from one side up to the percent.
class LoadingBar : public Widget {
public:
    // LEFT fills from the left edge, RIGHT from the right edge.
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent = 0);
    bool init() override;

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return _picture.getName(); }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _picture.isNineSlice(); }
    void setCapInsets(const Rect& insets) { _picture.setCapInsets(insets); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return _picture.getSize(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Picture _picture;
    float _percent = 100;
    Direction _direction = Direction::LEFT;
};

}  // namespace engine::ui
