#include "engine/layout/LayoutLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutPlacement.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/TimelineData.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Fields every node may have.
const std::set<std::string> kCommonFields = {
    "type",    "name",    "tag",   "position", "size",           "anchor",       "scale",
    "rotation", "skew",   "flipX", "flipY",    "opacity",        "color",        "visible",
    "z",       "comment", "children", "cascadeOpacity", "cascadeColor", "touchEnabled", "swallowTouches",
    "enabled",
};
// Nested layouts nest at most this deep (a guard against a layout that holds itself
// through others).
constexpr size_t kMaxNesting = 16;

// The node children are placed in: a scroll view's inner container.
Node* childSpace(Node* node) {
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(node)) return scroll->getInnerContainer();
    return node;
}

}  // namespace

// ---- the build ----

void LayoutBuild::problem(const std::string& what) {
    // A full message reads: layout menu (in menu.layout.json), node "ok": scale: expected 2
    // numbers.
    std::string where = "layout " + _layout;
    if (!_nesting.empty() && _nesting.back() != _layout) where += " (in " + _nesting.back() + ")";
    if (!_node.empty()) where += ", node \"" + _node + "\"";
    _problems.push_back(where + ": " + what);
    logError("%s", _problems.back().c_str());
}

Color3B LayoutBuild::color(const Json::Value& value, Color3B fallback) {
    Color3B c;
    if (parseLayoutColor(value, c)) return c;
    problem("a colour is \"#rrggbb\" or [r, g, b]");
    return fallback;
}

