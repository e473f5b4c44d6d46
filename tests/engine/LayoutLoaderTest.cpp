#include "engine/layout/LayoutLoader.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutPlacement.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/View.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "tests/support/LayoutFiles.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/Touches.h"

using namespace engine;

namespace {

// The first node of that name under root, depth-first.
Node* find(Node* root, const std::string& name) {
    // Looks at a child before that child's own subtree, and never tests the root itself, so
    // searching for the root's name gives null unless a descendant shares it.
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = find(child, name)) return found;
    }
    return nullptr;
}

template <typename T>
T* findAs(Node* root, const std::string& name) {
    // Null means either that no node has the name or that the first one found is of another type;
    // a later node of the right type is not tried.
    return dynamic_cast<T*>(find(root, name));
}

// A dialog: a dimmed full-screen panel, a centred box with a title pinned to its top,
// a bar pinned to the bottom of the screen, and an opening timeline.
const char* const kDialog = R"({
  "root": {
    "name": "dialog_layer", "size": [640, 1136],
    "children": [
      {"type": "panel", "name": "shade", "size": ["100%", "100%"], "background": {"color": "#000000", "opacity": 160},
       "touchEnabled": true},
      {"type": "panel", "name": "box", "size": [400, "40%"], "anchor": [0.5, 0.5], "position": ["50%", "50%"],
       "tag": 7, "z": 2, "rotation": 5, "scale": [1, 0.5], "opacity": 200, "color": "#ff8000",
       "children": [
         {"type": "text", "name": "title", "text": "Pause", "textId": "TID_PAUSE", "font": {"size": 30},
          "position": ["50%", "100%-30"]},
         {"type": "button", "name": "ok_button", "normal": "ld-red.png", "position": ["50%", 60],
          "title": {"text": "OK", "font": {"name": "Arial", "size": 24, "color": "#102030"}}}
       ]},
      {"type": "image", "name": "bar", "image": "ld-red.png", "size": ["100%", 40], "anchor": [0, 0],
       "visible": false}
    ]
  },
  "timeline": {"animations": {"In": [0, 25]},
               "tracks": {"box": {"scale": [{"frame": 0, "value": 0.2}, {"frame": 25, "value": 1}]}}}
})";

class LayoutLoaderTest : public testing_support::LayoutTest {
protected:
    void SetUp() override {
        // The base fixture comes first. The texture is then registered under the name the document
        // uses, so its pictures are found without a file on disk.
        LayoutTest::SetUp();
        testing_support::solidTexture(20, 20, {255, 0, 0, 255}, "ld-red.png");
        writeLayout("dialog.layout.json", kDialog);
    }
};

TEST_F(LayoutLoaderTest, TheGamesEditorNamesMapToOurDocuments) {
    // A .csb ending is replaced, a folder in front is kept, and a name without an ending just
    // gains the new one.
    EXPECT_EQ(LayoutLoader::documentFileFor("stop_layer.csb"), "stop_layer.layout.json");
    EXPECT_EQ(LayoutLoader::documentFileFor("Scene/MsgTipsUI.csb"), "Scene/MsgTipsUI.layout.json");
    EXPECT_EQ(LayoutLoader::documentFileFor("copy_node"), "copy_node.layout.json");
}

