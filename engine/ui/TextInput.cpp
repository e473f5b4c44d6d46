/*
 * Passes typed text to the one client that holds the keyboard and switches SDL's text input with
 * it; input that arrives while no client is attached is dropped.
 */
#include "engine/ui/TextInput.h"

#include <SDL.h>

namespace engine::ui {
namespace {
void setSdlTextInput(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}
}  // namespace

TextInput* TextInput::getInstance() {
    static TextInput instance;
    return &instance;
}

void TextInput::attach(TextInputClient* client) {
    if (client == _client) return;
    TextInputClient* previous = _client;
    _client = client;
    if (previous) previous->textInputDetached();
    // Reads _client again instead of the parameter, because the previous client's callback may
    // have attached or detached meanwhile.
    setSdlTextInput(_client != nullptr);
}

void TextInput::detach(TextInputClient* client) {
    if (!client || client != _client) return;
    _client = nullptr;
    setSdlTextInput(false);
    client->textInputDetached();
}

void TextInput::insertText(const std::string& utf8) {
    if (_client) _client->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (_client) _client->deleteBackward();
}

void TextInput::submit() {
    if (_client) _client->submitText();
}

}  // namespace engine::ui
