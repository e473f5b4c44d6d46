#include "engine/platform/Application.h"

#include "engine/core/Log.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
#ifdef __GLIBC__
    // Pictures, layers and fonts come and go by the megabyte: each gets a mapping of its
    // own, handed back when it is freed, instead of a hole left in the heap (which the
    // allocator would otherwise start doing once the first big one is freed).
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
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