TEST_F(LayoutLoaderTest, BuildsTheNodesWithTheirTypesNamesAndLooks) {
    Node* root = LayoutLoader::createNode("dialog.csb");
    EXPECT_EQ(root->getName(), "dialog_layer");
    EXPECT_EQ(root->getContentSize(), (Size{640, 1136}));
    auto* box = findAs<ui::Layout>(root, "box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 7);
    EXPECT_EQ(box->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(box->getRotation(), 5);
    EXPECT_FLOAT_EQ(box->getScaleY(), 0.5f);
    EXPECT_EQ(box->getOpacity(), 200);
    // The colour string is read as pairs of hex digits in the order red, green, blue: ff, 80, 00
    // gives 255, 128, 0.
    EXPECT_EQ(box->getColor(), (Color3B{255, 128, 0}));
    EXPECT_TRUE(box->isCascadeOpacityEnabled());
    auto* ok = findAs<ui::Button>(root, "ok_button");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getNormalTextureName(), "ld-red.png");
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(ok->getTitleColor(), (Color3B{16, 32, 48}));
    EXPECT_FLOAT_EQ(ok->getTitleFontSize(), 24);
    EXPECT_EQ(findAs<ui::Text>(root, "title")->getString(), "Pause");
    EXPECT_FALSE(find(root, "bar")->isVisible());
    EXPECT_TRUE(findAs<ui::Layout>(root, "shade")->isTouchEnabled());
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(LayoutLoaderTest, PlacesBySharesOfTheParentOnEveryScreenHeight) {
    for (float height : {1136.0f, 1380.0f}) {
        SCOPED_TRACE(height);
        // The new view has to be in place before the design resolution is set, because that call
        // goes to the director's current view.
        director()->setView(View::create({640, height}));
        director()->getView()->setDesignResolutionSize(640, height, ResolutionPolicy::FixedHeight);
        Node* root = LayoutLoader::createNodeWithVisibleSize("dialog.csb");
        EXPECT_EQ(root->getContentSize(), (Size{640, height}));
        EXPECT_EQ(find(root, "shade")->getContentSize(), (Size{640, height}));
        Node* box = find(root, "box");
        // The height is a share of the parent: 40% of 1136 is 454.4, and of 1380 it is 552. The
        // width is given in points and stays 400.
        EXPECT_EQ(box->getContentSize(), (Size{400, 0.4f * height}));
        EXPECT_EQ(box->getPosition(), (Vec2{320, height / 2}));
        // The title keeps 30 points under the top of its box, however tall the box is.
        EXPECT_EQ(find(root, "title")->getPosition(), (Vec2{200, 0.4f * height - 30}));
        EXPECT_EQ(find(root, "ok_button")->getPosition(), (Vec2{200, 60}));
        EXPECT_EQ(find(root, "bar")->getContentSize(), (Size{640, 40}));
    }
}

TEST_F(LayoutLoaderTest, TextIdsTakeTheGamesTextsWhenItHasThem) {
    // The provider is asked by textId. What it returns for TID_PAUSE replaces the text written in
    // the document, "Pause".
    LayoutLoader::getInstance()->setTextProvider([](const std::string& id) {
        return id == "TID_PAUSE" ? std::string("暂停") : std::string();
    });
    EXPECT_EQ(findAs<ui::Text>(LayoutLoader::createNode("dialog.csb"), "title")->getString(), "暂停");
}

TEST_F(LayoutLoaderTest, ItsTimelinePlaysOnTheRootAndReachesNodesByName) {
    Node* root = LayoutLoader::createNodeWithVisibleSize("dialog.csb");
    scene()->addChild(root);
    ActionTimeline* timeline = LayoutLoader::createTimeline("dialog.csb");
    // The timeline is run on the root, and its track finds the box by name somewhere below that
    // root.
    root->runAction(timeline);
    ASSERT_TRUE(timeline->play("In", false));
    // Starting the animation applies frame 0 at once, before any step, and replaces the x scale of
    // 1 that the document gave the box.
    EXPECT_FLOAT_EQ(find(root, "box")->getScaleX(), 0.2f);
    step(25);
    // The animation runs from frame 0 to frame 25, so 25 steps land on its last key.
    EXPECT_FLOAT_EQ(find(root, "box")->getScaleX(), 1.0f);
}

TEST_F(LayoutLoaderTest, AMissingPictureIsLoggedAndTheRestLoads) {
    writeLayout("broken.layout.json", R"({"root": {"children": [
        {"type": "image", "name": "hole", "image": "no_such_picture.png"},
        {"type": "sprite", "name": "ghost", "image": {"frame": "no_such_frame.png"}},
        {"type": "text", "name": "after", "text": "still here"}]}})");
    Node* root = LayoutLoader::createNode("broken.csb");
    // A node whose picture is missing is still created, so code that looks it up by name does not
    // get null.
    EXPECT_NE(find(root, "hole"), nullptr);
    EXPECT_NE(find(root, "ghost"), nullptr);
    EXPECT_EQ(findAs<ui::Text>(root, "after")->getString(), "still here");
    // The message names both the node and the picture, for a plain image name as well as for a
    // frame name.
    EXPECT_TRUE(logged("node \"hole\": no picture no_such_picture.png"));
    EXPECT_TRUE(logged("node \"ghost\": no picture no_such_frame.png"));
}

