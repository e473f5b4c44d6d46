#include "engine/platform/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/View.h"
#include "engine/platform/WindowView.h"
#include "engine/render/SDLRenderer.h"

namespace engine {
namespace {

// The longest step the window's clock takes, so a stall never jumps an animation far.
constexpr double kLongestFrame = 1.0 / 20.0;
// Tall enough that the game's 1380-point design is drawn one pixel a point.
constexpr float kHeadlessZoom = 1380.0f / 730.8f;
constexpr uint32_t kHeadlessSeed = 1;

// Frame numbers and counts are whole numbers up to this; larger ones are refused, never wrapped.
constexpr long kMostFrames = 2147483647;
// The sides of a headless screen, in pixels.
constexpr long kSmallestSide = 100, kLargestSide = 4096;

// The whole text must be one number within low and high: "12x" fails because reading stops before
// the end, and an overflowing number fails through the error code. On failure out keeps its old
// value.
bool readLong(const std::string& text, long low, long high, long& out) {
    long v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

// SDL turns SIGINT and SIGTERM into a quit event; headless nothing else reads events.
bool quitRequested() {
    // Pumping moves waiting system events into SDL's queue; without it SDL_HasEvent would not see
    // a fresh quit.
    SDL_PumpEvents();
    bool quit = SDL_HasEvent(SDL_QUIT);
    // Emptying the queue keeps it from filling up over a long run. It also removes the quit event,
    // so the answer has to be read first and a quit is reported only once.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return quit;
}

}  // namespace

std::string desktopOptionsUsage() {
    return "  --headless N           run N frames without a window (1/60 s each), then exit\n"
           "  --frames N             run N frames, then exit (in the window)\n"
           "  --screenshot N[=FILE]  write frame N as a picture (PNG, or JPEG for .jpg;\n"
           "                         default screenshot-N.png); may be given many times\n"
           "  --replay FILE          replay a script of touches and keys (see README.md)\n"
           "  --zoom Z               pixels per window point (window: fits the screen;\n"
           "                         headless: 1.89, 637 x 1380 pixels)\n"
           "  --size WxH             headless: a screen of W x H pixels instead (100 to 4096 each)\n"
           "  --renderer R           the window's renderer: auto (accelerated, but software when\n"
           "                         OpenGL draws on the CPU), accelerated or software\n";
}

bool parseDesktopOptions(int argc, char** argv, DesktopOptions& options, std::vector<std::string>& rest,
                         std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless" || arg == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!readLong(v, 0, kMostFrames, n)) {
                error = arg + " needs a number of frames from 0 to " + std::to_string(kMostFrames) + ", not \"" + v +
                        "\"";
                return false;
            }
            options.frames = n;
            if (arg == "--headless") options.headless = true;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            size_t eq = v.find('=');
            long frame = 0;
            if (!readLong(v.substr(0, eq), 1, kMostFrames, frame) || (eq != std::string::npos && eq + 1 == v.size())) {
                error = "--screenshot needs a frame number from 1 to " + std::to_string(kMostFrames) +
                        ", optionally =FILE, not \"" + v + "\"";
                return false;
            }
            options.screenshots[frame] =
                eq == std::string::npos ? "screenshot-" + std::to_string(frame) + ".png" : v.substr(eq + 1);
        } else if (arg == "--replay") {
            if (!value(options.replayFile)) return false;
        } else if (arg == "--zoom") {
            if (!value(v)) return false;
            char* end = nullptr;
            float z = std::strtof(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(z > 0.1f && z <= 8.0f)) {
                error = "--zoom needs a number from 0.1 to 8, not \"" + v + "\"";
                return false;
            }
            options.zoom = z;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !readLong(v.substr(0, x), kSmallestSide, kLargestSide, w) ||
                !readLong(v.substr(x + 1), kSmallestSide, kLargestSide, h)) {
                error = "--size needs WIDTHxHEIGHT in pixels, " + std::to_string(kSmallestSide) + " to " +
                        std::to_string(kLargestSide) + " each, not \"" + v + "\"";
                return false;
            }
            options.screen = {float(w), float(h)};
        } else if (arg == "--renderer") {
            if (!value(v)) return false;
            if (v == "auto") options.renderer = WindowRenderer::Automatic;
            else if (v == "accelerated") options.renderer = WindowRenderer::Accelerated;
            else if (v == "software") options.renderer = WindowRenderer::Software;
            else {
                error = "--renderer is auto, accelerated or software, not \"" + v + "\"";
                return false;
            }
        } else {
            rest.push_back(arg);
        }
    }
    if (options.screen.width > 0 && (!options.headless || options.zoom > 0)) {
        error = "--size is for --headless runs, in place of --zoom";
        return false;
    }
    if (options.frames >= 0 && !options.screenshots.empty() && options.screenshots.rbegin()->first > options.frames) {
        error = "--screenshot " + std::to_string(options.screenshots.rbegin()->first) + " is past the last frame, " +
                std::to_string(options.frames);
        return false;
    }
    return true;
}

DesktopRunner::DesktopRunner(DesktopOptions options) : _options(std::move(options)) {}

DesktopRunner::~DesktopRunner() {
    Director* director = Director::getInstance();
    // The director holds a plain pointer to the renderer, which is freed with the members right
    // after this body. The comparison leaves a renderer set by someone else alone.
    if (director->getRenderer() == _headlessRenderer.get()) director->setRenderer(nullptr);
}