Color4B LayoutBuild::color4(const Json::Value& value, Color4B fallback) {
    Color4B c;
    if (parseLayoutColor4(value, c)) return c;
    problem("a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    return fallback;
}

std::string LayoutBuild::text(const Json::Value& spec, const char* textKey, const char* idKey) {
    const auto& provider = LayoutLoader::getInstance()->getTextProvider();
    // The id goes first, so the provider's text wins over the one written in the document. An
    // empty answer counts as none and falls back to the literal text.
    if (idKey && spec[idKey].isString() && provider) {
        std::string text = provider(spec[idKey].asString());
        if (!text.empty()) return text;
    }
    return string(spec, textKey);
}

namespace {
// Shared body of the typed readers below: `is` tests the JSON type and `read` converts once the
// test has passed. An absent or null field gives the fallback silently, while a wrong type gives
// it with a problem reported. A spec that is not an object is treated as having no fields, since
// jsoncpp does not allow looking up a name in one.
template <typename T, typename Read>
T readField(LayoutBuild& build, const Json::Value& spec, const char* field, T fallback, bool (Json::Value::*is)() const,
            Read read, const char* expected) {
    const Json::Value& v = spec.isObject() ? spec[field] : Json::Value::nullSingleton();
    if (v.isNull()) return fallback;
    if ((v.*is)()) return read(v);
    build.problem(std::string(field) + ": expected " + expected);
    return fallback;
}
}  // namespace

// Only real booleans pass; 1 or "true" in quotes is reported and gives the fallback.
bool LayoutBuild::flag(const Json::Value& spec, const char* field, bool fallback) {
    return readField(*this, spec, field, fallback, &Json::Value::isBool, [](const Json::Value& v) { return v.asBool(); },
                     "true or false");
}

float LayoutBuild::number(const Json::Value& spec, const char* field, float fallback) {
    return readField(*this, spec, field, fallback, &Json::Value::isNumeric,
                     [](const Json::Value& v) { return v.asFloat(); }, "a number");
}

// jsoncpp's isInt() goes by value, so 3.0 is accepted as 3 while 3.5 is reported.
int LayoutBuild::integer(const Json::Value& spec, const char* field, int fallback) {
    return readField(*this, spec, field, fallback, &Json::Value::isInt, [](const Json::Value& v) { return v.asInt(); },
                     "a whole number");
}

std::string LayoutBuild::string(const Json::Value& spec, const char* field, const std::string& fallback) {
    return readField(*this, spec, field, fallback, &Json::Value::isString,
                     [](const Json::Value& v) { return v.asString(); }, "a string");
}

// A single number fills all the slots, so a scale of 2 means 2 by 2; a list must have exactly
// `count` entries. Use `out` only after a true result: for [1, "x"] the first slot has already
// been written when the second fails.
bool LayoutBuild::numbers(const Json::Value& value, const char* what, float* out, int count) {
    if (value.isNumeric()) {
        for (int i = 0; i < count; ++i) out[i] = value.asFloat();
        return true;
    }
    bool ok = value.isArray() && int(value.size()) == count;
    for (int i = 0; ok && i < count; ++i) {
        ok = value[i].isNumeric();
        if (ok) out[i] = value[i].asFloat();
    }
    if (!ok) problem(std::string(what) + ": expected " + std::to_string(count) + " numbers");
    return ok;
}

// ---- the loader ----

LayoutLoader* LayoutLoader::getInstance() {
    static LayoutLoader instance;
    return &instance;
}

LayoutLoader::LayoutLoader() { registerBuiltInLayoutNodeTypes(*this); }

std::string LayoutLoader::documentFileFor(const std::string& layoutName) {
    // Names with and without the ending lead to the same document: both menu.csb and menu give
    // menu.layout.json.
    const std::string editorEnding = ".csb";
    std::string base = layoutName;
    if (base.size() >= editorEnding.size() &&
        base.compare(base.size() - editorEnding.size(), editorEnding.size(), editorEnding) == 0)
        base.erase(base.size() - editorEnding.size());
    return base + ".layout.json";
}

void LayoutLoader::registerNodeType(const std::string& type, NodeType nodeType) { _types[type] = std::move(nodeType); }

// document() hands out plain pointers into this cache, so none of them may be used after a purge.
// Timelines share ownership of their data, so those already created keep it.
void LayoutLoader::purgeCache() {
    _documents.clear();
    _timelines.clear();
}

const Json::Value* LayoutLoader::document(const std::string& layoutName) {
    std::string file = documentFileFor(layoutName);
    std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    // Failures are not cached: the next request looks again and logs again, so a document that
    // turns up later is found.
    if (path.empty()) {
        logError("layout %s: no document %s on the search paths", layoutName.c_str(), file.c_str());
        return nullptr;
    }
    // Kept by full path: the same name may mean another file under other search paths.
    if (auto it = _documents.find(path); it != _documents.end()) return it->second.get();
    auto doc = std::make_shared<Json::Value>();
    std::string errors;
    if (!readJsonObject(path, *doc, errors)) {
        logError("layout %s: %s is not a JSON object: %s", layoutName.c_str(), path.c_str(), errors.c_str());
        return nullptr;
    }
    if (!(*doc)["root"].isObject()) {
        logError("layout %s: %s has no \"root\" node", layoutName.c_str(), path.c_str());
        return nullptr;
    }
    // Stored only after the checks above, so a cached document is known to have a "root" object.
    _documents[path] = doc;
    return doc.get();
}

Node* LayoutLoader::createNode(const std::string& layoutName) {
    // The list of problems goes away with this local, leaving only the log lines. A caller that
    // wants the list passes its own LayoutBuild to build().
    LayoutBuild build(layoutName);
    return getInstance()->build(layoutName, build);
}

namespace {

// A layout's root before it is built: the name of its layout, kept until realize().
class HeldLayout : public Node {
public:
    bool init(const std::string& layoutName) {
        _layout = layoutName;
        return Node::init();
    }
    // Built when first asked for; true the one time it is.
    bool takeLayout(std::string& name) {
        if (_built) return false;
        _built = true;
        name = std::move(_layout);
        return true;
    }
    // Shown without being asked for first: it is built now, so it never shows empty.
    void onEnter() override {
        LayoutLoader::realize(this);
        Node::onEnter();
    }

private:
    std::string _layout;
    bool _built = false;
};

}  // namespace

Node* LayoutLoader::createHeldNode(const std::string& layoutName) {
    return createAutoreleased<HeldLayout>(layoutName);
}

void LayoutLoader::realize(Node* node) {
    auto* held = dynamic_cast<HeldLayout*>(node);
    std::string layoutName;
    if (!held || !held->takeLayout(layoutName)) return;
    LayoutBuild build(layoutName);
    LayoutLoader* loader = getInstance();
    const Json::Value* doc = loader->document(layoutName);
    if (!doc) {
        build.problem("the document is missing or damaged");
        held->setName(layoutName);
        return;
    }
    Node* root = loader->buildFrom(layoutName, *doc, build, Director::getInstance()->getVisibleSize(), held);
    if (root != held) {
        build.problem("its root is no plain node: it is held under one");
        held->setName(layoutName);
        held->setContentSize(root->getContentSize());
        held->addChild(root);
    }
}

Node* LayoutLoader::createNodeWithVisibleSize(const std::string& layoutName) {
    Node* root = createNode(layoutName);
    // The children were placed against the size the document gives the root, so they have to be
    // laid out again once the root has the screen's size. root needs no null check, as a missing
    // document still yields an empty node.
    root->setContentSize(Director::getInstance()->getVisibleSize());
    doLayout(root);
    return root;
}

ActionTimeline* LayoutLoader::createTimeline(const std::string& layoutName) {
    // When the document is missing, timeline() gives nullptr and create() turns that into an empty
    // timeline.
    return ActionTimeline::create(getInstance()->timeline(layoutName));
}

std::shared_ptr<const TimelineData> LayoutLoader::timeline(const std::string& layoutName,
                                                           std::vector<std::string>* problems) {
    const Json::Value* doc = document(layoutName);
    if (!doc) return nullptr;
    std::string key = FileSystem::getInstance()->fullPathForFilename(documentFileFor(layoutName));
    // The cache holds no problems, so a caller that asks for them has the timeline parsed again,
    // and the fresh result replaces the cached one.
    if (auto it = _timelines.find(key); it != _timelines.end() && !problems) return it->second;
    std::vector<std::string> found;
    std::shared_ptr<const TimelineData> data = TimelineData::parse((*doc)["timeline"], found);
    for (const std::string& p : found) logError("layout %s: %s", layoutName.c_str(), p.c_str());
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    _timelines[key] = data;
    return data;
}

Node* LayoutLoader::build(const std::string& layoutName, LayoutBuild& build) {
    // The root's percents refer to the screen.
    return buildDocument(layoutName, build, Director::getInstance()->getVisibleSize());
}

Node* LayoutLoader::buildFromDocument(const std::string& layoutName, const Json::Value& doc, LayoutBuild& build) {
    // The document comes from the caller, so neither the file nor the cache is used for it.
    // layoutName still matters: it names the document in the nesting chain. Layouts nested inside
    // are loaded from their files as usual.
    if (!doc.isObject() || !doc["root"].isObject()) return missingDocument(layoutName, build);
    return buildFrom(layoutName, doc, build, Director::getInstance()->getVisibleSize());
}

Node* LayoutLoader::missingDocument(const std::string& layoutName, LayoutBuild& build) {
    // The caller gets an empty node bearing the layout's name and not nullptr, so code that places
    // or adds the result goes on working.
    build.problem("the document is missing or damaged");
    Node* empty = Node::create();
    empty->setName(layoutName);
    return empty;
}

Node* LayoutLoader::buildDocument(const std::string& layoutName, LayoutBuild& build, Size rootParent) {
    const Json::Value* doc = document(layoutName);
    return doc ? buildFrom(layoutName, *doc, build, rootParent) : missingDocument(layoutName, build);
}

Node* LayoutLoader::buildFrom(const std::string& layoutName, const Json::Value& doc, LayoutBuild& build,
                              Size rootParent, Node* into) {
    build._nesting.push_back(documentFileFor(layoutName));
    for (const Json::Value& sheet : doc["sheets"]) {
        if (!sheet.isString() || !SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.asString()))
            build.problem("cannot load the sprite sheet " + (sheet.isString() ? sheet.asString() : "(not a name)"));
    }
    Size saved = build._parentSize;
    build._parentSize = rootParent;
    Node* root = buildNode(doc["root"], build, nullptr, into);
    build._parentSize = saved;
    build._nesting.pop_back();
    return root;
}

