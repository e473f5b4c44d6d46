#pragma once

#include "engine/core/Ref.h"

namespace engine {

// A plain value that travels as a Ref (notification objects, user objects).
template <typename T>
class Boxed : public Ref {
public:
    static Boxed* create(T value) {
        auto* box = new Boxed(value);
        box->autorelease();
        return box;
    }
    const T& value() const { return _value; }

private:
    explicit Boxed(T value) : _value(value) {}
    T _value;
};

}  // namespace engine
