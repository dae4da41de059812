// Shared ownership for everything that takes part in events. An object lives while a `Ref` holds it, and
// is never freed in the middle of an event, so a handler may drop the last reference to its own object.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace zorvane {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // While one of these exists, objects that lose their last reference wait for it to end.
    class Reprieve {
    public:
        Reprieve();
        Reprieve(const Reprieve&) = delete;
        Reprieve& operator=(const Reprieve&) = delete;
        ~Reprieve();
    };

private:
    template <class>
    friend class Ref;
    template <class>
    friend class WeakRef;

    void retain() { ++references; }
    void release();

    // Starts at one, which `make` adopts. So a constructor may already hand out references to its object,
    // and one that is a member or a local variable is never deleted through them.
    int references = 1;
    bool isCondemned = false;
    std::shared_ptr<Object*> identity; // shared with the weak references; null once the object is freed
};

// A counted reference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : object(pointer), counted(pointer) { retain(); }
    Ref(const Ref& other) : object(other.object), counted(other.counted) { retain(); }
    Ref(Ref&& other) noexcept
        : object(std::exchange(other.object, nullptr)), counted(std::exchange(other.counted, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (counted) {
            counted->release();
        }
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object, other.object);
        std::swap(counted, other.counted);
        return *this;
    }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }
    friend bool operator==(const Ref& ref, const T* pointer) { return ref.object == pointer; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.object == b.object; }

    template <class... Args>
    static Ref create(Args&&... args) {
        Ref adopted;
        adopted.counted = adopted.object = new T(std::forward<Args>(args)...);
        return adopted;
    }

private:
    void retain() {
        if (counted) {
            counted->retain();
        }
    }

    T* object = nullptr;
    Object* counted = nullptr; // the same object, so that a header may hold a Ref to a declared-only class
};

template <std::derived_from<Object> T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::create(std::forward<Args>(args)...);
}

// Refers to an object without keeping it alive; reads as null once nothing else does.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* pointer) : object(pointer) {
        if (const Object* base = pointer) {
            identity = base->identity;
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(const Ref<U>& ref) : WeakRef(ref.get()) {}

    T* get() const { return identity && *identity && (*identity)->references > 0 ? object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Stays true to the object even after it is gone and another has taken its address.
    bool operator==(const WeakRef& other) const { return identity == other.identity; }

private:
    T* object = nullptr;
    std::shared_ptr<Object*> identity;
};

} // namespace zorvane
