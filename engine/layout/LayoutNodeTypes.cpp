// The node types layout documents know: one entry each in the loader's table.
#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPlacement.h"
#include "engine/layout/LayoutValues.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using ui::TextureResType;

// Reads an image field; false (and a problem) when it is malformed.
bool imageField(const Json::Value& spec, const char* field, LayoutBuild& build, std::string& name,
                TextureResType& type) {
    // An absent field returns false without a problem. name and type mean something only after
    // true, which is why the callers test this first and load the picture second.
    if (!spec.isMember(field)) return false;
    if (parseLayoutImage(spec[field], name, type)) return true;
    build.problem(std::string(field) + ": an image is \"file.png\", {\"file\": ...} or {\"frame\": ...}");
    return false;
}

// A field naming one of a few choices: the choice's value, or nothing (and a problem
// listing the choices) when the name is not one of them.
template <typename T>
std::optional<T> choice(const Json::Value& spec, const char* field, const std::map<std::string, T>& choices,
                        LayoutBuild& build) {
    // An absent field gives nothing and no problem, and the caller then skips the setter, so the
    // widget keeps its own default.
    if (!spec.isMember(field)) return std::nullopt;
    const Json::Value& v = spec[field];
    // A value that is not a string takes the same path as an unknown name. The test comes before
    // asString, which throws on an array or an object.
    auto it = v.isString() ? choices.find(v.asString()) : choices.end();
    if (it != choices.end()) return it->second;
    std::string names;
    for (const auto& [name, value] : choices) names += (names.empty() ? "" : ", ") + name;
    build.problem(std::string(field) + ": expected one of " + names);
    return std::nullopt;
}

void missingPicture(LayoutBuild& build, const std::string& name) { build.problem("no picture " + name); }

// "nineSlice": [left, top, right, bottom] in the picture's points: the stretchable middle.
bool nineSlice(const Json::Value& spec, LayoutBuild& build, Size picture, Rect& middle) {
    // middle is written only when this returns true; on an absent or malformed field the callers
    // leave nine-slice drawing untouched.
    if (!spec.isMember("nineSlice")) return false;
    float e[4];
    if (!build.numbers(spec["nineSlice"], "nineSlice", e, 4)) return false;
    // Insets become a rectangle: [10, 20, 30, 5] in a 100 by 60 picture gives x 10, y 20, width
    // 60, height 35. Insets that add up to more than the picture give a size of 0, not a negative
    // one.
    middle = Rect{e[0], e[1], std::max(0.0f, picture.width - e[0] - e[2]), std::max(0.0f, picture.height - e[1] - e[3])};
    return true;
}

// "font": {"file": "zumd.ttf"} or {"name": "Arial"}, with "size" and "color".
struct FontSpec {
    // An empty name and a size of 0 mean "not given": the node then keeps its own setting, except
    // that a text box given only one of the two fills in the other.
    std::string name;
    float size = 0;
    bool hasColor = false;
    Color4B color;
};

// Also serves a button's title: spec is whatever object holds "font", so the node's own spec for
// texts and text boxes, and the "title" object for buttons.
FontSpec fontField(const Json::Value& spec, LayoutBuild& build) {
    FontSpec font;
    const Json::Value& f = spec["font"];
    if (f.isNull()) return font;
    if (!f.isObject()) {
        build.problem("font: expected {\"file\" or \"name\", \"size\", \"color\"}");
        return font;
    }
    // "file" wins when both are present. Either way the result lands in the same name, so the
    // widgets take both kinds of font through one setter.
    const Json::Value& name = f.isMember("file") ? f["file"] : f["name"];
    const Json::Value& size = f["size"];
    // Null counts as absent. A bad part costs only itself: {"file": 5, "size": 24} reports a
    // problem and still yields size 24.
    if ((!name.isNull() && !name.isString()) || (!size.isNull() && !size.isNumeric()))
        build.problem("font: \"file\" or \"name\" is a name, \"size\" a number");
    if (name.isString()) font.name = name.asString();
    if (size.isNumeric()) font.size = size.asFloat();
    if (f.isMember("color")) {
        font.hasColor = true;
        font.color = build.color4(f["color"], font.color);
    }
    return font;
}

const std::map<std::string, TextHAlignment> kHAlign = {
    {"left", TextHAlignment::Left}, {"center", TextHAlignment::Center}, {"right", TextHAlignment::Right}};
const std::map<std::string, TextVAlignment> kVAlign = {
    {"top", TextVAlignment::Top}, {"center", TextVAlignment::Center}, {"bottom", TextVAlignment::Bottom}};

