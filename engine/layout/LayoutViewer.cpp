/*
 * Builds one layout, sizes it to the visible area, optionally moves its timeline to a frame, and
 * draws it once into a PNG. The order matters: the view must be in place before the visible size
 * is asked for, the root must have its size before its children are placed, and the picture is
 * saved after the step that draws the scene.
 */
#include "engine/layout/LayoutViewer.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPlacement.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/View.h"
#include "engine/render/SDLRenderer.h"

namespace engine {

bool renderLayoutToPng(const LayoutViewRequest& request) {
    Director* director = Director::getInstance();
    // One pixel a design point: the screen is the design size.
    View* view = View::create(request.screen);
    view->setDesignResolutionSize(request.screen.width, request.screen.height, ResolutionPolicy::FixedHeight);
    director->setView(view);
    auto renderer = SDLRenderer::createHeadless(int(request.screen.width), int(request.screen.height));
    if (!renderer) {
        logError("layout viewer: no headless renderer");
        return false;
    }
    LayoutBuild build(request.layout);
    if (!LayoutLoader::getInstance()->document(request.layout)) return false;
    Node* root = LayoutLoader::getInstance()->build(request.layout, build);
    // Relative placements below the root resolve against this size, so it has to be set before
    // doLayout.
    root->setContentSize(director->getVisibleSize());
    doLayout(root);
    Scene* scene = Scene::create();
    Size visible = director->getVisibleSize();
    scene->addChild(LayerColor::create(request.background, visible.width, visible.height), -1);
    scene->addChild(root);
    if (request.frame >= 0) {
        ActionTimeline* timeline = LayoutLoader::createTimeline(request.layout);
        root->runAction(timeline);
        int frame = request.frame;
        if (!request.animation.empty()) {
            const TimelineAnimation* animation = timeline->getAnimationInfo(request.animation);
            if (!animation) {
                logError("layout viewer: %s has no animation %s", request.layout.c_str(), request.animation.c_str());
                return false;
            }
            // The asked frame is an offset into the animation: frame 5 of one that starts at 30
            // becomes 35 on the timeline.
            frame += animation->startFrame;
        }
        timeline->gotoFrameAndPause(frame);
    }
    // runWithScene starts the first scene; a later call finds one running and replaces it.
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    Renderer* previous = director->getRenderer();
    director->setRenderer(renderer.get());
    director->step();  // the scene enters and is drawn
    bool saved = renderer->saveScreenshot(request.outputPath);
    // The headless renderer belongs to this function, so the director gets its former one back
    // before the return, whether or not saving worked.
    director->setRenderer(previous);
    if (!saved) logError("layout viewer: cannot write %s", request.outputPath.c_str());
    return saved;
}

}  // namespace engine
