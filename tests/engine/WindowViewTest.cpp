#include "engine/platform/WindowView.h"

#include <SDL.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineFixture.h"

using engine::WindowView;

namespace {

class CountingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0, foreground = 0;
};

// SDL's dummy video driver (as in CI) opens windows without a display.
class WindowViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _view = WindowView::createWithRect("test", {0, 0, 337.2f, 730.8f}, 1.0f);
        ASSERT_NE(_view, nullptr);
        // The test's own reference keeps the view alive while frames are stepped; TearDown gives
        // it back.
        _view->retain();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when the assertion in SetUp has failed, and then there is
        // no view to release.
        if (_view) _view->release();
        EngineTest::TearDown();
    }
    // SDL_Event is a union, so just the member that belongs to type is filled: x and y serve the
    // mouse, key the keyboard and windowEvent the window. Arguments that do not fit the type are
    // ignored.
    void send(Uint32 type, int x = 0, int y = 0, SDL_Keycode key = 0, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        } else if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
            e.key.keysym.sym = key;
        } else if (type == SDL_WINDOWEVENT) {
            e.window.event = windowEvent;
        }
        _view->handleEvent(e);
    }
    WindowView* _view = nullptr;
};

TEST_F(WindowViewTest, TheMouseIsOneFinger) {
    std::vector<engine::TouchPhase> phases;
    engine::Vec2 began;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        phases.push_back(engine::TouchPhase::Began);
        began = t->getLocation();
        // Returning true claims the touch; with false its moved and ended phases would not reach
        // this listener.
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch*, engine::Event*) { phases.push_back(engine::TouchPhase::Moved); };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { phases.push_back(engine::TouchPhase::Ended); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    send(SDL_MOUSEMOTION, 10, 10);  // not pressed: nothing
    // SDL counts y downwards from the top, so the frame height is the bottom edge, which must come
    // out as design y 0.
    send(SDL_MOUSEBUTTONDOWN, 0, int(_view->getFrameSize().height));
    send(SDL_MOUSEMOTION, 20, 20);
    send(SDL_MOUSEBUTTONUP, 20, 20);
    step();
    EXPECT_EQ(phases, (std::vector<engine::TouchPhase>{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                                       engine::TouchPhase::Ended}));
    EXPECT_NEAR(began.x, 0, 0.01);
    EXPECT_NEAR(began.y, 0, 0.01) << "the bottom-left corner of the window is the design origin";
}

TEST_F(WindowViewTest, EscapeAndBackspaceAreTheBackKey) {
    int backs = 0;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) ++backs;
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // Three keys are pressed and released, but the letter must not count, which leaves two.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a}) {
        send(SDL_KEYDOWN, 0, 0, key);
        send(SDL_KEYUP, 0, 0, key);
    }
    step();
    EXPECT_EQ(backs, 2);
}

TEST_F(WindowViewTest, MinimisingGoesToTheBackgroundAndClosingEnds) {
    // The app is never handed to the view, which reaches it by itself, so it has to exist before
    // the first window event.
    CountingApp app;
    send(SDL_WINDOWEVENT, 0, 0, 0, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(app.background, 1);
    send(SDL_WINDOWEVENT, 0, 0, 0, SDL_WINDOWEVENT_RESTORED);
    send(SDL_WINDOWEVENT, 0, 0, 0, SDL_WINDOWEVENT_RESTORED);  // restoring a restored window: nothing
    EXPECT_EQ(app.foreground, 1);
    EXPECT_FALSE(_view->shouldClose());
    send(SDL_WINDOWEVENT, 0, 0, 0, SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(_view->shouldClose());
}

// Left to itself the window keeps an accelerated renderer, unless its OpenGL names a
// rasteriser that draws on the CPU; a renderer asked for is the one it gets.
TEST(WindowRendererTest, OpenGlOnTheCpuDrawsInSoftwareAndAChoiceStands) {
    using engine::WindowRenderer;
    const struct {
        WindowRenderer asked;
        const char* glRenderer;
        WindowRenderer drawn;
    } cases[] = {
        {WindowRenderer::Automatic, "llvmpipe (LLVM 15.0.6, 256 bits)", WindowRenderer::Software},
        {WindowRenderer::Automatic, "softpipe", WindowRenderer::Software},
        {WindowRenderer::Automatic, "Mesa X11 swrast", WindowRenderer::Software},
        {WindowRenderer::Automatic, "Software Rasterizer", WindowRenderer::Software},
        {WindowRenderer::Automatic, "Google SwiftShader", WindowRenderer::Software},
        {WindowRenderer::Automatic, "NVIDIA GeForce RTX 3060/PCIe/SSE2", WindowRenderer::Accelerated},
        {WindowRenderer::Automatic, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", WindowRenderer::Accelerated},
        {WindowRenderer::Automatic, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)",
         WindowRenderer::Accelerated},
        {WindowRenderer::Automatic, "", WindowRenderer::Accelerated},  // no OpenGL: SDL's own choice stands
        {WindowRenderer::Accelerated, "llvmpipe (LLVM 15.0.6, 256 bits)", WindowRenderer::Accelerated},
        {WindowRenderer::Software, "NVIDIA GeForce RTX 3060/PCIe/SSE2", WindowRenderer::Software},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::chooseWindowRenderer(c.asked, c.glRenderer), c.drawn) << c.glRenderer;
}

}  // namespace