Node* LayoutLoader::buildNode(const Json::Value& spec, LayoutBuild& build, int* z, Node* into) {
    if (!spec.isObject()) {
        build.problem("a node must be an object");
        return Node::create();
    }
    std::string savedNode = build._node;
    build._node.clear();
    build._node = build.string(spec, "name");
    std::string type = build.string(spec, "type", "node");
    if (z) *z = build.integer(spec, "z", 0);
    Node* node = nullptr;
    const NodeType* nodeType = nullptr;
    if (type == "layout") {
        node = buildNested(spec, build);
    } else {
        auto it = _types.find(type);
        if (it == _types.end()) {
            build.problem("unknown type \"" + type + "\", built as a plain node");
            it = _types.find("node");
        }
        nodeType = &it->second;
        checkFields(spec, nodeType, build);
        node = into && it->first == "node" ? into : nodeType->create(spec, build);
        if (!node) node = Node::create();
    }
    applyCommon(node, spec, build);
    if (nodeType && nodeType->configure) nodeType->configure(node, spec, build);
    buildChildren(node, nodeType, spec, build);
    build._node = savedNode;
    return node;
}

Node* LayoutLoader::buildNested(const Json::Value& spec, LayoutBuild& build) {
    // Carries no functions; it only tells checkFields() that "file" is allowed besides the common
    // fields.
    static const NodeType nested{nullptr, nullptr, nullptr, {"file"}};
    checkFields(spec, &nested, build);
    std::string file = build.string(spec, "file");
    if (file.empty()) {
        build.problem("a nested layout needs \"file\"");
        return Node::create();
    }
    auto& nesting = build._nesting;
    // The whole chain is searched, so a layout a that holds b that holds a is stopped at the
    // second a. Two siblings may use the same file, since the first has left the chain by then.
    // The depth limit catches loops whose file names are spelled differently each time; with 16
    // documents open, one more is refused.
    if (std::find(nesting.begin(), nesting.end(), documentFileFor(file)) != nesting.end() ||
        nesting.size() >= kMaxNesting) {
        build.problem("the layout " + file + " would hold itself");
        return Node::create();
    }
    // Its percents refer to the parent it is nested in, not the screen.
    return buildDocument(file, build, build._parentSize);
}