// ---- types ----

Node* makeNode(const Json::Value&, LayoutBuild&) {
    Node* node = Node::create();
    return node;
}

// A frame name is looked up in the sprite frame cache, a file name goes through the texture cache.
// When either fails, the sprite is still returned, only without a picture, so the tree keeps a
// node in that place.
Node* makeSprite(const Json::Value& spec, LayoutBuild& build) {
    Sprite* sprite = Sprite::create();
    std::string name;
    TextureResType type;
    if (imageField(spec, "image", build, name, type)) {
        if (type == TextureResType::PLIST) {
            if (SpriteFrameCache::getInstance()->hasSpriteFrame(name)) sprite->setSpriteFrame(name);
            else missingPicture(build, name);
        } else if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
            sprite->setTexture(texture);
        } else {
            missingPicture(build, name);
        }
    }
    if (build.string(spec, "blend", "alpha") == "additive") sprite->setBlendMode(BlendMode::Additive);
    return sprite;
}

Node* makeImage(const Json::Value& spec, LayoutBuild& build) {
    ui::ImageView* image = ui::ImageView::create();
    std::string name;
    TextureResType type;
    if (imageField(spec, "image", build, name, type) && !image->loadTexture(name, type)) missingPicture(build, name);
    Rect middle;
    // Must follow loadTexture: the insets are turned into a rectangle with the loaded picture's
    // size.
    if (nineSlice(spec, build, image->getVirtualRendererSize(), middle)) {
        image->setScale9Enabled(true);
        image->setCapInsets(middle);
    }
    return image;
}

Node* makeButton(const Json::Value& spec, LayoutBuild& build) {
    ui::Button* button = ui::Button::create();
    std::string name;
    TextureResType type;
    // One name and type serve all three states. A value left from the state before is not reused,
    // since each load runs only after its own imageField returned true.
    if (imageField(spec, "normal", build, name, type) && !button->loadTextureNormal(name, type))
        missingPicture(build, name);
    if (imageField(spec, "pressed", build, name, type) && !button->loadTexturePressed(name, type))
        missingPicture(build, name);
    if (imageField(spec, "disabled", build, name, type) && !button->loadTextureDisabled(name, type))
        missingPicture(build, name);
    Rect middle;
    if (nineSlice(spec, build, button->getVirtualRendererSize(), middle)) {
        button->setScale9Enabled(true);
        button->setCapInsets(middle);
    }
    // The kind is checked before anything looks inside, as fontField and text look their fields up
    // in an object.
    if (spec.isMember("title") && !spec["title"].isObject()) {
        build.problem("title: expected {\"text\", \"textId\", \"font\"}");
    } else if (spec.isMember("title")) {
        const Json::Value& title = spec["title"];
        FontSpec font = fontField(title, build);
        if (!font.name.empty()) button->setTitleFontName(font.name);
        if (font.size > 0) button->setTitleFontSize(font.size);
        // Title colours carry no alpha: "#ff000080" sets red and drops the 80.
        if (font.hasColor) button->setTitleColor(font.color.rgb());
        button->setTitleText(build.text(title, "text", "textId"));
    }
    button->setPressedActionEnabled(build.flag(spec, "zoomOnPress", false));
    // The current scale is the fallback, so a value of the wrong kind reports a problem and
    // changes nothing. "maxLength", "clip", "bounce" and "percent" are read the same way.
    if (spec.isMember("zoomScale")) button->setZoomScale(build.number(spec, "zoomScale", button->getZoomScale()));
    return button;
}

Node* makeText(const Json::Value& spec, LayoutBuild& build) {
    ui::Text* text = ui::Text::create();
    FontSpec font = fontField(spec, build);
    // Everything that shapes the text goes in before the text itself: each change renders it.
    if (!font.name.empty()) text->setFontName(font.name);
    if (font.size > 0) text->setFontSize(font.size);
    if (font.hasColor) text->setTextColor(font.color);
    const Json::Value& align = spec["align"];
    // The checks run left to right and each guards the next: two strings before asString, known
    // words before at(), which throws on a missing key. ["center", "top"] passes; ["top",
    // "center"] fails, as "top" is no horizontal choice.
    if (align.isArray() && align.size() == 2 && align[0].isString() && align[1].isString() &&
        kHAlign.count(align[0].asString()) && kVAlign.count(align[1].asString())) {
        text->setTextHorizontalAlignment(kHAlign.at(align[0].asString()));
        text->setTextVerticalAlignment(kVAlign.at(align[1].asString()));
    } else if (!align.isNull()) {
        build.problem("align: expected [\"left|center|right\", \"top|center|bottom\"]");
    }
    text->setString(build.text(spec, "text", "textId"));
    return text;
}

