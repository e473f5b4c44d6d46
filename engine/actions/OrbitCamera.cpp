/*
 * Turns a node about its vertical axis by setting its 3D rotation from the progress of the run.
 * Just _angleZ and _deltaAngleZ reach the node; the other values are stored so that clone() can
 * pass them on.
 */
#include "engine/actions/OrbitCamera.h"

#include "engine/nodes/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera();
    action->setDuration(duration);
    action->_radius = radius;
    action->_deltaRadius = deltaRadius;
    action->_angleZ = angleZ;
    action->_deltaAngleZ = deltaAngleZ;
    action->_angleX = angleX;
    action->_deltaAngleX = deltaAngleX;
    return autoreleased(action);
}

void OrbitCamera::update(float t) {
    // Worked out from the start angle each time, so rounding does not build up: from 0 by 90
    // degrees, t = 0.5 gives 45.
    if (_target) _target->setRotation3DY(_angleZ + _deltaAngleZ * t);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

}  // namespace engine
