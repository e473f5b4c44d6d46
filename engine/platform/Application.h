#pragma once

#include "engine/platform/Device.h"

namespace engine {

// Bit depths the game asks of its drawing surface.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

// The game's application object: the engine calls these hooks as the app
// starts and moves between the foreground and the background. Only one exists.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Called before the drawing surface is made.
    virtual void initGLContextAttrs() {}
    // Called once the engine is up; builds and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    Language getCurrentLanguage() const { return Device::getLanguage(); }

    // Allocations from this size up get a mapping of their own (see launch).
    static constexpr int kOwnMappingBytes = 256 * 1024;
    // Runs the start-up hooks in order; false when launching failed.
    bool launch();
    // The platform (window, test) reports the app leaving or re-entering the foreground.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

private:
    bool _inBackground = false;
};

}  // namespace engine
