/*
 * Follows text from the keyboard into an edit box: a tap or openKeyboard() makes the box the
 * receiver of TextInput, which passes on inserted text, deletions and the final submit. The
 * fixture is the box's delegate and logs each callback, so both the order and the text can be
 * checked. The last test feeds SDL events to a real window, to show how typing and the Back key
 * share the keyboard.
 */
#include "engine/ui/EditBox.h"

#include <string>
#include <vector>

#include <SDL.h>

#include <cstdio>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/WindowView.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Touches.h"

using namespace engine;
using engine::ui::EditBox;
using engine::ui::TextInput;

namespace {

// A 300 x 60 text box at (320, 500) whose delegate logs what it hears.
class EditBoxTest : public testing_support::EngineTest, public ui::EditBoxDelegate {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = EditBox::create({300, 60}, "");
        box->setPosition(320, 500);
        box->setDelegate(this);
        box->setPlaceHolder("name");
        scene()->addChild(box);
        step();
    }
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { log.push_back("text " + text); }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }

    EditBox* box = nullptr;
    std::vector<std::string> log;
};

TEST_F(EditBoxTest, ATapTakesTheKeyboardAndTypedTextGoesIn) {
    TextInput::getInstance()->insertText("lost");  // nobody has the keyboard yet
    testing_support::tap({320, 500});
    EXPECT_TRUE(box->isEditing());
    TextInput::getInstance()->insertText("中a");
    TextInput::getInstance()->deleteBackward();
    // The first deletion takes the a, this one the whole of 中. It is three bytes in UTF-8, so
    // removing a single byte would leave broken text.
    TextInput::getInstance()->deleteBackward();
    TextInput::getInstance()->insertText("ok");
    TextInput::getInstance()->submit();
    EXPECT_EQ(box->getText(), "ok");
    EXPECT_FALSE(box->isEditing());
    // Submitting reports the return first and the end of editing after it.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "text 中a", "text 中", "text ", "text ok", "return", "end"}));
}

TEST_F(EditBoxTest, ShowsThePlaceholderInItsColourWhileEmpty) {
    box->setPlaceholderFontColor(Color3B{1, 2, 3});
    box->setFontColor(Color3B{200, 200, 200});
    EXPECT_EQ(box->getShownLabel()->getString(), "name");
    EXPECT_EQ(box->getShownLabel()->getTextColor(), (Color4B{1, 2, 3, 255}));
    box->setText("abc");
    EXPECT_EQ(box->getShownLabel()->getString(), "abc");
    EXPECT_EQ(box->getShownLabel()->getTextColor(), (Color4B{200, 200, 200, 255}));
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    // One dot for each of the three characters.
    EXPECT_EQ(box->getShownLabel()->getString(), "\u25CF\u25CF\u25CF");
}

TEST_F(EditBoxTest, KeepsToItsLengthAndMode) {
    box->setMaxLength(3);
    box->setInputMode(EditBox::InputMode::NUMERIC);
    box->openKeyboard();
    TextInput::getInstance()->insertText("1a2b34");
    // Letters are dropped before the length is counted: the digits 1234 are cut to 123. Cutting to
    // three characters first would leave only 12.
    EXPECT_EQ(box->getText(), "123");
}

TEST_F(EditBoxTest, ATouchElsewhereOrLeavingTheSceneEndsTheEditing) {
    box->openKeyboard();
    testing_support::tap({50, 50});
    EXPECT_FALSE(box->isEditing());
    box->openKeyboard();
    box->removeFromParent();
    // The box may be deleted once it has left the scene, so the check asks TextInput and not the
    // box.
    EXPECT_FALSE(TextInput::getInstance()->isActive());
}

TEST_F(EditBoxTest, TheWindowTypesIntoTheBoxThatHasTheKeyboard) {
    RefPtr<WindowView> window(WindowView::createWithRect("typing", {0, 0, 337.2f, 730.8f}, 1.0f));
    ASSERT_TRUE(window);
    int backKeys = 0;
    auto* keys = EventListenerKeyboard::create();
    // Adds 1 for each release of Back and 0 for other keys.
    keys->onKeyReleased = [&](KeyCode key, Event*) { backKeys += key == KeyCode::Back; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    // SDL_Event is a union, so for typed text the string is written last, over the key's fields.
    auto send = [&](Uint32 type, SDL_Keycode key, const char* text = "") {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        if (type == SDL_TEXTINPUT) std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        window->handleEvent(e);
    };
    box->openKeyboard();
    send(SDL_TEXTINPUT, 0, "abc");
    send(SDL_KEYDOWN, SDLK_BACKSPACE);
    // The release belongs to the press that edited the text, so it must not count as Back.
    send(SDL_KEYUP, SDLK_BACKSPACE);
    send(SDL_KEYDOWN, SDLK_RETURN);
    step();
    EXPECT_EQ(box->getText(), "ab");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(backKeys, 0);  // Backspace edited the text instead
    // Return has ended the editing, so the same key now reaches the listeners as Back.
    send(SDL_KEYDOWN, SDLK_BACKSPACE);
    send(SDL_KEYUP, SDLK_BACKSPACE);
    step();
    EXPECT_EQ(backKeys, 1);
}

}  // namespace