TEST_F(LayoutLoaderTest, AMissingOrDamagedDocumentGivesAnEmptyNodeAndALogLine) {
    writeLayout("damaged.layout.json", R"({"root": {"children": [)");
    std::string deep = R"({"root": {"children": )";
    // Each round opens one more array and one more object, so the text nests about 4000 levels
    // deep and is never closed. The reader has to give up on it without exhausting the stack.
    for (int i = 0; i < 2000; ++i) deep += R"([{"children": )";
    writeLayout("deep.layout.json", deep);
    for (const char* name : {"nowhere.csb", "damaged.csb", "deep.csb"}) {
        SCOPED_TRACE(name);
        // Messages from the previous name are dropped, so each document has to log an error of its
        // own.
        clearErrors();
        Node* root = LayoutLoader::createNode(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getChildrenCount(), 0u);
        EXPECT_FALSE(errors().empty());
        ActionTimeline* timeline = LayoutLoader::createTimeline(name);
        // The timeline, too, comes back as an empty object and not as null, so callers can run it
        // without a check.
        ASSERT_NE(timeline, nullptr);
        timeline->gotoFrameAndPlay(0, 25, false);  // an empty timeline plays harmlessly
    }
}

// A held layout reads nothing until it is realized, and is then the layout, in the
// node that was handed around; realized again, or shown, it stays as it is.
TEST_F(LayoutLoaderTest, AHeldLayoutIsBuiltIntoItsNodeWhenRealized) {
    writeLayout("sheet_map.sheet.json", R"({"texture": "ld-red.png", "frames": {"held-dot.png": {"rect": [0, 0, 4, 4]}}})");
    writeLayout("map.layout.json", R"({"sheets": ["sheet_map.plist"], "root": {"name": "map", "size": [640, 2000],
        "children": [{"type": "sprite", "name": "dot", "image": {"frame": "held-dot.png"}, "position": [10, 20]},
                     {"type": "text", "name": "label", "text": "1-1"}]}})");
    Node* held = LayoutLoader::createHeldNode("map.csb");
    held->retain();
    EXPECT_EQ(held->getChildrenCount(), 0u);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheet_map.plist"))
        << "nothing is read while it is only held";

    LayoutLoader::realize(held);
    Node* built = LayoutLoader::createNode("map.csb");
    EXPECT_EQ(held->getName(), built->getName());
    EXPECT_EQ(held->getContentSize(), built->getContentSize());
    ASSERT_EQ(held->getChildrenCount(), built->getChildrenCount());
    EXPECT_EQ(find(held, "dot")->getPosition(), (Vec2{10, 20}));
    EXPECT_EQ(findAs<ui::Text>(held, "label")->getString(), "1-1");

    const size_t children = held->getChildrenCount();
    LayoutLoader::realize(held);
    scene()->addChild(held);
    step();
    EXPECT_EQ(held->getChildrenCount(), children) << "built once";
    EXPECT_TRUE(errors().empty()) << errors().front();
    held->release();
}

