#pragma once

#include <memory>
#include <string>

#include "engine/platform/View.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SDLRenderer;

// The desktop window: an SDL window with its renderer. The mouse is one finger
// (press, drag, release), Escape and Backspace are the Android back key,
// minimising sends the app to the background and restoring brings it back, and
// closing the window asks the loop to end. The frame size is the window's size in
// points; a larger screen gets a proportionally larger window.
class WindowView : public View {
public:
    // rect's size is the window in points at zoom 1; nullptr (logged) when SDL has no video.
    static WindowView* createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor = 1.0f,
                                      bool resizable = true);
    ~WindowView() override;

    void pollEvents() override;
    bool shouldClose() const override { return _shouldClose; }
    void present() override;
    // Asks the loop to end, as closing the window does.
    void close() { _shouldClose = true; }

    SDLRenderer* getRenderer() const { return _renderer.get(); }
    SDL_Window* getWindow() const { return _window; }
    // Handles one SDL event (pollEvents feeds them here; tests may too).
    void handleEvent(const SDL_Event& event);

private:
    WindowView() = default;
    bool open(const std::string& title, Size points, bool resizable);
    void syncFrameSize();

    SDL_Window* _window = nullptr;
    std::unique_ptr<SDLRenderer> _renderer;
    bool _shouldClose = false;
    bool _mouseDown = false;
    bool _minimised = false;
};

}  // namespace engine