Node* makeTextBox(const Json::Value& spec, LayoutBuild& build) {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    bool hasBackground = imageField(spec, "background", build, name, type);
    ui::EditBox* box = ui::EditBox::create({0, 0}, "");
    if (hasBackground && !box->setBackground(name, type)) missingPicture(build, name);
    FontSpec font = fontField(spec, build);
    // setFont takes name and size together, so one given alone needs the other filled in: {"size":
    // 30} gives Arial at 30, {"file": "a.ttf"} gives that font at 20. With neither, the box keeps
    // its own font.
    if (!font.name.empty() || font.size > 0)
        box->setFont(font.name.empty() ? "Arial" : font.name, font.size > 0 ? font.size : 20);
    if (font.hasColor) box->setFontColor(font.color);
    if (spec.isMember("placeholderColor")) box->setPlaceholderFontColor(build.color4(spec["placeholderColor"], {}));
    if (spec.isMember("maxLength")) box->setMaxLength(build.integer(spec, "maxLength", box->getMaxLength()));
    if (build.flag(spec, "password", false)) box->setInputFlag(ui::EditBox::InputFlag::PASSWORD);
    static const std::map<std::string, ui::EditBox::InputMode> modes = {
        {"any", ui::EditBox::InputMode::ANY},         {"email", ui::EditBox::InputMode::EMAIL_ADDRESS},
        {"numeric", ui::EditBox::InputMode::NUMERIC}, {"phone", ui::EditBox::InputMode::PHONE_NUMBER},
        {"url", ui::EditBox::InputMode::URL},         {"decimal", ui::EditBox::InputMode::DECIMAL},
        {"singleLine", ui::EditBox::InputMode::SINGLE_LINE}};
    if (auto mode = choice(spec, "inputMode", modes, build)) box->setInputMode(*mode);
    box->setPlaceHolder(build.text(spec, "placeholder", "placeholderId"));
    box->setText(build.text(spec, "text", "textId"));
    return box;
}

// Background and clipping, shared by panels and the scrolling panels.
void configurePanel(ui::Layout* panel, const Json::Value& spec, LayoutBuild& build) {
    // Three cases: an object gives a solid colour, null or absent leaves the colour settings
    // alone, and anything else is a problem.
    const Json::Value& bg = spec["background"];
    if (bg.isObject()) {
        panel->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(build.color(bg.get("color", "#ffffff"), Color3B::white()));
        // Clamped before the cast, which would wrap: 300 becomes 255 here, where a bare uint8_t
        // would make it 44.
        panel->setBackGroundColorOpacity(uint8_t(std::clamp(build.integer(bg, "opacity", 255), 0, 255)));
    } else if (!bg.isNull()) {
        build.problem("background: expected {\"color\", \"opacity\"}");
    }
    std::string name;
    TextureResType type;
    if (imageField(spec, "backgroundImage", build, name, type)) {
        if (!panel->setBackGroundImage(name, type)) missingPicture(build, name);
    }
    Rect middle;
    // Must follow setBackGroundImage, as the insets are measured against that image's size. They
    // apply to the image only, not to the solid colour above.
    if (nineSlice(spec, build, panel->getBackGroundImageTextureSize(), middle)) {
        panel->setBackGroundImageScale9Enabled(true);
        panel->setBackGroundImageCapInsets(middle);
    }
    if (spec.isMember("clip")) panel->setClippingEnabled(build.flag(spec, "clip", panel->isClippingEnabled()));
}

Node* makePanel(const Json::Value& spec, LayoutBuild& build) {
    ui::Layout* panel = ui::Layout::create();
    configurePanel(panel, spec, build);
    return panel;
}

// Runs inside the factory, before the loader applies the fields every node has, so only settings
// that do not depend on the node's size belong here. "innerSize" does, and is left to
// configureInnerSize.
void configureScroll(ui::ScrollView* scroll, const Json::Value& spec, LayoutBuild& build) {
    configurePanel(scroll, spec, build);
    static const std::map<std::string, ui::ScrollView::Direction> directions = {
        {"vertical", ui::ScrollView::Direction::VERTICAL},
        {"horizontal", ui::ScrollView::Direction::HORIZONTAL},
        {"both", ui::ScrollView::Direction::BOTH},
        {"none", ui::ScrollView::Direction::NONE}};
    if (auto direction = choice(spec, "direction", directions, build)) scroll->setDirection(*direction);
    if (spec.isMember("bounce")) scroll->setBounceEnabled(build.flag(spec, "bounce", scroll->isBounceEnabled()));
    if (spec.isMember("inertia"))
        scroll->setInertiaScrollEnabled(build.flag(spec, "inertia", scroll->isInertiaScrollEnabled()));
}