// Shown without being realized first, a held layout builds itself as it enters; a
// missing document, or a root that is no plain node, is logged and still shows.
TEST_F(LayoutLoaderTest, AHeldLayoutShownUnrealizedOrOddIsBuiltAndLogged) {
    writeLayout("panel_root.layout.json",
                R"({"root": {"type": "panel", "name": "box", "size": [200, 100], "children": [{"name": "inner"}]}})");
    struct Case {
        const char* layout;
        size_t children;
        const char* logLine;
    } cases[] = {{"dialog.csb", 3, nullptr},
                 {"nowhere.csb", 0, "nowhere.csb: the document is missing or damaged"},
                 {"panel_root.csb", 1, "its root is no plain node"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        clearErrors();
        Node* held = LayoutLoader::createHeldNode(c.layout);
        scene()->addChild(held);
        step();
        EXPECT_EQ(held->getChildrenCount(), c.children);
        if (c.logLine) EXPECT_TRUE(logged(c.logLine));
        else EXPECT_TRUE(errors().empty()) << errors().front();
    }
    EXPECT_NE(find(scene(), "inner"), nullptr) << "the odd root is kept under the held node";
}

TEST_F(LayoutLoaderTest, MistakesInADocumentAreReported) {
    writeLayout("typos.layout.json", R"({"root": {"children": [
        {"type": "buton", "name": "a"},
        {"type": "text", "name": "b", "colour": "#ffffff"},
        {"type": "node", "name": "c", "position": ["half", 3]},
        {"type": "sprite", "name": "d", "size": [10, 10]}]}})");
    LayoutBuild build("typos.csb");
    // Building through the instance with a LayoutBuild hands the problems to the test, in place of
    // reading them from the log.
    Node* root = LayoutLoader::getInstance()->build("typos.csb", build);
    // Even the node of unknown type takes its place among the children.
    EXPECT_EQ(root->getChildrenCount(), 4u);
    // One problem for each child, in document order. The count is asserted first because the lines
    // below index into the list.
    ASSERT_EQ(build.problems().size(), 4u);
    EXPECT_NE(build.problems()[0].find("unknown type \"buton\""), std::string::npos);
    EXPECT_NE(build.problems()[1].find("unknown field \"colour\""), std::string::npos);
    EXPECT_NE(build.problems()[2].find("node \"c\": position"), std::string::npos);
    EXPECT_NE(build.problems()[3].find("sprite takes its size"), std::string::npos);
}

// Values of the wrong kind are reported with their node and skipped; the rest of the
// node, and of the layout, is built as written.
TEST_F(LayoutLoaderTest, ValuesOfTheWrongKindAreReportedAndSkipped) {
    writeLayout("kinds.layout.json", R"({"root": {"children": [
        {"type": "node", "name": "a", "visible": "no", "tag": 4},
        {"type": "panel", "name": "b", "z": "top", "clip": [true], "size": [10, 10]},
        {"type": "text", "name": "c", "text": {"en": "Hi"}, "font": {"size": "big"}},
        {"type": ["sprite"], "name": "d"},
        {"type": "node", "name": {"first": "e"}}]},
      "timeline": {"tracks": {"a": {"visible": [{"frame": 0, "value": "yes"},
                                                {"frame": 5, "value": true, "ease": {"curve": 5}}]}},
                   "events": [{"frame": 3, "name": "Go", "node": ["a"]}, {"frame": 4, "name": 7}]}})");
    LayoutBuild build("kinds.csb");
    Node* root = LayoutLoader::getInstance()->build("kinds.csb", build);
    ASSERT_EQ(root->getChildrenCount(), 5u);
    Node* a = find(root, "a");
    ASSERT_NE(a, nullptr);
    // The unusable value leaves the default, visible, while the tag beside it is still applied.
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getTag(), 4);
    Node* b = find(root, "b");
    ASSERT_NE(b, nullptr);
    // Here the bad z leaves 0, and the size written after it still takes effect.
    EXPECT_EQ(b->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(b->getContentSize().width, 10);
    // Each entry is a piece of text to look for in some problem, whatever its position in the
    // list. The last two carry no node name and stand for the nodes whose type or name is itself
    // of the wrong kind.
    for (const char* field : {"node \"a\": visible", "node \"b\": z", "node \"b\": clip", "node \"c\": text",
                              "node \"c\": font", "type", "name"}) {
        bool found = false;
        for (const std::string& p : build.problems()) found = found || p.find(field) != std::string::npos;
        EXPECT_TRUE(found) << field;
    }
    std::vector<std::string> problems;
    LayoutLoader::getInstance()->timeline("kinds.csb", &problems);
    // The four are the visible value "yes", the ease curve 5, the event node given as a list, and
    // the event name 7. The timeline is read separately from the nodes and fills its own list.
    EXPECT_EQ(problems.size(), 4u);
}

