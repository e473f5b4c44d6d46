#pragma once

namespace engine {

// A reference-counted object. It starts with one reference, owned by whoever
// created it; autorelease() hands that reference to the pool, which gives it
// up when it drains at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Takes one more reference.
    void retain();
    // Gives one reference up; the last one deletes the object.
    void release();
    // Gives the creator's reference to the autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

// Allocates T, runs its init(args...) and hands it to the pool; nullptr when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
