#pragma once

#include <string>

namespace engine::ui {

// Something that takes typed text while it has the keyboard (a text box).
class TextInputClient {
public:
    virtual ~TextInputClient() = default;
    virtual void insertText(const std::string& utf8) = 0;
    // The key that deletes the character before the cursor.
    virtual void deleteBackward() = 0;
    // The return key.
    virtual void submitText() = 0;
    // The keyboard went to another client or away.
    virtual void textInputDetached() = 0;
};

// The keyboard: at most one client has it at a time. The desktop window hands it
// what SDL types (SDL_TEXTINPUT, Backspace, Return) while a client is attached;
// tests call the same functions.
class TextInput {
public:
    static TextInput* getInstance();

    // Gives the keyboard to client (the previous one is told it lost it) and starts
    // SDL's text input when a video driver runs.
    void attach(TextInputClient* client);
    // Takes the keyboard away when client has it.
    void detach(TextInputClient* client);
    TextInputClient* getClient() const { return _client; }
    bool isActive() const { return _client != nullptr; }

    void insertText(const std::string& utf8);
    void deleteBackward();
    void submit();

private:
    TextInput() = default;
    TextInputClient* _client = nullptr;
};

}  // namespace engine::ui