bool DesktopRunner::prepare(std::string& error) {
    // The script is read before SDL is touched, so a bad one ends the run with nothing to undo.
    if (!_options.replayFile.empty()) {
        if (!_replay.loadFile(_options.replayFile, error)) {
            error = "--replay: " + error;
            return false;
        }
        _hasReplay = true;
    }
    Director* director = Director::getInstance();
    if (_options.headless) {
        // No window: the launch finds this view and opens none. No sound either,
        // unless the environment asks for a driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // SDL's events catch SIGINT and SIGTERM, so the loop can end with the exit save.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) logWarning("no SDL events: %s", SDL_GetError());
        float zoom = _options.zoom > 0 ? _options.zoom : kHeadlessZoom;
        // At the default zoom, 337.2 x 730.8 points become 636.7 x 1380, rounded to 637 x 1380
        // pixels.
        Size pixels{std::round(kViewSize.width * zoom), std::round(kViewSize.height * zoom)};
        if (_options.screen.width > 0) pixels = _options.screen;
        director->setView(View::create(pixels));
        _headlessRenderer = SDLRenderer::createHeadless(int(pixels.width), int(pixels.height));
        if (!_headlessRenderer) {
            error = "cannot draw headless";
            return false;
        }
        director->setRenderer(_headlessRenderer.get());
        _renderer = _headlessRenderer.get();
        // A headless run repeats frame for frame, so its screenshots can be compared.
        Random::instance().seed(kHeadlessSeed);
    }
    return true;
}

int DesktopRunner::run(const std::function<bool()>& launch) {
    std::string error;
    if (!prepare(error)) {
        logError("%s", error.c_str());
        return 2;
    }
    WindowView::setRendererChoice(_options.renderer);
    if (!launch || !launch()) {
        logError("the game did not launch");
        return 1;
    }
    Director* director = Director::getInstance();
    if (auto* window = dynamic_cast<WindowView*>(director->getView())) {
        if (_options.zoom > 0) SDL_SetWindowSize(window->getWindow(), int(kViewSize.width * _options.zoom),
                                                 int(kViewSize.height * _options.zoom));
        director->setRenderer(window->getRenderer());
        _renderer = window->getRenderer();
    } else if (!_options.headless) {
        logError("no window was opened; use --headless N to run without one");
        return 1;
    }
    int code = loop();
    director->end();
    code = std::max(code, reportRequestedWork());
    AudioEngine::getInstance()->end();
    if (!_options.headless && WindowView::isDisplayLost()) {
        // Nothing can be shown any more: the window and SDL's video go with the process.
        logDebug("the display is gone: the program ends without closing its window");
    } else if (!_options.headless) {
        // Closes the window before SDL goes.
        director->setRenderer(nullptr);
        director->setView(nullptr);
        SDL_Quit();
    }
    return code;
}

void DesktopRunner::beforeFrame(long frame, double time) {
    // Steps are queued before the director runs the frame, so it can act on them in that same
    // frame.
    if (_hasReplay) _replay.feed(time);
    if (auto it = _options.screenshots.find(frame); it != _options.screenshots.end() && _renderer) {
        // The callback writes into this runner, so the runner must outlive the request. A frame
        // with no entry in the map afterwards was never answered.
        _renderer->requestScreenshot(it->second, [this, frame](bool saved) { _screenshotsWritten[frame] = saved; });
    }
}

// A picture that was never taken is only a warning and leaves the code at 0; one that was tried
// and failed makes it 1.
int DesktopRunner::reportRequestedWork() const {
    int code = 0;
    for (const auto& [frame, file] : _options.screenshots) {
        auto written = _screenshotsWritten.find(frame);
        if (written == _screenshotsWritten.end()) {
            // Only a run ended early (the window closed, or a signal) leaves one untaken.
            logWarning("the screenshot of frame %ld (%s) was not taken: the run ended first", frame, file.c_str());
        } else if (!written->second) {
            logError("requested work failed: the screenshot of frame %ld could not be written to %s", frame,
                     file.c_str());
            code = 1;
        }
    }
    return code;
}

int DesktopRunner::loop() {
    Director* director = Director::getInstance();
    View* view = director->getView();
    long frame = 0;
    double time = 0;
    if (_options.headless) {
        logDebug("headless: running %ld frames", _options.frames);
        for (frame = 1; frame <= _options.frames; ++frame) {
            if (quitRequested() || director->hasEnded()) {
                logDebug("headless: asked to quit before frame %ld", frame);
                break;
            }
            time = double(frame - 1) * Director::kFixedStep;
            beforeFrame(frame, time);
            director->mainLoop(Director::kFixedStep);
        }
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!view->shouldClose() && !director->hasEnded() && (_options.frames < 0 || frame < _options.frames)) {
        view->pollEvents();
        // The window may have gone meanwhile: nothing more is drawn into it.
        if (view->shouldClose()) break;
        auto now = Clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        if (!director->isAnimating()) {
            // In the background: keep listening for the window to come back.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            continue;
        }
        ++frame;
        beforeFrame(frame, time);
        time += dt;
        director->mainLoop(dt);
        // Vsync paces most screens; this keeps the rest near 60 frames a second.
        auto spent = Clock::now() - now;
        auto budget = std::chrono::duration<double>(director->getAnimationInterval());
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    return 0;
}

}  // namespace engine
