/*
 * Draws a button from up to three pictures (normal, pressed, disabled) and an optional title, with
 * a short zoom while pressed. Changes to the normal picture or to the title's text or font go
 * through adaptSize, which refits the node when its size follows its content. A press change sets
 * a zoom target, a scheduled step moves the zoom towards it, and draw applies the zoom to the
 * picture and title without touching the node's own size.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
// Lets getTitleText return a reference that stays valid when there is no title.
const std::string kNoText;
// The press zoom takes this long each way.
constexpr float kZoomSeconds = 0.05f;
constexpr float kDefaultTitleSize = 14;
}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    Widget::init();
    setTouchEnabled(true);
    return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    bool ok = loadTextureNormal(normal, type);
    // The load stands before && so that it runs even when an earlier picture failed.
    ok = loadTexturePressed(pressed, type) && ok;
    return loadTextureDisabled(disabled, type) && ok;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    // An empty name clears the picture and counts as success. Of the three pictures only this one
    // decides the button's size, hence the adaptSize that the other two loaders lack.
    bool ok = name.empty() ? (_normal.clear(), true) : _normal.load(name, type);
    adaptSize();
    return ok;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty()) return _pressed.clear(), true;
    return _pressed.load(name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty()) return _disabled.clear(), true;
    return _disabled.load(name, type);
}

void Button::setScale9Enabled(bool enabled) {
    // The pictures change first because adaptSize asks the normal one whether it is nine-slice.
    for (Picture* p : {&_normal, &_pressed, &_disabled}) p->setNineSlice(enabled);
    if (enabled) Widget::ignoreContentAdaptWithSize(false);
    else adaptSize();
}

void Button::setCapInsets(const Rect& insets) {
    for (Picture* p : {&_normal, &_pressed, &_disabled}) p->setCapInsets(insets);
}

// Makes the title on first use, so setting a colour or a font is enough to create it. The const
// getters do not create one; they answer with defaults.
Label* Button::getTitleRenderer() {
    if (!_title) {
        _title = Label::create();
        _title->setSystemFontName(_titleFontName);
        _title->setFontSize(kDefaultTitleSize);
        _title->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    }
    return _title.get();
}

void Button::setTitleText(const std::string& text) {
    getTitleRenderer()->setString(text);
    adaptSize();
}

const std::string& Button::getTitleText() const { return _title ? _title->getString() : kNoText; }

void Button::setTitleColor(Color3B color) { getTitleRenderer()->setTextColor(Color4B(color, 255)); }

Color3B Button::getTitleColor() const { return _title ? _title->getTextColor().rgb() : Color3B::white(); }

void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setFontSize(size);
    adaptSize();
}

float Button::getTitleFontSize() const { return _title ? _title->getFontSize() : kDefaultTitleSize; }

void Button::setTitleFontName(const std::string& fontName) {
    // Stored first, so a title created on the next line already starts with this name.
    _titleFontName = fontName;
    setLabelFont(getTitleRenderer(), fontName);
    adaptSize();
}

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v) { getTitleRenderer()->setAlignment(h, v); }

void Button::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

Size Button::getVirtualRendererSize() const {
    // The normal picture outranks the title, so a long title does not widen a button that has a
    // picture. With neither, the size is zero.
    if (!_normal.empty()) return _normal.getSize();
    return _title ? _title->getContentSize() : Size{};
}

void Button::adaptSize() {
    // Despite its name, _ignoreSize true means the size follows the content. Nine-slice buttons
    // are left out because their picture stretches to the size they are given.
    if (_ignoreSize && !_normal.isNineSlice()) setContentSize(getVirtualRendererSize());
}

const Picture& Button::shownPicture() const {
    // A dimmed button without a disabled picture falls through to the normal one, even while
    // highlighted.
    if (!_bright && !_disabled.empty()) return _disabled;
    if (_bright && _highlighted && !_pressed.empty()) return _pressed;
    return _normal;
}

void Button::onPressStateChanged() {
    // With a _zoomScale of 0.1 a press aims for 1.1; a release, or a button that is not bright,
    // aims back at 1.
    if (_zoomOnPress) zoomTowards(_highlighted && _bright ? 1.0f + _zoomScale : 1.0f);
}

void Button::zoomTowards(float target) {
    // One key serves both directions, so a release in mid-press replaces the running zoom instead
    // of fighting it.
    unschedule("pressZoom");
    // Speed per second: from 1 to 1.1 it is 0.1 / 0.05 = 2, so frames of 0.02 s go to 1.04, 1.08
    // and then 1.1. The floor keeps the rate at 0.02 or more for tiny distances.
    float step = std::max(std::fabs(target - _zoom), 1e-3f) / kZoomSeconds;
    schedule(
        [this, target, step](float dt) {
            float left = target - _zoom;
            // The last step lands exactly on target, which prevents overshoot and makes the
            // equality test below reliable.
            _zoom = std::fabs(left) <= step * dt ? target : _zoom + std::copysign(step * dt, left);
            if (_zoom == target) unschedule("pressZoom");
        },
        0, "pressZoom");
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Size s = getContentSize();
    // The zoom grows the pictures and the title about the middle, not the node.
    AffineTransform zoomed = nodeToWorld;
    if (_zoom != 1.0f) {
        // The shift holds the middle still. With a width of 100 and a zoom of 1.1 it is -5, so x =
        // 50 stays at 50 while the edges move to -5 and 105.
        AffineTransform about{_zoom, 0, 0, _zoom, s.width / 2 * (1 - _zoom), s.height / 2 * (1 - _zoom)};
        zoomed = about.then(nodeToWorld);
    }
    shownPicture().draw(renderer, zoomed, Rect({0, 0}, s), displayedColor4B());
    if (_title && !_title->getString().empty()) {
        // The title is placed and tinted on each draw, so it follows changes of size, colour and
        // opacity without being told.
        _title->setPosition(s.width / 2, s.height / 2);
        _title->setOpacity(getDisplayedOpacity());
        _title->setColor(getDisplayedColor());
        _title->visit(renderer, zoomed);
    }
}

}  // namespace engine::ui
