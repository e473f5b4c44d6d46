#include "engine/nodes/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/View.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Byte length of the UTF-8 sequence starting with c (1 for stray bytes).
size_t utf8Length(unsigned char c) {
    // The largest lead bytes are tested first: 0xE4 fails the first test and gives 3. Continuation
    // bytes, 0x80 to 0xBF, reach the last line and count as one.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Empty text and text that can't be measured both give 0, which wrapping takes as fitting.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy wrapping of one paragraph into lines no wider than maxWidth.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) {
    // A width of 0 means no wrapping. An empty paragraph also passes here and becomes an empty
    // line, which keeps the height of a blank row.
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t lastSpace = std::string::npos;  // in line
    for (size_t i = 0; i < paragraph.size();) {
        // A sequence cut short at the end of the text is limited to the bytes that remain, so i
        // never passes the end.
        size_t n = std::min(utf8Length(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
        std::string ch = paragraph.substr(i, n);
        // An empty line accepts any character, even one wider than the box; without this the loop
        // would make no progress.
        if (!line.empty() && textWidth(font, line + ch) > maxWidth) {
            if (ch == " ") {  // the break eats the space
                lines.push_back(line);
                line.clear();
                lastSpace = std::string::npos;
                i += n;
                continue;
            }
            // Goes back to the last space: with "ab c" in line and "d" too wide, "ab" is stored,
            // "c" is carried over and "d" joins it. Without a space the break falls between two
            // characters.
            if (lastSpace != std::string::npos) {
                lines.push_back(line.substr(0, lastSpace));
                line = line.substr(lastSpace + 1);
            } else {
                lines.push_back(line);
                line.clear();
            }
            // The position belonged to the stored line, and the carried part holds no space.
            lastSpace = std::string::npos;
        }
        if (ch == " ") lastSpace = line.size();
        line += ch;
        i += n;
    }
    lines.push_back(line);
}

// The text box in points as it can be drawn: a side that is not a positive
// finite number is free (0), and none is drawn wider than kMaxTextPixels, so a
// damaged layout can neither overflow the pixel sizes nor ask for a huge canvas.
constexpr float kMaxTextPixels = 4096;
// At scale 2, a side of 3000 points would be 6000 pixels, so it becomes 4096 / 2 = 2048 points.
Size drawnBox(Size dimensions, float scale) {
    auto side = [scale](float points) {
        if (!std::isfinite(points) || points <= 0) return 0.0f;
        if (points * scale <= kMaxTextPixels) return points;
        logWarning("Label: a text box side of %g points is cut to %g pixels", points, kMaxTextPixels);
        return kMaxTextPixels / scale;
    };
    return {side(dimensions.width), side(dimensions.height)};
}

}  // namespace

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = create();
    label->_fontFile = fontFile;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlign = hAlign;
    label->_vAlign = vAlign;
    // The fields above are set directly so that the text is laid out once, after all of them are
    // known.
    label->setString(text);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = createWithTTF(text, "", fontSize, dimensions, hAlign, vAlign);
    label->_systemFontName = fontName;
    return label;
}

bool Label::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Label::setString(const std::string& text) {
    _text = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    _fontFile = fontFile;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    _systemFontName = fontName;
    // A font file takes precedence over a system font, so it must be cleared for the name to
    // count.
    _fontFile.clear();
    relayout();
}

void Label::setFontSize(float size) {
    _fontSize = size;
    relayout();
}

// No relayout is needed: the colour is multiplied in by draw().
void Label::setTextColor(Color4B color) { _textColor = color; }

void Label::setDimensions(float width, float height) {
    _dimensions = {width, height};
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
    _hAlign = align;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment align) {
    _vAlign = align;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlign = h;
    _vAlign = v;
    relayout();
}

void Label::setLineSpacing(float spacing) {
    _lineSpacing = spacing;
    relayout();
}

// Text is drawn at the screen's own pixel size so its edges stay sharp when the
// design is scaled; sizes in points are the pixel sizes divided by this.
float Label::renderScale() {
    View* view = Director::getInstance()->getView();
    float scale = view ? view->getScale() : 1.0f;
    return std::clamp(scale, 0.25f, 4.0f);
}

void Label::relayout() {
    _lines.clear();
    _texture.reset();
    float k = renderScale();
    FontCache* fonts = FontCache::getInstance();
    TTF_Font* font = isSystemFont() ? fonts->systemFont(_systemFontName, _fontSize * k)
                                    : fonts->fontForFile(_fontFile, _fontSize * k);
    int spacing = int(std::lround(_lineSpacing * k));
    int lineSkip = font ? TTF_FontLineSkip(font) + spacing : 0;
    const Size box = drawnBox(_dimensions, k);

    if (font && !_text.empty()) {
        int maxWidth = int(std::floor(box.width * k));
        size_t start = 0;
        for (;;) {
            size_t end = _text.find('\n', start);
            wrapParagraph(font, _text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                          maxWidth, _lines);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    int textW = 0;
    for (const std::string& line : _lines) textW = std::max(textW, textWidth(font, line));
    int textH = _lines.empty() ? 0 : lineSkip * int(_lines.size()) - spacing;
    int boxW = box.width > 0 ? int(std::ceil(box.width * k)) : textW;
    int boxH = box.height > 0 ? int(std::ceil(box.height * k)) : textH;
    setContentSize({box.width > 0 ? box.width : float(boxW) / k, box.height > 0 ? box.height : float(boxH) / k});
    if (_lines.empty() || boxW <= 0 || boxH <= 0) return;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int top = _vAlign == TextVAlignment::Top ? 0 : _vAlign == TextVAlignment::Center ? (boxH - textH) / 2 : boxH - textH;
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (_lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, _lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        int x = _hAlign == TextHAlignment::Left ? 0 : _hAlign == TextHAlignment::Center ? (boxW - glyphs->w) / 2
                                                                                     : boxW - glyphs->w;
        SDL_Rect dst{x, top + int(i) * lineSkip, glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs, nullptr, canvas, &dst);
        SDL_FreeSurface(glyphs);
    }
    // The canvas becomes the texture's pixels as it stands.
    _texture = RefPtr<Texture2D>(new Texture2D());
    _texture->release();
    if (!_texture->initWithSurface(canvas, PixelFormat::RGBA8888)) _texture.reset();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture) return;
    Color3B tint = getDisplayedColor();
    Color4B color(uint8_t(_textColor.r * tint.r / 255), uint8_t(_textColor.g * tint.g / 255),
                  uint8_t(_textColor.b * tint.b / 255), uint8_t(_textColor.a * getDisplayedOpacity() / 255));
    // The texture is stretched over the content size in points, which cancels out the pixel scale
    // used for the layout.
    renderer.drawContentRect(_texture.get(), getContentSize(), nodeToWorld, color);
}

}  // namespace engine
