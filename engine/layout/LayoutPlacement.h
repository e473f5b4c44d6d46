#pragma once

#include <optional>
#include <string>

#include <json/value.h>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// One length of a layout document: points, or a share of the parent's size plus
// points ("50%", "100%-40", 12.5).
struct LayoutLength {
    float share = 0;
    float points = 0;
    bool relative = false;

    float resolve(float parentLength) const { return relative ? share * parentLength + points : points; }
    // False (with the reason in error) when value is neither a number nor "P%", "P%+N", "P%-N".
    static bool parse(const Json::Value& value, LayoutLength& out, std::string& error);
};

// The parts of a node's place that follow its parent's size, kept on the node so
// that doLayout can place it again when the parent is resized.
class LayoutPlacement : public Ref {
public:
    static LayoutPlacement* create();
    // The placement kept on node, or nullptr.
    static LayoutPlacement* of(const Node* node);
    // The placement kept on node, made when it has none.
    static LayoutPlacement* ensure(Node* node);

    std::optional<LayoutLength> x, y, width, height;
    // A scroll view's inner container size, as a share of the view.
    std::optional<LayoutLength> innerWidth, innerHeight;

private:
    LayoutPlacement() = default;
};

// Places node's children again from their placements, then theirs, all the way down:
// sizes first, then positions. Call it after giving a loaded layout its size.
void doLayout(Node* node);

}  // namespace engine
