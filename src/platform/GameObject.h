/*
 * Holds a scene object's components and finds them again by type, on the object itself, down
 * through its children or up through its parents. AddComponent builds a component and hands its
 * ownership to Attach; the lookups walk components_ in order and pass over those marked destroyed.
 * Types that satisfy ListedKind are matched by an integer id, the others by dynamic_cast.
 * Hierarchy searches follow Transform links and reuse the same per-object lookups. Lookups give
 * plain pointers, good only while the component lives.
 */
#pragma once
// A node of the scene: a name, a tag, an active flag, a Transform and the components it owns.

#include "platform/Component.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace rg::platform {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return scene_; }
    Transform& transform() const { return *transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable of the affected components before it returns.
    void SetActive(bool active);

    // Survives scene resets; only a flag the game's singletons read.
    void SetDontDestroyOnLoad() { persistent_ = true; }
    bool IsDontDestroyOnLoad() const { return persistent_; }

    // The reference is taken before the move because `owned` is null afterwards; the component
    // itself stays at the same heap address.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Must happen for listed kinds: GetComponent finds them by ListedAs alone, so one that was
        // never listed would not be found.
        if constexpr (requires { typename T::ListedKind; }) owned->template ListAs<typename T::ListedKind>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <typename T> T* GetComponent() const {
        if constexpr (ListedKind<T>) {
            // Listed kinds are asked for many times a frame (layout, canvases): no cast.
            const int id = Component::ListId<T>();
            for (auto& c : components_) {
                if (!c->IsDestroyed() && c->ListedAs(id)) return static_cast<T*>(c.get());
            }
            return nullptr;
        }
        for (auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls `f(T&)` for each live component of type T, in order, with no list made.
    template <typename T, typename F> void ForEachComponent(F&& f) const {
        for (auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if constexpr (ListedKind<T>) {
                if (c->ListedAs(Component::ListId<T>())) f(*static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                f(*t);
            }
        }
    }
    // Depth first from this object, in sibling order.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object is skipped, but the search still goes on into its children, each
        // judged by its own flag.
        if (includeInactive || activeInHierarchy_) {
            if (auto* t = GetComponent<T>()) return t;
        }
        for (Transform* child : transform_->Children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into a buffer the caller keeps (cleared first), for lookups made every frame.
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // Clearing keeps the vector's capacity, so a reused buffer stops allocating once it is
        // large enough.
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    // Starts at this object, not at its parent, and ignores active flags on the way up.
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->Parent()) {
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    // Appends without clearing, so the recursion gathers into one list with a parent's components
    // ahead of its children's.
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_) ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        for (Transform* child : transform_->Children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    void MarkDestroyedTree();

    Scene& scene_;
    Transform* transform_ = nullptr;
    // Held by pointer so that a component's address survives growth of the vector; references from
    // AddComponent rely on this.
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyQueued_ = false;
};

// Defined here because the bodies need the complete GameObject. They dereference gameObject_
// unchecked, so the component must already belong to an object.
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace rg::platform
