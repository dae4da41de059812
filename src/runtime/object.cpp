#include "runtime/object.hpp"

#include <vector>

namespace zorvane {

namespace {
int reprieves = 0;

// Never destroyed: static references let go of their objects while the program ends.
std::vector<Object*>& condemned() {
    static auto* objects = new std::vector<Object*>;
    return *objects;
}
} // namespace

Object::Object() : identity(std::make_shared<Object*>(this)) {}

Object::~Object() {
    *identity = nullptr;
}

void Object::release() {
    if (--references > 0 || isCondemned) {
        return;
    }
    const Reprieve untilQueued;
    isCondemned = true;
    condemned().push_back(this);
}

Object::Reprieve::Reprieve() {
    ++reprieves;
}

Object::Reprieve::~Reprieve() {
    // Freeing one object releases others, which join the queue since this reprieve still counts.
    while (reprieves == 1 && !condemned().empty()) {
        Object* object = condemned().back();
        condemned().pop_back();
        if (object->references == 0) {
            delete object;
        } else {
            object->isCondemned = false;
        }
    }
    --reprieves;
}

} // namespace zorvane
