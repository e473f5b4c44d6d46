/*
 * Keeps a global pointer to the application object and passes life-cycle changes to its hooks.
 * launch() runs initGLContextAttrs() first, so attributes set there are in place when
 * applicationDidFinishLaunching() runs.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
Application* g_application = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() {
    if (g_application) logError("Application: a second application object was made");
    g_application = this;
}

Application::~Application() {
    // If a later object has taken over the pointer, destroying the earlier one must not clear it.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

bool Application::launch() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    // A repeated call is ignored, so the hook runs once per change.
    if (_inBackground) return;
    _inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    applicationWillEnterForeground();
}

}  // namespace engine
