// A function to call later that knows its owner, and does not run once the owner is gone.
//
//     Callback<> done{this, &TitleScreen::finishBuilding};
//     Callback<> third{this, &Board::reveal, 3};           // with arguments bound
//     Callback<int> chosen{this, &Menu::onChosen};         // the method may leave the arguments out
#pragma once

#include "runtime/object.hpp"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

namespace zorvane {

template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Owner, class Method, class... Bound>
    requires std::is_member_function_pointer_v<Method> Callback(Owner* owner, Method method, Bound... bound)
        : owner(owner), hasOwner(true), function([=]([[maybe_unused]] Args... args) {
              if constexpr (std::is_invocable_v<Method, Owner*, const Bound&..., Args...>) {
                  std::invoke(method, owner, bound..., args...);
              } else {
                  std::invoke(method, owner, bound...);
              }
          }) {
        if constexpr (sizeof...(Bound) == 0) {
            identifyBy(method);
        }
    }

    // A function without an owner, which must hold whatever it needs by value, `Ref` or `WeakRef`.
    template <class Function>
    requires(!std::same_as<Function, Callback> && (std::is_invocable_v<Function, Args...> ||
                                                   std::is_invocable_v<Function>)) Callback(Function plain)
        : function([plain]([[maybe_unused]] Args... args) {
              if constexpr (std::is_invocable_v<Function, Args...>) {
                  plain(args...);
              } else {
                  plain();
              }
          }) {
        if constexpr (std::is_pointer_v<Function>) {
            identifyBy(plain);
        }
    }

    // The same call, but holding its owner alive: for waits and sequences that nobody else keeps.
    Callback keepingOwner() const {
        Callback copy = *this;
        copy.keptOwner = owner.get();
        return copy;
    }

    // Does nothing when empty or when the owner is gone.
    void operator()(Args... args) const {
        if (*this) {
            const Object::Reprieve untilReturned;
            const auto running = function; // the call may replace this callback
            running(args...);
        }
    }

    explicit operator bool() const { return function && (!hasOwner || owner); }

    // The same method of the same owner, or the same plain function. Lambdas and calls with bound arguments
    // equal only their own copies.
    bool operator==(const Callback& other) const {
        return owner == other.owner && operation == other.operation;
    }

private:
    using Identity = std::array<std::size_t, 3>;

    static Identity uniqueIdentity() {
        static std::size_t count = 0;
        return {0, 0, ++count};
    }

    template <class Pointer>
    void identifyBy(Pointer pointer) {
        static_assert(sizeof pointer < sizeof operation);
        operation = {};
        std::memcpy(operation.data(), &pointer, sizeof pointer);
    }

    WeakRef<Object> owner;
    Ref<Object> keptOwner;
    bool hasOwner = false;
    Identity operation = uniqueIdentity();
    std::function<void(Args...)> function;
};

} // namespace zorvane
