/*
 * Ties a reference count to C++ scope: copying retains, moving passes the reference on, and
 * destruction or reset() releases.
 */
#pragma once

#include <utility>

namespace engine {

// Holds one reference to a Ref-derived object for as long as it lives.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds its own reference, so a freshly created object stands at 2 until its creator gives the
    // first one up.
    RefPtr(T* object) : _object(object) { if (_object) _object->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._object) {}
    RefPtr(RefPtr&& o) noexcept : _object(std::exchange(o._object, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) { return *this = o._object; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) { reset(); _object = std::exchange(o._object, nullptr); }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Retaining first keeps the object alive when it is assigned to the pointer that already
        // holds its last reference.
        if (object) object->retain();
        reset();
        _object = object;
        return *this;
    }

    // Cleared before the release, so a destructor that reaches back here finds it empty.
    void reset() { if (T* old = std::exchange(_object, nullptr)) old->release(); }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const T* o) const { return _object == o; }

private:
    T* _object = nullptr;
};

}  // namespace engine
