#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A text widget. The font is a TrueType file ("zumd.ttf", found through the search
// paths) or a system font name ("Arial"). Its content size follows the text, or is
// the text area when one is set (the text then wraps inside it and aligns in it).
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    // The number of characters (not bytes).
    size_t getStringLength() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setTextColor(Color4B color) { _label->setTextColor(color); }
    Color4B getTextColor() const { return _label->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment align);
    TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment align);
    TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }
    // A box the text wraps and aligns in; (0, 0) lets the text set the size.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return _label->getDimensions(); }

    // With adapting off, a new content size becomes the text area.
    void setContentSize(Size size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return _label->getContentSize(); }
    Label* getVirtualRenderer() const { return _label.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void textChanged();

    RefPtr<Label> _label;
    std::string _fontName = "Arial";
};

// Whether a font name is a font file rather than a system font name.
bool isFontFile(const std::string& fontName);
// Sets a label's font from a file or a system font name.
void setLabelFont(Label* label, const std::string& fontName);

}  // namespace engine::ui
