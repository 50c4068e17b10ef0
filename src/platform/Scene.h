#pragma once
// Owns every game object of a running game and drives the frame: input, fixed steps, Update,
// routines, tweens, LateUpdate, deferred destroys, render. Iteration over objects and
// components survives callbacks that create, activate, deactivate or destroy.

#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneSystem.h"
#include "platform/Time.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace rg::platform {

class TweenManager;

// The components listed under T in a scene, as T*. Indexed, so a component created while the
// view is walked does not break the walk.
template <typename T> class ListedView {
public:
    explicit ListedView(const std::vector<Component*>& list) : list_(&list) {}
    struct Sentinel {};
    class Iterator {
    public:
        Iterator(const std::vector<Component*>* list, std::size_t index) : list_(list), index_(index) {}
        T* operator*() const { return static_cast<T*>((*list_)[index_]); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(Sentinel) const { return index_ >= list_->size(); }

    private:
        const std::vector<Component*>* list_;
        std::size_t index_;
    };
    Iterator begin() const { return {list_, 0}; }
    Sentinel end() const { return {}; }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }

private:
    const std::vector<Component*>* list_;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game runs in: the most recently made scene that is still alive.
    static Scene* Loaded();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Room to destroy `root`'s tree in a frame, kept ahead for an object made to be destroyed
    // in play (a boss after its appearance).
    void KeepRoomToDestroy(GameObject& root);
    // Marks the object (and its children) destroyed now; frees it at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Active components of type T in hierarchy order (roots in order, depth first).
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : RootObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        }
        return out;
    }
    // The same into a buffer the caller keeps (cleared first), for walks made often.
    template <typename T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Transform* root : roots_) {
            if (!root->gameObject().IsDestroyed()) root->gameObject().CollectInChildren(out, includeInactive);
        }
    }
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    GameObject* Find(const std::string& name) const;

    // Every component listed under T (Component::ListAs), active or not, in creation order: a
    // lookup instead of a walk of the scene.
    template <typename T> ListedView<T> Listed() const {
        static const std::vector<Component*> none;
        const auto id = static_cast<std::size_t>(Component::ListId<T>());
        return ListedView<T>(id < listed_.size() ? listed_[id] : none);
    }
    // What FindObjectsOfType counts: not destroyed, on an object active in the hierarchy.
    static bool Found(const Component& component) {
        return !component.IsDestroyed() && component.gameObject().activeInHierarchy();
    }

    // Lets every component claim ahead what its next wake would (Component::PrepareAhead):
    // objects switched off since the scene was built then wake in play without allocating.
    void PrepareAllAhead();

    template <typename T> T& Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
        return prefab.Instantiate(*this, parent);
    }

    // While an assembly is open, lifecycle calls wait; when the outermost one closes, every
    // changed component gets Awake then OnEnable, in creation order. Start comes later, before
    // the first Update, so every Awake runs before any Start.
    class Assembly {
    public:
        explicit Assembly(Scene& scene) : scene_(scene) { ++scene_.assemblyDepth_; }
        ~Assembly() { scene_.EndAssembly(); }
        Assembly(const Assembly&) = delete;
        Assembly& operator=(const Assembly&) = delete;

    private:
        Scene& scene_;
    };

    // One frame that took `realDeltaTime` seconds of real time (clamped to 0.1 s).
    void Frame(double realDeltaTime);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }

    void AddSystem(SceneSystem& system);
    void RemoveSystem(SceneSystem& system);
    // The first system of type T serving this scene, or null.
    template <typename T> T* GetSystem() const {
        for (SceneSystem* s : systems_) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    std::vector<GameObject*> RootObjects() const;
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void EndAssembly();
    bool Assembling() const { return assemblyDepth_ > 0; }
    void Register(Component& component);
    // Brings one component's Awake/OnEnable/OnDisable in line with its current state.
    void Sync(Component& component);
    void SyncObject(GameObject& object);
    // After an active-in-hierarchy change at `root`: updates the cached flags of the subtree
    // and runs the callbacks.
    void Propagate(GameObject& root);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void FreeComponent(Component& component);
    void Unlist(Component& component);

    // Every enabled, started component, in registration order; one registered during the walk
    // waits for the next. Walks the enabled list only, so switched-off pool objects cost nothing;
    // a callback that enables or disables others is followed as a walk of all would follow it.
    template <typename F> void ForEachBehaviour(F&& f) {
        const std::uint64_t end = nextSequence_;
        std::size_t i = 0;
        while (i < enabled_.size()) {
            Component* c = enabled_[i];
            const std::uint64_t at = c->sequence_;
            if (at >= end) break;
            const std::uint64_t changes = enabledChanges_;
            if (c->started_ && !c->IsDestroyed()) f(*c);
            i = changes == enabledChanges_ ? i + 1 : EnabledAfter(at);
        }
    }
    // The first position in `enabled_` after sequence number `at`.
    std::size_t EnabledAfter(std::uint64_t at) const;
    // Keeps `enabled_` in step with a component's enabled state.
    void SetEnabledState(Component& c, bool on);

    Scene* previousLoaded_ = nullptr;
    Time time_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> behaviours_;
    std::vector<Component*> enabled_;  // enabled components, by sequence number
    std::uint64_t nextSequence_ = 1;
    std::uint64_t enabledChanges_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<Component*> assembled_;
    std::vector<SceneSystem*> systems_;
    // By Component::ListId; a deque, so a kind listed for the first time leaves the lists a
    // ListedView walks where they are.
    std::deque<std::vector<Component*>> listed_;
    // Kept buffers of the deferred destroys.
    std::vector<Component*> flushComponents_;
    std::vector<GameObject*> flushObjects_;
    std::vector<const void*> flushQueued_;
    std::vector<std::pair<GameObject*, std::weak_ptr<const LifeToken>>> flushTops_;
    std::vector<GameObject*> destroyTree_;
    std::vector<const void*> destroyDoomed_;
    std::vector<SceneSystem*> systemsThisFrame_;
    std::deque<std::vector<GameObject*>> propagateScratch_;  // a deque: nested levels keep their references
    int propagateDepth_ = 0;
    int assemblyDepth_ = 0;
    bool tearingDown_ = false;
};

template <typename T>
T& Prefab<T>::Instantiate(Scene& scene, Transform* parent) const {
    T* root = nullptr;
    {
        Scene::Assembly assembly(scene);
        root = &build_(scene, parent);
    }
    return *root;
}

template <typename T>
T& Prefab<T>::InstantiateInactive(Scene& scene, Transform* parent) const {
    T* root = nullptr;
    {
        Scene::Assembly assembly(scene);
        root = &build_(scene, parent);
        // Switched off before the assembly closes: no component has woken up yet.
        root->gameObject().SetActive(false);
    }
    for (Component* c : root->gameObject().template GetComponentsInChildren<Component>(true)) c->PrepareAhead();
    return *root;
}

}  // namespace rg::platform
