/*
 * Parses lengths such as 120, "50%" or "50%-10" and turns them into sizes and positions, so a node
 * tree can be laid out again after a size changed. The lengths sit in a LayoutPlacement component
 * under one key, and an unset length leaves its axis alone. doLayout walks down from a node: it
 * resizes a scroll view's inner container first, then sizes and positions the children from the
 * space they sit in, entering a child only once that child is placed. The node passed in keeps its
 * own size and position, so the caller sets those first.
 */
#include "engine/layout/LayoutPlacement.h"

#include <cstdlib>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {
const char* const kPlacementKey = "layout.placement";

// The node that children of this node are placed in (a scroll view's inner container).
Node* childSpace(Node* node) {
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(node)) return scroll->getInnerContainer();
    return node;
}

void placeSize(Node* node, const LayoutPlacement& p, Size parent) {
    if (!p.width && !p.height) return;
    Size s = node->getContentSize();
    if (p.width) s.width = p.width->resolve(parent.width);
    if (p.height) s.height = p.height->resolve(parent.height);
    node->setContentSize(s);
}

void placeInner(Node* node, const LayoutPlacement& p) {
    auto* scroll = dynamic_cast<ui::ScrollView*>(node);
    if (!scroll || (!p.innerWidth && !p.innerHeight)) return;
    Size view = scroll->getContentSize(), inner = scroll->getInnerContainerSize();
    if (p.innerWidth) inner.width = p.innerWidth->resolve(view.width);
    if (p.innerHeight) inner.height = p.innerHeight->resolve(view.height);
    scroll->setInnerContainerSize(inner);
}

void placePosition(Node* node, const LayoutPlacement& p, Size parent) {
    if (!p.x && !p.y) return;
    Vec2 at = node->getPosition();
    if (p.x) at.x = p.x->resolve(parent.width);
    if (p.y) at.y = p.y->resolve(parent.height);
    node->setPosition(at);
}
}  // namespace

bool LayoutLength::parse(const Json::Value& value, LayoutLength& out, std::string& error) {
    // On failure out may be left partly filled, so it counts only after true.
    out = {};
    if (value.isNumeric()) {
        out.points = value.asFloat();
        return true;
    }
    if (!value.isString()) {
        error = "a length must be a number or a string like \"50%\"";
        return false;
    }
    const std::string text = value.asString();
    const char* s = text.c_str();
    char* end = nullptr;
    float number = std::strtof(s, &end);
    if (end == s) {
        error = "bad length \"" + text + "\"";
        return false;
    }
    // "50%-10" gives share 0.5 and points -10: the sign belongs to the second number, so strtof
    // starts on it.
    if (*end == '%') {
        out.relative = true;
        out.share = number / 100.0f;
        ++end;
        if (*end == '+' || *end == '-') {
            const char* rest = end;
            out.points = std::strtof(rest, &end);
            if (end == rest + 1 || end == rest) {
                error = "bad length \"" + text + "\"";
                return false;
            }
        }
    } else {
        out.points = number;
    }
    // Trailing text fails the parse: "50px" stops at the p.
    if (*end != '\0') {
        error = "bad length \"" + text + "\"";
        return false;
    }
    return true;
}

LayoutPlacement* LayoutPlacement::create() {
    auto* placement = new LayoutPlacement();
    placement->autorelease();
    return placement;
}

LayoutPlacement* LayoutPlacement::of(const Node* node) {
    return node ? static_cast<LayoutPlacement*>(node->getComponent(kPlacementKey)) : nullptr;
}

LayoutPlacement* LayoutPlacement::ensure(Node* node) {
    if (LayoutPlacement* existing = of(node)) return existing;
    LayoutPlacement* made = create();
    node->setComponent(kPlacementKey, made);
    return made;
}

void doLayout(Node* node) {
    if (!node) return;
    if (LayoutPlacement* own = LayoutPlacement::of(node)) placeInner(node, *own);
    Node* space = childSpace(node);
    // Read after placeInner, since the children's percents refer to the inner container's new
    // size.
    Size parent = space->getContentSize();
    // A copy: resizing a child may rearrange what it holds, never its siblings, but be safe.
    std::vector<Node*> children = space->getChildren();
    for (Node* child : children) {
        if (LayoutPlacement* p = LayoutPlacement::of(child)) {
            placeSize(child, *p, parent);
            placePosition(child, *p, parent);
        }
        // A child without a placement is still entered, as nodes below it may have one.
        doLayout(child);
    }
}

}  // namespace engine
