/*
 * Draws a string through a label that the widget owns but does not add as a child. Setters change
 * the label and then call textChanged(), which copies the label's size to the widget while
 * _ignoreSize is on; when it is off, the size given to the widget becomes the label's dimensions.
 * draw() hands the label its place, colour and opacity each time.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

bool isFontFile(const std::string& fontName) {
    auto endsWith = [&](const char* ending) {
        std::string e(ending);
        // The size check keeps the subtraction from wrapping for names shorter than the ending.
        // Case counts: a name ending in ".Ttf" is taken for a system font.
        return fontName.size() >= e.size() && fontName.compare(fontName.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".ttf") || endsWith(".TTF") || endsWith(".otf") || endsWith(".ttc");
}

void setLabelFont(Label* label, const std::string& fontName) {
    if (isFontFile(fontName)) label->setFontFile(fontName);
    else label->setSystemFontName(fontName.empty() ? "Arial" : fontName);
}

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    // The label renders on every change: set what shapes it before the text.
    widget->_fontName = fontName;
    // Straight to the label, without textChanged(); setString() at the end updates the widget's
    // size once for all three.
    setLabelFont(widget->_label.get(), fontName);
    widget->_label->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

bool Text::init() {
    Widget::init();
    _label = Label::create();
    _label->setAnchorPoint({0.5f, 0.5f});
    return true;
}

size_t Text::getStringLength() const {
    size_t n = 0;
    // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "aé€" is 6 bytes and
    // gives 3.
    for (unsigned char c : _label->getString())
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    textChanged();
}

void Text::setFontName(const std::string& fontName) {
    _fontName = fontName;
    setLabelFont(_label.get(), fontName);
    textChanged();
}

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    textChanged();
}

void Text::setTextHorizontalAlignment(TextHAlignment align) {
    _label->setHorizontalAlignment(align);
    textChanged();
}

void Text::setTextVerticalAlignment(TextVAlignment align) {
    _label->setVerticalAlignment(align);
    textChanged();
}

void Text::setTextAreaSize(Size size) {
    _label->setDimensions(size.width, size.height);
    textChanged();
}

void Text::setContentSize(Size size) {
    if (!_label) return Widget::setContentSize(size);
    // The size asked for gives way to the label's own.
    if (_ignoreSize) return Widget::setContentSize(_label->getContentSize());
    if (!(size == _label->getDimensions())) _label->setDimensions(size.width, size.height);
    Widget::setContentSize(size);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    textChanged();
}

void Text::textChanged() {
    if (_ignoreSize) Widget::setContentSize(_label->getContentSize());
}

void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Size s = getContentSize();
    _label->setPosition(s.width / 2, s.height / 2);
    // Not being a child, the label inherits nothing, so these are read anew at each draw.
    _label->setOpacity(getDisplayedOpacity());
    _label->setColor(getDisplayedColor());
    _label->visit(renderer, nodeToWorld);
}

}  // namespace engine::ui