TEST_F(LayoutLoaderTest, ParticlesComeFromTheirParticleFiles) {
    writeLayout("sparks.layout.json", R"({"root": {"children": [
        {"type": "particle", "name": "Particle_1", "file": "sample/spark.plist", "positionType": "grouped"},
        {"type": "particle", "name": "Particle_2", "file": "no_such.plist"}]}})");
    Node* root = LayoutLoader::createNode("sparks.csb");
    auto* sparks = findAs<ParticleSystem>(root, "Particle_1");
    ASSERT_NE(sparks, nullptr);
    // The position type comes from the layout document, on top of what the particle file
    // describes.
    EXPECT_EQ(sparks->getPositionType(), ParticleSystem::PositionType::Grouped);
    EXPECT_NE(find(root, "Particle_2"), nullptr);  // kept in place, logged
    EXPECT_TRUE(logged("node \"Particle_2\": no particle file no_such.plist"));
}

TEST_F(LayoutLoaderTest, NestedLayoutsAreBuiltInPlaceAndMayNotHoldThemselves) {
    // The row has a size of its own, 200 by 50, which the list below overrides where it places it.
    writeLayout("Scene/row.layout.json", R"({"root": {"name": "row", "size": [200, 50],
        "children": [{"type": "text", "name": "label", "text": "row", "position": ["50%", "50%"]}]}})");
    writeLayout("list.layout.json", R"({"root": {"size": [640, 1136], "children": [
        {"type": "layout", "file": "Scene/row.csb", "name": "first", "position": [0, 100], "size": ["50%", 80]},
        {"type": "layout", "file": "list.csb", "name": "loop"}]}})");
    Node* root = LayoutLoader::createNode("list.csb");
    Node* first = find(root, "first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), (Vec2{0, 100}));
    // The size given by the outer layout wins: half of 640 is 320, and 80 is taken as written.
    EXPECT_EQ(first->getContentSize(), (Size{320, 80}));
    EXPECT_EQ(find(first, "label")->getPosition(), (Vec2{160, 40}));  // laid out in its new size
    // The child named loop refers to the very document being built. Refusing it ends what would
    // otherwise be an endless recursion.
    EXPECT_TRUE(logged("would hold itself"));
}

TEST_F(LayoutLoaderTest, ScrollingPanelsTakeTheirChildrenAsContentPagesAndItems) {
    writeLayout("scrolling.layout.json", R"({"root": {"size": [640, 1136], "children": [
        {"type": "scrollview", "name": "map", "size": ["100%", "100%"], "innerSize": ["100%", "300%"],
         "bounce": false, "children": [{"type": "button", "name": "level", "normal": "ld-red.png",
                                        "position": ["50%", "90%"]}]},
        {"type": "pageview", "name": "modes", "size": [400, 300], "threshold": 0.3,
         "children": [{"type": "panel", "name": "p1"}, {"type": "panel", "name": "p2"}]},
        {"type": "listview", "name": "rows", "size": [300, 200], "itemsMargin": 4,
         "children": [{"type": "panel", "size": [300, 50]}, {"type": "panel", "size": [300, 50]}]}]}})");
    Node* root = LayoutLoader::createNodeWithVisibleSize("scrolling.csb");
    auto* map = findAs<ui::ScrollView>(root, "map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getInnerContainerSize(), (Size{640, 3 * 1136}));
    Node* level = find(root, "level");
    // A child of a scroll view goes into the inner container, so it moves with the content and its
    // shares are measured against the inner size.
    EXPECT_EQ(level->getParent(), map->getInnerContainer());
    EXPECT_FLOAT_EQ(level->getPositionX(), 320);
    // 90% of the inner height, 3 * 1136 = 3408, is about 3067.2; a share of the view alone would
    // give 1022.4.
    EXPECT_NEAR(level->getPositionY(), 0.9f * 3 * 1136, 0.01);
    auto* modes = findAs<ui::PageView>(root, "modes");
    EXPECT_EQ(modes->getPageCount(), 2u);
    EXPECT_FLOAT_EQ(modes->getCustomScrollThreshold(), 0.3f);
    // Pages count from 0 and keep document order, so page 1 is the second panel.
    EXPECT_EQ(modes->getPage(1)->getName(), "p2");
    auto* rows = findAs<ui::ListView>(root, "rows");
    EXPECT_EQ(rows->getItems().size(), 2u);
    // Two items of 50 and a margin of 4 need only 104 points, so the inner container stays as tall
    // as the view, 200.
    EXPECT_EQ(rows->getInnerContainerSize(), (Size{300, 200}));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(LayoutLoaderTest, ALoadedLayoutHandedToAnotherSceneKeepsWorking) {
    writeLayout("map.layout.json", R"({"root": {"size": [640, 1136], "children": [
        {"type": "scrollview", "name": "map", "size": ["100%", "100%"], "innerSize": ["100%", "200%"],
         "children": [{"type": "button", "name": "go", "normal": "ld-red.png", "size": [100, 100],
                       "position": [320, 2200]}]}]}})");
    // The held reference keeps the layout alive between the two scenes, when it has no parent.
    RefPtr<Node> map = LayoutLoader::createNodeWithVisibleSize("map.csb");
    Scene* first = Scene::create();
    first->addChild(map.get());
    director()->replaceScene(first);
    // Frames are stepped so that the scene change has taken place before the layout is moved.
    step(2);
    // The next scene takes the layout over; the first one goes away.
    map->removeFromParent();
    Scene* second = Scene::create();
    second->addChild(map.get());
    director()->replaceScene(second);
    step(2);
    int clicks = 0;
    findAs<ui::Button>(map.get(), "go")->addClickEventListener([&](Ref*) { ++clicks; });
    // The inner container is 2272 high and starts at its top, so its lower edge lies 1136 below
    // the screen. The button at 2200 therefore shows at 2200 - 1136 = 1064, which is 72 under the
    // top.
    testing_support::tap({320, 1136 - 72});
    EXPECT_EQ(clicks, 1);
    auto* scroll = findAs<ui::ScrollView>(map.get(), "map");
    scroll->scrollToBottom(0.5f, true);
    step(30);
    // At the bottom of the content the lower edges of the container and the view meet, so the
    // offset is 0. Getting there shows that scrolling still runs in the second scene.
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, 0);
}