// The inner size is in points or a share of the view, so it waits for the view's size.
void configureInnerSize(Node* node, const Json::Value& spec, LayoutBuild& build) {
    // The cast holds because only "scrollview" and "listview" register this step, and their
    // factories make a ScrollView and a ListView, which is a ScrollView too.
    auto* scroll = static_cast<ui::ScrollView*>(node);
    if (!spec.isMember("innerSize")) return;
    const Json::Value& v = spec["innerSize"];
    LayoutLength w, h;
    std::string error;
    // The array and its length are tested before v[0] is read. The message parse leaves in error
    // is dropped in favour of one problem covering both lengths.
    if (!v.isArray() || v.size() != 2 || !LayoutLength::parse(v[0], w, error) || !LayoutLength::parse(v[1], h, error)) {
        build.problem("innerSize: expected [width, height] in points or percents of the view");
        return;
    }
    // In a 400 by 300 view, ["100%", 800] gives an inner size of 400 by 800.
    Size view = scroll->getContentSize();
    scroll->setInnerContainerSize({w.resolve(view.width), h.resolve(view.height)});
    // Percent lengths are kept on the node so that doLayout can work them out again when the view
    // changes size. A length in points is not kept, as placeInner carries the current value over.
    // For ["100%", 800] only innerWidth is stored.
    if (w.relative || h.relative) {
        LayoutPlacement* p = LayoutPlacement::ensure(scroll);
        if (w.relative) p->innerWidth = w;
        if (h.relative) p->innerHeight = h;
    }
}

Node* makeScrollView(const Json::Value& spec, LayoutBuild& build) {
    ui::ScrollView* scroll = ui::ScrollView::create();
    configureScroll(scroll, spec, build);
    return scroll;
}

Node* makePageView(const Json::Value& spec, LayoutBuild& build) {
    ui::PageView* pages = ui::PageView::create();
    configurePanel(pages, spec, build);
    if (spec.isMember("threshold"))
        pages->setCustomScrollThreshold(build.number(spec, "threshold", pages->getCustomScrollThreshold()));
    return pages;
}

// The z is ignored. A child that is not a ui::Layout is reported by name and not added; scroll
// views and list views are Layouts too, so they pass as pages.
void addPage(Node* parent, Node* child, int, LayoutBuild& build) {
    auto* page = dynamic_cast<ui::Layout*>(child);
    if (!page) {
        build.problem("the pages of a page view are panels; \"" + child->getName() + "\" is left out");
        return;
    }
    static_cast<ui::PageView*>(parent)->addPage(page);
}

Node* makeListView(const Json::Value& spec, LayoutBuild& build) {
    ui::ListView* list = ui::ListView::create();
    configureScroll(list, spec, build);
    if (spec.isMember("itemsMargin")) list->setItemsMargin(build.number(spec, "itemsMargin", list->getItemsMargin()));
    // "center" centres the items across and "middle" centres them up and down, so the two words
    // are not interchangeable.
    static const std::map<std::string, ui::ListView::Gravity> gravities = {
        {"left", ui::ListView::Gravity::LEFT},     {"right", ui::ListView::Gravity::RIGHT},
        {"center", ui::ListView::Gravity::CENTER_HORIZONTAL}, {"top", ui::ListView::Gravity::TOP},
        {"bottom", ui::ListView::Gravity::BOTTOM}, {"middle", ui::ListView::Gravity::CENTER_VERTICAL}};
    if (auto gravity = choice(spec, "gravity", gravities, build)) list->setGravity(*gravity);
    return list;
}

// Asks for any ui::Widget where addPage asks for a ui::Layout. The z is ignored here too.
void addItem(Node* parent, Node* child, int, LayoutBuild& build) {
    auto* item = dynamic_cast<ui::Widget*>(child);
    if (!item) {
        build.problem("the items of a list view are widgets; \"" + child->getName() + "\" is left out");
        return;
    }
    static_cast<ui::ListView*>(parent)->pushBackCustomItem(item);
}

