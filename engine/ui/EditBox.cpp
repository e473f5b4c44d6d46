/*
 * Draws an editable text field and turns keyboard input into its text. A tap attaches the box to
 * the shared TextInput as its client; insertText, deleteBackward and submitText then act on the
 * typing, and textInputDetached marks the end of the editing. The label is kept apart from _text:
 * whatever changes the text, the font, the colours or the input flag goes through refreshLabel,
 * which needs the label that init makes.
 */
#include "engine/ui/EditBox.h"

#include <cctype>

#include "engine/events/Touch.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
// Space between the box's left edge and the text.
constexpr float kPadding = 8;

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "é", stored as C3 A9, counts as
// one.
size_t utf8Count(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

EditBox* EditBox::create(Size size, const std::string& background, TextureResType type) {
    EditBox* box = createAutoreleased<EditBox>();
    if (!background.empty()) box->setBackground(background, type);
    box->setContentSize(size);
    return box;
}

bool EditBox::setBackground(const std::string& name, TextureResType type) { return _background.load(name, type); }

bool EditBox::init() {
    Widget::init();
    _background.setNineSlice(true);
    // The box keeps the size it is given instead of following a picture.
    _ignoreSize = false;
    _label = Label::create();
    _label->setAnchorPoint({0, 0.5f});
    _label->setFontSize(_fontSize);
    _label->setAlignment(TextHAlignment::Left, TextVAlignment::Center);
    setTouchEnabled(true);
    return true;
}

// Detaches first, so that TextInput is not left with a client that no longer exists.
EditBox::~EditBox() { TextInput::getInstance()->detach(this); }

// Takes the text as it is: the maximum length and the input mode apply only to typed text, and the
// delegate is not told.
void EditBox::setText(const std::string& text) {
    _text = text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float size) {
    _fontName = fontName;
    _fontSize = size;
    setLabelFont(_label.get(), fontName);
    _label->setFontSize(size);
    refreshLabel();
}

void EditBox::setFontName(const std::string& fontName) { setFont(fontName, _fontSize); }
void EditBox::setFontSize(float size) { setFont(_fontName, size); }

void EditBox::setFontColor(Color4B color) {
    _fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(Color4B color) {
    _placeholderColor = color;
    refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabel();
}

void EditBox::setContentSize(Size size) {
    Widget::setContentSize(size);
    // The size can be set before init has made the label. A width of 200 leaves 184 for the text;
    // below 16 it stays at 0.
    if (_label) _label->setDimensions(std::max(0.0f, size.width - 2 * kPadding), 0);
}

void EditBox::refreshLabel() {
    bool empty = _text.empty();
    std::string shown = _text;
    if (!empty && _inputFlag == InputFlag::PASSWORD) {
        shown.clear();
        // One dot for each character, not each byte, so the length shown matches what was typed.
        for (size_t i = utf8Count(_text); i > 0; --i) shown += "\u25CF";
    }
    _label->setTextColor(empty ? _placeholderColor : _fontColor);
    _label->setString(empty ? _placeholder : shown);
}

void EditBox::openKeyboard() {
    // A second call while editing does nothing, so the delegate hears of one beginning per
    // editing.
    if (_editing) return;
    _editing = true;
    TextInput::getInstance()->attach(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

// Leaves _editing alone; textInputDetached clears it and tells the delegate.
void EditBox::closeKeyboard() { TextInput::getInstance()->detach(this); }

void EditBox::textInputDetached() {
    if (!_editing) return;
    _editing = false;
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

void EditBox::onExit() {
    closeKeyboard();
    Widget::onExit();
}

// Judges one character by itself, without looking at the text so far. Outside the numeric modes
// only a line break can be refused, and ANY takes that too.
bool EditBox::accepts(const std::string& ch) const {
    bool digit = ch.size() == 1 && std::isdigit(static_cast<unsigned char>(ch[0]));
    switch (_inputMode) {
        case InputMode::NUMERIC: return digit;
        case InputMode::DECIMAL: return digit || ch == "." || ch == "-";
        case InputMode::PHONE_NUMBER: return digit || ch == "+" || ch == "-" || ch == " ";
        default: return ch != "\n" || _inputMode == InputMode::ANY;
    }
}

void EditBox::insertText(const std::string& utf8) {
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the character: E2 means three bytes. Going by whole
        // characters keeps the limit below from cutting one in half.
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        std::string ch = utf8.substr(i, n);
        i += n;
        // With a limit of 3 and "ab" in the box, typing "cde" adds only "c".
        if (_maxLength >= 0 && utf8Count(_text) >= size_t(_maxLength)) break;
        if (!accepts(ch)) continue;
        _text += ch;
        changed = true;
    }
    if (!changed) return;
    refreshLabel();
    // The delegate is told once per call, however many characters went in, and not at all when
    // none did.
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::deleteBackward() {
    if (_text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes: "aé" is 61
    // C3 A9, end moves from 2 to 1, and "a" stays.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    _text.erase(end);
    refreshLabel();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::submitText() {
    // The delegate may drop the last reference to the box in its callback; this one keeps it alive
    // until the keyboard is closed.
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxReturn(this);
    closeKeyboard();
}

bool EditBox::onTouchBegan(Touch* touch, Event* event) {
    bool inside = Widget::onTouchBegan(touch, event);
    if (!inside && _editing) closeKeyboard();
    return inside;
}

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base class handles the end of the touch, which may reset the press state.
    bool tapped = _highlighted && !_pressCancelled;
    Widget::onTouchEnded(touch, event);
    if (tapped) openKeyboard();
}

void EditBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Size s = getContentSize();
    _background.draw(renderer, nodeToWorld, Rect({0, 0}, s), displayedColor4B());
    // The label is not a child of the box, so its place, opacity and colour are handed on here at
    // each draw.
    _label->setPosition(kPadding, s.height / 2);
    _label->setOpacity(getDisplayedOpacity());
    _label->setColor(getDisplayedColor());
    _label->visit(renderer, nodeToWorld);
}

}  // namespace engine::ui
