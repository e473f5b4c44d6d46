#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns a node in three dimensions, as if a camera orbited it: the angle "about z"
// sweeps from angleZ by deltaAngleZ degrees and turns the node about its vertical
// axis, drawn in perspective (at 90 degrees the node is edge-on and invisible, at 180
// it shows mirrored). The radius and the angle about x are accepted for the callers'
// sake; the game turns cards only about the vertical axis, which is all this draws.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    void update(float t) override;
    OrbitCamera* clone() const override;

private:
    float _radius = 0, _deltaRadius = 0;
    float _angleZ = 0, _deltaAngleZ = 0;
    float _angleX = 0, _deltaAngleX = 0;
};

}  // namespace engine
