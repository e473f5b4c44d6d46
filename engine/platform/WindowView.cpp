/*
 * Shows the game in an SDL window and turns SDL's events into touches, keys, text edits and
 * background changes. createWithRect opens the window and its renderer together or gives null.
 * From then on pollEvents drains the event queue on each call, passing input to the director or
 * the text box, while closing only sets a flag for the frame loop to read. Resizing goes through
 * syncFrameSize, so the design is fitted again.
 */
#include "engine/platform/WindowView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/SDLRenderer.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

// How much of the screen's height the window may take when it is scaled up.
constexpr float kScreenShare = 0.85f;

// With 1400 usable units of height and a 730.8-point window, 1400 * 0.85 / 730.8 is 1.63, which
// drops to 1.5. The result stays between 1 and 3, so a small screen never shrinks the window.
float screenScaleFor(Size points) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || points.height <= 0) return 1.0f;
    float fit = float(usable.h) * kScreenShare / points.height;
    // Whole quarters keep the pixels tidy.
    return std::clamp(std::floor(fit * 4.0f) / 4.0f, 1.0f, 3.0f);
}

}  // namespace

WindowView* WindowView::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor,
                                       bool resizable) {
    auto* view = new WindowView();
    view->_zoom = frameZoomFactor;
    if (!view->open(title, rect.size * frameZoomFactor, resizable)) {
        // The view has not been handed to autorelease yet, so it is deleted directly; its
        // destructor cleans up whatever open managed to create.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool WindowView::open(const std::string& title, Size points, bool resizable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("WindowView: no video: %s", SDL_GetError());
        return false;
    }
    Size scaled = points * screenScaleFor(points);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(std::lround(scaled.width)), int(std::lround(scaled.height)), flags);
    if (!_window) {
        logError("WindowView: cannot open a window: %s", SDL_GetError());
        return false;
    }
    _renderer = SDLRenderer::createForWindow(_window);
    if (!_renderer) return false;
    _frameSize = scaled;
    // Until the game sets a design resolution, one design point is one window unit.
    _requestedDesign = scaled;
    syncFrameSize();
    return true;
}

WindowView::~WindowView() {
    // The order matters: the director lets go of its plain pointer first, then the renderer is
    // freed, and only then the window it draws into.
    if (Director::getInstance()->getRenderer() == _renderer.get()) Director::getInstance()->setRenderer(nullptr);
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
}

void WindowView::syncFrameSize() {
    int w = 0, h = 0;
    // This size is in window units, the same as SDL's mouse positions, so screenToDesign stays
    // right on high-density screens where a unit covers several pixels.
    SDL_GetWindowSize(_window, &w, &h);
    // An empty size is ignored and the last good one kept.
    if (w > 0 && h > 0) setFrameSize({float(w), float(h)});
}

void WindowView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void WindowView::handleEvent(const SDL_Event& event) {
    Director* director = Director::getInstance();
    switch (event.type) {
        case SDL_QUIT: _shouldClose = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            director->queueTouch(TouchPhase::Began, 0, screenToDesign({float(event.button.x), float(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            // The mouse plays finger 0 and, like a finger, has no position to report until it is
            // pressed.
            if (_mouseDown)
                director->queueTouch(TouchPhase::Moved, 0,
                                     screenToDesign({float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so each Ended has its Began.
            if (event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            director->queueTouch(TouchPhase::Ended, 0, screenToDesign({float(event.button.x), float(event.button.y)}));
            break;
        case SDL_TEXTINPUT: ui::TextInput::getInstance()->insertText(event.text.text); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            // While a text box has the keyboard, Backspace and Return edit its text.
            ui::TextInput* typing = ui::TextInput::getInstance();
            // Both the press and the release of these keys stop here, so Backspace does not also
            // act as the back key while typing. Holding Backspace keeps deleting, but a held
            // Return submits once.
            if (typing->isActive() && (key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                if (event.type == SDL_KEYDOWN && key == SDLK_BACKSPACE) typing->deleteBackward();
                else if (event.type == SDL_KEYDOWN && !event.key.repeat) typing->submit();
                break;
            }
            // A held key reaches the game as one press and one release.
            if (event.key.repeat) break;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
                director->queueKey(KeyCode::Back, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimised = true;
                    if (Application* app = Application::getInstance()) app->enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also reports a restore when a maximised window goes back to its normal
                    // size. The flag lets through only one that follows a minimise, so
                    // enterForeground is paired with an earlier enterBackground.
                    if (!_minimised) break;
                    _minimised = false;
                    if (Application* app = Application::getInstance()) app->enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: syncFrameSize(); break;
                case SDL_WINDOWEVENT_CLOSE: _shouldClose = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

void WindowView::present() {
    if (_renderer) _renderer->present();
}

}  // namespace engine
