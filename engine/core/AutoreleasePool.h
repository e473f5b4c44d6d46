#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds references given up with autorelease() until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every held reference; objects released during the drain go to the next one.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