Node* makeLoadingBar(const Json::Value& spec, LayoutBuild& build) {
    ui::LoadingBar* bar = ui::LoadingBar::create();
    std::string name;
    TextureResType type;
    if (imageField(spec, "image", build, name, type) && !bar->loadTexture(name, type)) missingPicture(build, name);
    Rect middle;
    if (nineSlice(spec, build, bar->getVirtualRendererSize(), middle)) {
        bar->setScale9Enabled(true);
        bar->setCapInsets(middle);
    }
    if (spec.isMember("percent")) bar->setPercent(build.number(spec, "percent", bar->getPercent()));
    static const std::map<std::string, ui::LoadingBar::Direction> directions = {
        {"left", ui::LoadingBar::Direction::LEFT}, {"right", ui::LoadingBar::Direction::RIGHT}};
    if (auto direction = choice(spec, "direction", directions, build)) bar->setDirection(*direction);
    return bar;
}

Node* makeParticle(const Json::Value& spec, LayoutBuild& build) {
    // Empty when "file" is absent and also when it holds another kind of value, which string has
    // then already reported. ParticleSystem::create is not called with an empty name.
    std::string file = build.string(spec, "file");
    ParticleSystem* particle = file.empty() ? nullptr : ParticleSystem::create(file);
    if (!particle) {
        // An empty node keeps the place and the name the code looks for.
        build.problem(file.empty() ? "a particle needs \"file\"" : "no particle file " + file);
        return Node::create();
    }
    static const std::map<std::string, ParticleSystem::PositionType> types = {
        {"free", ParticleSystem::PositionType::Free},
        {"relative", ParticleSystem::PositionType::Relative},
        {"grouped", ParticleSystem::PositionType::Grouped}};
    if (auto type = choice(spec, "positionType", types, build)) particle->setPositionType(*type);
    // Set each time, so a particle system that has finished stays in the tree unless the document
    // asks for its removal.
    particle->setAutoRemoveOnFinish(build.flag(spec, "autoRemove", false));
    return particle;
}

}  // namespace

// Each entry gives, in order, the factory, the configure step, the child adder and the type's own
// fields. A field newly read by a factory has to be named here as well, and the shared sets below
// have to match what configurePanel and configureScroll read.
void registerBuiltInLayoutNodeTypes(LayoutLoader& loader) {
    const std::set<std::string> panelFields = {"background", "backgroundImage", "nineSlice", "clip"};
    // a is taken by value, so the set passed in stays unchanged and can serve several types.
    auto with = [](std::set<std::string> a, std::initializer_list<std::string> b) {
        a.insert(b);
        return a;
    };
    const std::set<std::string> scrollFields = with(panelFields, {"direction", "innerSize", "bounce", "inertia"});
    loader.registerNodeType("node", {makeNode, nullptr, nullptr, {}});
    loader.registerNodeType("sprite", {makeSprite, nullptr, nullptr, {"image", "blend"}});
    loader.registerNodeType("image", {makeImage, nullptr, nullptr, {"image", "nineSlice"}});
    loader.registerNodeType(
        "button", {makeButton, nullptr, nullptr, {"normal", "pressed", "disabled", "nineSlice", "title", "zoomOnPress", "zoomScale"}});
    loader.registerNodeType("text", {makeText, nullptr, nullptr, {"text", "textId", "font", "align"}});
    loader.registerNodeType("textbox", {makeTextBox, nullptr, nullptr,
                                        {"background", "text", "textId", "placeholder", "placeholderId", "font",
                                         "placeholderColor", "maxLength", "password", "inputMode"}});
    loader.registerNodeType("panel", {makePanel, nullptr, nullptr, panelFields});
    // configureInnerSize goes in as the configure step instead of being called by makeScrollView,
    // because percents need the view's size, which is settled between the two.
    loader.registerNodeType("scrollview", {makeScrollView, configureInnerSize, nullptr, scrollFields});
    loader.registerNodeType("pageview", {makePageView, nullptr, addPage, with(panelFields, {"threshold"})});
    loader.registerNodeType("listview",
                            {makeListView, configureInnerSize, addItem, with(scrollFields, {"itemsMargin", "gravity"})});
    loader.registerNodeType("loadingbar", {makeLoadingBar, nullptr, nullptr, {"image", "percent", "direction", "nineSlice"}});
    loader.registerNodeType("particle", {makeParticle, nullptr, nullptr, {"file", "positionType", "autoRemove"}});
}

}  // namespace engine
