#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger on the screen, in design coordinates (origin bottom-left, y up).
class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : _id(id), _location(location), _previous(location), _start(location) {}

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    void moveTo(Vec2 location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _location, _previous, _start;
};

}  // namespace engine