// The example in docs/layout-format.md builds and plays as the text says.
TEST_F(LayoutLoaderTest, TheDocumentedExampleWorks) {
    std::ifstream doc(std::string(GAME_TEST_SOURCE_DIR) + "/docs/layout-format.md");
    std::stringstream text;
    text << doc.rdbuf();
    std::string markdown = text.str();
    size_t start = markdown.find("```json\n");
    // A missing document file leaves the text empty, so this also stops the test when the file
    // could not be read.
    ASSERT_NE(start, std::string::npos);
    // Skips the opening fence, three backquotes, the word json and a line break: 3 + 4 + 1 = 8
    // characters.
    start += 8;
    writeLayout("toast_layer.layout.json", markdown.substr(start, markdown.find("```", start) - start));

    LayoutBuild build("toast_layer.csb");
    RefPtr<Node> toast = LayoutLoader::getInstance()->build("toast_layer.csb", build);
    EXPECT_TRUE(build.problems().empty()) << build.problems().front();
    // A plain build does not fit the root to the screen, so the size is set here and the layout
    // run again to place the shares against it.
    toast->setContentSize(director()->getVisibleSize());
    doLayout(toast.get());
    scene()->addChild(toast.get());
    ActionTimeline* timeline = LayoutLoader::createTimeline("toast_layer.csb");
    toast->runAction(timeline);
    ASSERT_TRUE(timeline->play("Run", false));
    timeline->setFrameEventCallFunc([&](const TimelineFrameEvent& e) {
        // The toast takes itself off the screen from within its own timeline. The reference held
        // by the test keeps it alive while the callback runs and for the last check.
        if (e.name == "ToastEndCallBack") toast->removeFromParent();
    });
    // The first frame puts the panel at 20% of the height, 227.2; by frame 20 it has risen to 30%,
    // 340.8.
    EXPECT_NEAR(find(toast.get(), "toast_panel")->getPositionY(), 0.2f * 1136, 0.01);
    step(20);
    EXPECT_NEAR(find(toast.get(), "toast_panel")->getPositionY(), 0.3f * 1136, 0.01);
    EXPECT_EQ(findAs<ui::Text>(toast.get(), "ToastText")->getString(), "Copied");
    step(70);
    // After 90 frames in all the end event has fired and the toast has left the scene.
    EXPECT_EQ(toast->getParent(), nullptr);
}

}  // namespace
