#include "engine/platform/WindowView.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Where SDL draws through X11, the window is watched for going away (see below).
#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#define WATCH_X11_WINDOW 1
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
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
// What OpenGL drivers that draw on the CPU call themselves (GL_RENDERER), in lower case.
constexpr const char* kCpuRasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"};
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

WindowRenderer g_rendererChoice = WindowRenderer::Automatic;
std::atomic<bool> g_displayLost{false};

// The GL_RENDERER string of an OpenGL renderer (whose context is current once it is
// made); "" for any other.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return "";
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

#ifdef WATCH_X11_WINDOW
// ---- the window going away from outside ----
// Xlib's own answer to an error is to end the process at once, before the exit
// save. Instead the window counts as lost and the loop ends as on a quit.

int onXError(Display*, XErrorEvent* error) {
    // Only the window or what it draws into gone is the end; anything else is logged.
    const bool windowGone = error->error_code == BadWindow || error->error_code == BadDrawable;
    logError("WindowView: X error %d (request %d)%s", int(error->error_code), int(error->request_code),
             windowGone ? ": the window is gone; the game ends as on a quit" : "");
    if (windowGone) g_displayLost = true;
    return 0;
}

int onXConnectionLost(Display*) {
    if (!g_displayLost.exchange(true)) logError("WindowView: the display's connection is gone; the game ends as on a quit");
    return 0;
}

// Returning from here keeps the process alive; Xlib does nothing more on that display.
void onXConnectionLostExit(Display*, void*) {}

// Installs the handlers above in the Xlib that SDL's X11 driver uses for the window.
void watchTheDisplay(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
    using ErrorHandler = int (*)(Display*, XErrorEvent*);
    using ConnectionHandler = int (*)(Display*);
    using ExitHandler = void (*)(Display*, void*);
    auto setError = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
    auto setConnection =
        reinterpret_cast<ConnectionHandler (*)(ConnectionHandler)>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    auto setExit =
        reinterpret_cast<void (*)(Display*, ExitHandler, void*)>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"));
    if (!setError || !setConnection) {
        logWarning("WindowView: no Xlib to watch the window with: losing it ends the program at once");
        return;
    }
    setError(onXError);
    setConnection(onXConnectionLost);
    // The exit handler (Xlib 1.7 on) is what lets the program live past a lost connection.
    if (setExit) setExit(wm.info.x11.display, onXConnectionLostExit, nullptr);
    else logWarning("WindowView: this Xlib ends the program when the display's connection goes");
}
#else
void watchTheDisplay(SDL_Window*) {}
#endif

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

WindowRenderer chooseWindowRenderer(WindowRenderer asked, const std::string& glRendererName) {
    if (asked != WindowRenderer::Automatic) return asked;
    std::string name = glRendererName;
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : kCpuRasterisers)
        if (name.find(cpu) != std::string::npos) return WindowRenderer::Software;
    return WindowRenderer::Accelerated;
}

void WindowView::setRendererChoice(WindowRenderer choice) { g_rendererChoice = choice; }

bool WindowView::isDisplayLost() { return g_displayLost; }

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
    watchTheDisplay(_window);
    _renderer = makeRenderer();
    if (!_renderer) return false;
    _frameSize = scaled;
    _requestedDesign = scaled;
    syncFrameSize();
    return true;
}

std::unique_ptr<SDLRenderer> WindowView::makeRenderer() {
    const bool soft = g_rendererChoice == WindowRenderer::Software;
    std::unique_ptr<SDLRenderer> renderer = SDLRenderer::createForWindow(_window, soft);
    // SDL_RENDER_DRIVER in the environment names the renderer itself: it stands.
    if (renderer && !renderer->isSoftware() && g_rendererChoice == WindowRenderer::Automatic &&
        !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        const std::string gl = glRendererName(renderer->sdlRenderer());
        if (chooseWindowRenderer(WindowRenderer::Automatic, gl) == WindowRenderer::Software) {
            log(LogLevel::Info, "WindowView: OpenGL here is %s, which draws on the CPU: the window draws in software",
                    gl.c_str());
            renderer.reset();
            renderer = SDLRenderer::createForWindow(_window, true);
        }
    }
    if (!renderer) return nullptr;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer->sdlRenderer(), &info);
    log(LogLevel::Info, "WindowView: the window draws with SDL's %s renderer", info.name);
    return renderer;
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
