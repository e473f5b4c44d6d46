#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A line or block of UTF-8 text drawn with a TrueType font. With a box width the
// text wraps (at spaces where it can, between any two characters where it must:
// Chinese has no spaces); "\n" always breaks. Without a box the content size is the
// text's size; with one it is the box (a box height of 0 follows the text).
// The anchor point starts at the centre.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = {0, 0}, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // fontName ("Arial", "Arial-BoldItalicMT", ...) maps to the bundled system font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions = {0, 0}, TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // A TrueType font file (found through the search paths, then in fonts/).
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    bool isSystemFont() const { return _fontFile.empty(); }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setSystemFontSize(float size) { setFontSize(size); }

    // The glyphs' colour; the node colour and opacity tint it further.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return _textColor; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHorizontalAlignment(TextHAlignment align);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    void setVerticalAlignment(TextVAlignment align);
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // Extra points between lines (may be negative).
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _lineSpacing; }

    // The lines as laid out (after wrapping).
    const std::vector<std::string>& getLines() const { return _lines; }
    int getStringNumLines() const { return int(_lines.size()); }
    // The rendered text picture (nullptr for an empty string).
    Texture2D* getTexture() const { return _texture.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void relayout();
    static float renderScale();

    std::string _text;
    std::string _fontFile;
    std::string _systemFontName = "Arial";
    float _fontSize = 12;
    Color4B _textColor{255, 255, 255, 255};
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::Left;
    TextVAlignment _vAlign = TextVAlignment::Top;
    float _lineSpacing = 0;
    std::vector<std::string> _lines;
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
