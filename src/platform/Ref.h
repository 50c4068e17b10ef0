#pragma once
// A reference that knows when its object is gone: it reads null from the moment the object is
// marked destroyed. Use it wherever a reference can outlive its object (across waits, in tweens,
// in callbacks). The raw pointer is only dereferenced after the life token says it is alive.

#include "platform/Object.h"

#include <memory>
#include <type_traits>

namespace rg::platform {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = static_cast<const Object*>(object)->Life();
    }
    Ref(T& object) : Ref(&object) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return IsAlive(life_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Compares identity even when the object is gone (a compare-only use of the pointer).
    bool Is(const T* other) const { return ptr_ == other; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const LifeToken> life_;
};

}  // namespace rg::platform
