#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/ReplayScript.h"
#include "engine/platform/WindowView.h"

namespace engine {

class SDLRenderer;

// What the desktop program was asked on its command line.
struct DesktopOptions {
    // Runs without a window for this many frames of 1/60 s.
    bool headless = false;
    // Frames to run before ending (-1: until the window closes).
    long frames = -1;
    // Pictures to write: frame number (from 1) -> file (PNG or JPEG by extension).
    std::map<long, std::string> screenshots;
    // A replay script (see ReplayScript).
    std::string replayFile;
    // Pixels per window point; 0 picks 1 for the window (scaled up on a large screen), 1.89 headless.
    float zoom = 0;
    // Headless: a screen of this many pixels in place of the view times the zoom (0 x 0: unset).
    Size screen;
    // The window's renderer.
    WindowRenderer renderer = WindowRenderer::Automatic;
};

// Reads the options it knows from argv; everything else is left in rest, in order,
// for the program to read. False, with a message, for a bad value.
bool parseDesktopOptions(int argc, char** argv, DesktopOptions& options, std::vector<std::string>& rest,
                         std::string& error);
// The lines of the usage text for these options.
std::string desktopOptionsUsage();

// Runs the game on the desktop: headless into a picture in memory, or in the window
// that the launch opens (WindowView). The clock follows real time in the window
// (one frame never more than 1/20 s) and steps 1/60 s a frame headless.
class DesktopRunner {
public:
    // The desktop view: the window's size in points at zoom 1.
    static constexpr Size kViewSize{337.2f, 730.8f};

    explicit DesktopRunner(DesktopOptions options);
    ~DesktopRunner();

    // Sets up SDL (and, headless, a view and a renderer of the view size times the
    // zoom), calls launch, which runs the first scene and may open a window view,
    // then runs frames until the end, ends the director and the audio (and closes
    // the window). Returns the process exit code.
    int run(const std::function<bool()>& launch);

private:
    bool prepare(std::string& error);
    int loop();
    void beforeFrame(long frame, double time);
    // Logs every screenshot asked for that was not written; 1 when one failed.
    int reportRequestedWork() const;

    DesktopOptions _options;
    ReplayScript _replay;
    bool _hasReplay = false;
    std::unique_ptr<SDLRenderer> _headlessRenderer;
    SDLRenderer* _renderer = nullptr;
    std::map<long, bool> _screenshotsWritten;  // by frame: whether the picture was written
};

}  // namespace engine