void LayoutLoader::checkFields(const Json::Value& spec, const NodeType* type, LayoutBuild& build) {
    // An unknown field is reported and otherwise ignored, which brings misspelled names to light.
    // Without a type, only the common fields are accepted.
    for (const std::string& field : spec.getMemberNames())
        if (!kCommonFields.count(field) && !(type && type->fields.count(field)))
            build.problem("unknown field \"" + field + "\"");
}

void LayoutLoader::applyCommon(Node* node, const Json::Value& spec, LayoutBuild& build) {
    auto* widget = dynamic_cast<ui::Widget*>(node);
    // A name of the wrong type was already reported by buildNode(), so it is passed over silently
    // here.
    if (spec["name"].isString()) node->setName(spec["name"].asString());
    if (spec["tag"].isInt()) node->setTag(spec["tag"].asInt());
    float two[2];
    if (spec.isMember("anchor") && build.numbers(spec["anchor"], "anchor", two, 2)) node->setAnchorPoint({two[0], two[1]});

    Size parent = build._parentSize;
    // Shared by size and position, and meaningful only right after readLengths() has returned
    // true; a failed read may leave one entry changed.
    LayoutLength lengths[2];
    auto readLengths = [&](const char* field) {
        const Json::Value& v = spec[field];
        std::string error;
        if (v.isArray() && v.size() == 2 && LayoutLength::parse(v[0], lengths[0], error) &&
            LayoutLength::parse(v[1], lengths[1], error))
            return true;
        build.problem(std::string(field) + ": expected [x, y] in points or percents" +
                      (error.empty() ? "" : " (" + error + ")"));
        return false;
    };
    if (spec.isMember("size") && readLengths("size")) {
        // A width of 50 percent in a parent 400 wide becomes 200 points here. That number fits
        // only the parent's present size, so the relative length is also kept in the node's
        // LayoutPlacement. Axes given in points are not recorded there.
        Size size{lengths[0].resolve(parent.width), lengths[1].resolve(parent.height)};
        if (lengths[0].relative || lengths[1].relative) {
            LayoutPlacement* p = LayoutPlacement::ensure(node);
            if (lengths[0].relative) p->width = lengths[0];
            if (lengths[1].relative) p->height = lengths[1];
        }
        if (auto* text = dynamic_cast<ui::Text*>(node)) {
            text->setTextAreaSize(size);
        } else if (dynamic_cast<Sprite*>(node)) {
            build.problem("a sprite takes its size from its picture: scale it instead");
        } else {
            // Switched off before the size is set, so that the widget keeps the given size and
            // does not fit itself to its content.
            if (widget) widget->ignoreContentAdaptWithSize(false);
            node->setContentSize(size);
            // A nested layout given another size lays its own children out again.
            if (spec["type"] == "layout") doLayout(node);
        }
    }
    if (spec.isMember("position") && readLengths("position")) {
        // As with the size, the node gets points now, and the axes given in percents are also
        // recorded in its LayoutPlacement.
        node->setPosition(lengths[0].resolve(parent.width), lengths[1].resolve(parent.height));
        if (lengths[0].relative || lengths[1].relative) {
            LayoutPlacement* p = LayoutPlacement::ensure(node);
            if (lengths[0].relative) p->x = lengths[0];
            if (lengths[1].relative) p->y = lengths[1];
        }
    }
    if (spec.isMember("scale") && build.numbers(spec["scale"], "scale", two, 2)) node->setScale(two[0], two[1]);
    // With a count of one, both 45 and [45] are accepted.
    if (spec.isMember("rotation") && build.numbers(spec["rotation"], "rotation", two, 1)) node->setRotation(two[0]);
    if (spec.isMember("skew") && build.numbers(spec["skew"], "skew", two, 2)) {
        node->setSkewX(two[0]);
        node->setSkewY(two[1]);
    }
    // The node's present value is the fallback, so a field of the wrong type is reported and
    // leaves the node as its type created it.
    if (spec.isMember("flipX")) node->setFlippedX(build.flag(spec, "flipX", node->isFlippedX()));
    if (spec.isMember("flipY")) node->setFlippedY(build.flag(spec, "flipY", node->isFlippedY()));
    // Clamped before the cast, which is undefined for a float far outside 0 to 255. The fraction
    // is cut off: 127.9 gives 127.
    if (spec.isMember("opacity") && build.numbers(spec["opacity"], "opacity", two, 1))
        node->setOpacity(uint8_t(std::clamp(two[0], 0.0f, 255.0f)));
    if (spec.isMember("color")) node->setColor(build.color(spec["color"], Color3B::white()));
    if (spec.isMember("visible")) node->setVisible(build.flag(spec, "visible", node->isVisible()));
    // Fading a panel fades what it holds, unless the document says otherwise.
    node->setCascadeOpacityEnabled(build.flag(spec, "cascadeOpacity", true));
    node->setCascadeColorEnabled(build.flag(spec, "cascadeColor", true));

    // Gathered into one test, so a node that is no widget gets a single problem however many of
    // the three flags it carries.
    bool wantsTouchFlags = spec.isMember("touchEnabled") || spec.isMember("swallowTouches") || spec.isMember("enabled");
    if (wantsTouchFlags && !widget) build.problem("touch flags work on widgets only");
    if (widget) {
        if (spec.isMember("touchEnabled")) widget->setTouchEnabled(build.flag(spec, "touchEnabled", widget->isTouchEnabled()));
        if (spec.isMember("swallowTouches"))
            widget->setSwallowTouches(build.flag(spec, "swallowTouches", widget->isSwallowTouches()));
        if (spec.isMember("enabled")) widget->setEnabled(build.flag(spec, "enabled", widget->isEnabled()));
    }
}

void LayoutLoader::buildChildren(Node* node, const NodeType* type, const Json::Value& spec, LayoutBuild& build) {
    const Json::Value& children = spec["children"];
    if (children.isNull()) return;
    if (!children.isArray()) {
        build.problem("\"children\" must be a list");
        return;
    }
    // Building a child's own children changes this value for a while and restores it, so each
    // sibling is measured against the same parent.
    Size saved = build._parentSize;
    // Percents of the children refer to this node, or to the inner container of a scroll view, so
    // the size must already be set when this runs.
    build._parentSize = childSpace(node)->getContentSize();
    for (const Json::Value& childSpec : children) {
        // Filled in by buildNode() from the child's spec; stays 0 when the child is not an object.
        int z = 0;
        Node* child = buildNode(childSpec, build, &z);
        // A type with its own addChild decides where the child goes and what z means; for the
        // others, nested layouts included, the child is simply added at z.
        if (type && type->addChild) type->addChild(node, child, z, build);
        else node->addChild(child, z);
    }
    build._parentSize = saved;
}

}  // namespace engine
