#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox;

// What a text box tells while it is edited.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    // The return key was pressed (editing ends right after).
    virtual void editBoxReturn(EditBox* box) = 0;
};

// An editable text box on a nine-slice background. A tap on it takes the keyboard;
// typed text goes in (up to the maximum length, numbers only in the numeric modes);
// a touch elsewhere or the return key ends the editing. The placeholder shows, in
// its own colour, while the text is empty.
class EditBox : public Widget, public TextInputClient {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    // The background picture is stretched in nine slices over size.
    static EditBox* create(Size size, const std::string& background, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    ~EditBox() override;

    // The picture stretched behind the text; false (logged) when it cannot be had.
    bool setBackground(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    // A TrueType file or a system font name, for the text and the placeholder.
    void setFont(const std::string& fontName, float size);
    void setFontName(const std::string& fontName);
    void setFontSize(float size);
    void setFontColor(Color3B color) { setFontColor(Color4B(color, 255)); }
    void setFontColor(Color4B color);
    Color4B getFontColor() const { return _fontColor; }
    void setPlaceholderFontColor(Color3B color) { setPlaceholderFontColor(Color4B(color, 255)); }
    void setPlaceholderFontColor(Color4B color);
    Color4B getPlaceholderFontColor() const { return _placeholderColor; }
    // Characters, not bytes; below 0 means no limit.
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    // The label showing the text or the placeholder.
    Label* getShownLabel() const { return _label.get(); }

    void setContentSize(Size size) override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // ---- keyboard ----
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submitText() override;
    void textInputDetached() override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

private:
    void refreshLabel();
    bool accepts(const std::string& character) const;

    Picture _background;
    RefPtr<Label> _label;
    std::string _text, _placeholder, _fontName = "Arial";
    float _fontSize = 20;
    Color4B _fontColor{255, 255, 255, 255}, _placeholderColor{128, 128, 128, 255};
    int _maxLength = -1;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
};

}  // namespace engine::ui
