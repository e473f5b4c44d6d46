#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class ActionTimeline;
class Node;
struct TimelineData;

// What one build of a layout knows: which document it reads, where in it, and the
// problems met (each also logged). Node types read their fields through it.
class LayoutBuild {
public:
    explicit LayoutBuild(std::string layoutName) : _layout(std::move(layoutName)) {}

    const std::string& layout() const { return _layout; }
    // Logs a problem with the node being built ("layout X, node Y: ...") and counts it.
    void problem(const std::string& what);
    const std::vector<std::string>& problems() const { return _problems; }

    // ---- for node types ----
    // The size the node's percents refer to.
    Size parentSize() const { return _parentSize; }
    // A colour: "#rrggbb" or [r, g, b]; fallback (and a problem) when malformed.
    Color3B color(const Json::Value& value, Color3B fallback);
    // A colour with alpha: "#rrggbbaa", "#rrggbb" or [r, g, b(, a)].
    Color4B color4(const Json::Value& value, Color4B fallback);
    // A text of the node: the provider's text for idKey when it has one, else textKey's.
    std::string text(const Json::Value& spec, const char* textKey, const char* idKey);
    // count numbers, from an array (or one number repeated); false (and a problem) when malformed.
    bool numbers(const Json::Value& value, const char* what, float* out, int count);
    // A field of spec (an object) read as its kind: fallback when the field is absent, and
    // fallback with a problem when it holds another kind of value.
    bool flag(const Json::Value& spec, const char* field, bool fallback);
    float number(const Json::Value& spec, const char* field, float fallback);
    int integer(const Json::Value& spec, const char* field, int fallback);
    std::string string(const Json::Value& spec, const char* field, const std::string& fallback = "");

private:
    friend class LayoutLoader;
    std::string _layout;
    std::string _node;
    Size _parentSize;
    std::vector<std::string> _nesting;  // layout files being built, outermost first
    std::vector<std::string> _problems;
};

// Layouts: the game's screens as documents of named nodes with a timeline (the
// format is in docs/layout-format.md). The game names layouts by their editor file
// names ("stop_layer.csb", "Scene/MsgTipsUI.csb"); the loader reads the document of
// the same path ending in ".layout.json" ("Scene/MsgTipsUI.layout.json"), found
// through the search paths. Documents are read once and kept.
class LayoutLoader {
public:
    static LayoutLoader* getInstance();

    // "a/b.csb" -> "a/b.layout.json" (names without ".csb" get the ending too).
    static std::string documentFileFor(const std::string& layoutName);

    // A new node tree at the document's own size. A missing or damaged document gives
    // an empty node (logged), never nullptr.
    static Node* createNode(const std::string& layoutName);
    // The same, with the root sized to the visible area and laid out again.
    static Node* createNodeWithVisibleSize(const std::string& layoutName);
    // A layout to hold now and build when it is used: an empty node that realize() fills
    // with the layout, so a screen that hands on layouts it may never show pays nothing
    // for them. A document whose root is not a plain node is built as the held node's
    // only child (logged).
    static Node* createHeldNode(const std::string& layoutName);
    // Builds a held layout into its node, the first time; any other node stays as it is.
    static void realize(Node* node);
    // A new timeline of the layout, to run on its root; an empty one (logged) when the
    // document is missing or has none.
    static ActionTimeline* createTimeline(const std::string& layoutName);

    // The parsed document, or nullptr (logged) when it is missing or damaged.
    const Json::Value* document(const std::string& layoutName);
    // Builds the layout and reports every problem met (for tests and the layout viewer).
    Node* build(const std::string& layoutName, LayoutBuild& build);
    // The same for a document already read (an empty node when it is not one).
    Node* buildFromDocument(const std::string& layoutName, const Json::Value& doc, LayoutBuild& build);
    // The document's timeline, or nullptr (logged) when missing or damaged; an empty
    // timeline when the document has none.
    std::shared_ptr<const TimelineData> timeline(const std::string& layoutName, std::vector<std::string>* problems = nullptr);

    // ---- node types ----
    // Makes the node of a type from its fields; the loader then applies the fields
    // every node has, the type's configure step, and builds the children.
    using Factory = std::function<Node*(const Json::Value& spec, LayoutBuild& build)>;
    // Fields that need the node's size (a scroll view's inner size).
    using Configure = std::function<void(Node* node, const Json::Value& spec, LayoutBuild& build)>;
    // Puts a built child into its parent (pages into page views, items into lists).
    using ChildAdder = std::function<void(Node* parent, Node* child, int z, LayoutBuild& build)>;
    struct NodeType {
        Factory create;
        Configure configure;  // may be empty
        ChildAdder addChild;  // empty: Node::addChild
        std::set<std::string> fields;  // the type's own fields, beyond the common ones
    };
    void registerNodeType(const std::string& type, NodeType nodeType);
    bool hasNodeType(const std::string& type) const { return _types.count(type) > 0; }

    // Texts for text ids ("TID_..."): the game's text table. Without one, or when it has
    // no text, nodes keep the text written in the document.
    using TextProvider = std::function<std::string(const std::string& textId)>;
    void setTextProvider(TextProvider provider) { _textProvider = std::move(provider); }
    const TextProvider& getTextProvider() const { return _textProvider; }

    // Forgets the documents read (after the files changed).
    void purgeCache();

private:
    LayoutLoader();
    Node* buildDocument(const std::string& layoutName, LayoutBuild& build, Size rootParent);
    Node* buildFrom(const std::string& layoutName, const Json::Value& doc, LayoutBuild& build, Size rootParent,
                    Node* into = nullptr);
    static Node* missingDocument(const std::string& layoutName, LayoutBuild& build);
    // z: where the node's own "z" goes, read while the node is the one being built.
    // A plain node spec is built into `into` when one is given.
    Node* buildNode(const Json::Value& spec, LayoutBuild& build, int* z = nullptr, Node* into = nullptr);
    Node* buildNested(const Json::Value& spec, LayoutBuild& build);
    void applyCommon(Node* node, const Json::Value& spec, LayoutBuild& build);
    void buildChildren(Node* node, const NodeType* type, const Json::Value& spec, LayoutBuild& build);
    void checkFields(const Json::Value& spec, const NodeType* type, LayoutBuild& build);

    std::map<std::string, NodeType> _types;
    std::map<std::string, std::shared_ptr<Json::Value>> _documents;  // nullptr: known bad
    std::map<std::string, std::shared_ptr<const TimelineData>> _timelines;
    TextProvider _textProvider;
};

// Registers the built-in node types (node, sprite, image, button, text, textbox, panel,
// scrollview, pageview, listview, loadingbar, particle).
void registerBuiltInLayoutNodeTypes(LayoutLoader& loader);

}  // namespace engine
