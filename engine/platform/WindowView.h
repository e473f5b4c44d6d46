#pragma once

#include <memory>
#include <string>

#include "engine/platform/View.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SDLRenderer;

// Which renderer draws the window.
enum class WindowRenderer {
    Automatic,    // the accelerated one, unless its OpenGL draws on the CPU: then software
    Accelerated,  // SDL's accelerated renderer (software only when it has none)
    Software,     // the game's own software path, as headless, shown as a picture
};

// What Automatic comes to for an accelerated renderer whose OpenGL names itself so
// (GL_RENDERER; empty when it is no OpenGL renderer): a CPU rasteriser (llvmpipe,
// softpipe, swrast, as under Xvfb) spends far more drawing the game than the
// game's own software path; anything else is a GPU. The other choices stand.
WindowRenderer chooseWindowRenderer(WindowRenderer asked, const std::string& glRendererName);

// The desktop window: an SDL window with its renderer. The mouse is one finger
// (press, drag, release), Escape and Backspace are the Android back key,
// minimising sends the app to the background and restoring brings it back, and
// closing the window asks the loop to end. The frame size is the window's size in
// points; a larger screen gets a proportionally larger window. A window that goes
// away from outside (destroyed, or its display's connection lost) asks the loop to
// end too, as closing it does.
class WindowView : public View {
public:
    // The renderer the next window opens with (Automatic unless set).
    static void setRendererChoice(WindowRenderer choice);
    // True once the display's connection or the window was lost: nothing more can be
    // shown, and the window and SDL's video are best left to the process's end.
    static bool isDisplayLost();

    // rect's size is the window in points at zoom 1; nullptr (logged) when SDL has no video.
    static WindowView* createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor = 1.0f,
                                      bool resizable = true);
    ~WindowView() override;

    void pollEvents() override;
    bool shouldClose() const override { return _shouldClose || isDisplayLost(); }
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
    // The renderer the choice comes to on this machine.
    std::unique_ptr<SDLRenderer> makeRenderer();
    void syncFrameSize();

    SDL_Window* _window = nullptr;
    std::unique_ptr<SDLRenderer> _renderer;
    bool _shouldClose = false;
    bool _mouseDown = false;
    bool _minimised = false;
};

}  // namespace engine
