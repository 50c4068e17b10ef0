#pragma once
// Base of every behaviour on a game object. The scene calls the lifecycle hooks: Awake once when
// the object is first active in the hierarchy; OnEnable whenever the component becomes active and
// enabled (inside SetActive(true) or the creating call, before the caller's next line); Start once
// before its first Update; OnDisable inside SetActive(false) and before destruction; OnDestroy.

#include "platform/Object.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace rg::platform {

class GameObject;
class Transform;
class Scene;
class Time;
class Collider2D;

// A kind of component that declares `using ListedKind = T;` (itself): its instances, its
// subclasses' too, are listed by the scene and found on their objects without a cast. A subclass
// never declares a ListedKind of its own, or lookups of the base would miss it.
template <typename T>
concept ListedKind = requires { typename T::ListedKind; } && std::is_same_v<typename T::ListedKind, T>;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Starts a routine owned by this component. Refused (with a warning) when the object is
    // inactive, as nothing would ever resume it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Stops the routines this component started.
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // On a copy built switched off, ahead of its use (Prefab::InstantiateInactive), and on every
    // component when a level sets up (Scene::PrepareAllAhead): claim now what a wake would, so
    // that waking in play costs no allocation. May be called more than once.
    virtual void PrepareAhead() {}

protected:
    Component() = default;
    // Lists this component under T in its scene (Scene::Listed<T>) from creation to destruction,
    // so finding the objects of a kind is a lookup. A class naming itself `using ListedKind = T;`
    // is listed by AddComponent, its subclasses with it.
    template <typename T> void ListAs() {
        for (int& slot : lists_) {
            if (slot < 0) {
                slot = ListId<T>();
                return;
            }
        }
    }

    // A small number per listed type.
    template <typename T> static int ListId() {
        static const int id = NextListId();
        return id;
    }

private:
    friend class GameObject;
    friend class Scene;

    static int NextListId();
    bool ListedAs(int id) const { return lists_[0] == id || lists_[1] == id; }

    int lists_[2] = {-1, -1};

    GameObject* gameObject_ = nullptr;
    std::uint64_t sequence_ = 0;  // registration order in the scene: the order of updates
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool isTransform_ = false;
};

}  // namespace rg::platform
