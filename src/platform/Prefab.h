#pragma once
// A template: a named factory that builds a fresh object tree and returns its root component.
// "A copy of the template" is a fresh build. The build runs as one assembly, so every component
// of the copy exists before any Awake, and Awake and OnEnable have run when Instantiate returns.

#include <functional>
#include <string>
#include <utility>

namespace rg::platform {

class Scene;
class Transform;

template <typename T>
class Prefab {
public:
    using Builder = std::function<T&(Scene&, Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& Name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    T& Instantiate(Scene& scene, Transform* parent = nullptr) const;
    // A copy whose root is switched off: its Awake and OnEnable wait until it is first switched
    // on, so making it ahead of time behaves as making it at that moment would (its build steps
    // apart).
    T& InstantiateInactive(Scene& scene, Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder build_;
};

}  // namespace rg::platform
