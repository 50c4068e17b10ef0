/*
 * Keeps the object tree and the component lists that go with it, turns state changes into
 * lifecycle callbacks, and runs the frame. Registration gives each component a rising sequence
 * number, and activation or enabling then leads to Sync, which compares the wanted state with the
 * recorded one and calls only what differs. Start and destruction are queued: Frame drains the
 * starts before the behaviours are walked and flushes the destroys after LateUpdate. The lists
 * hold raw pointers while objects_ and each object's components_ own the memory, so a pointer must
 * leave the lists before its owner is erased.
 */
#include "platform/Scene.h"

#include "platform/Log.h"
#include "platform/Room.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace rg::platform {
namespace {

// Top of a chain linked through previousLoaded_: a new scene puts itself here and hands the place
// back when it is destroyed.
Scene* gLoadedScene = nullptr;

// Appends in depth-first order, a parent before its children. It neither clears `out` nor skips
// destroyed or inactive objects, so callers filter for themselves.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().Children()) CollectTree(child->gameObject(), out);
}

}  // namespace

Scene::Scene() : routines_(time_), tweens_(std::make_unique<TweenManager>()) {
    // The deferred destroys' buffers, sized for a boss's tree.
    constexpr std::size_t kDestroyRoom = 256;
    destroyTree_.reserve(kDestroyRoom);
    // Holds components as well as objects, hence four times the room: 1024 entries, enough for 256
    // objects with three components each.
    destroyDoomed_.reserve(kDestroyRoom * 4);
    previousLoaded_ = gLoadedScene;
    gLoadedScene = this;
}

Scene::~Scene() {
    // From here on Sync returns at once, so nothing a callback activates or creates gets Awake or
    // OnEnable during the teardown.
    tearingDown_ = true;
    routines_.StopEverything();
    // Unloading disables and destroys every component, in hierarchy order.
    std::vector<GameObject*> all;
    for (Transform* root : std::vector<Transform*>(roots_)) CollectTree(root->gameObject(), all);
    for (GameObject* go : all) {
        for (auto& c : go->components_) {
            if (c->enabledState_) {
                // Set directly, without SetEnabledState: enabled_ is cleared as a whole further
                // down. The flag changes before the callback, so the component already counts as
                // disabled inside its own OnDisable.
                c->enabledState_ = false;
                c->OnDisable();
            }
        }
    }
    // A second pass, so every OnDisable has run before the first OnDestroy and no object has been
    // freed yet.
    for (GameObject* go : all) {
        for (auto& c : go->components_) {
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Called again for routines that the callbacks above may have started.
    routines_.StopEverything();
    tweens_->KillAll();
    // The raw-pointer lists are emptied before objects_ frees what they point to. The tween
    // manager goes last, so it still exists while the objects are being destructed.
    behaviours_.clear();
    enabled_.clear();
    pendingStarts_.clear();
    listed_.clear();
    roots_.clear();
    objects_.clear();
    tweens_.reset();
    if (gLoadedScene == this) gLoadedScene = previousLoaded_;
}

Scene* Scene::Loaded() { return gLoadedScene; }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    if (parent && parent->gameObject().IsDestroyed()) {
        Log::Warningf("'{}' was created under the destroyed object '{}'; it is made a root instead",
                      name, parent->gameObject().Name());
        parent = nullptr;
    }
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    objects_.push_back(std::move(owned));
    object.transform_->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(object.transform_);
    // Takes the parent's cached flag, so an object made under an inactive parent starts inactive
    // and its components get no Awake until Propagate turns the branch on.
    object.activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy_ : true;
    return object;
}

// Returns the first match in depth-first order, or null. It builds a list of the whole tree on
// every call, so it costs a full walk even when the match is the first root.
GameObject* Scene::Find(const std::string& name) const {
    std::vector<GameObject*> all;
    for (Transform* root : roots_) CollectTree(root->gameObject(), all);
    for (GameObject* go : all) {
        if (go->Name() == name && go->activeInHierarchy_ && !go->IsDestroyed()) return go;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* root : roots_) {
        // A destroyed root stays in roots_ until the flush at the end of the frame, so it has to
        // be filtered out here.
        if (!root->gameObject().IsDestroyed()) out.push_back(&root->gameObject());
    }
    return out;
}

void Scene::Register(Component& component) {
    if (component.isTransform_) return;
    for (const int id : component.lists_) {
        if (id < 0) continue;
        if (listed_.size() <= static_cast<std::size_t>(id)) listed_.resize(static_cast<std::size_t>(id) + 1);
        listed_[static_cast<std::size_t>(id)].push_back(&component);
    }
    // Numbers only rise, so behaviours_ is in sequence order by itself. enabled_ is sorted by this
    // number, and ForEachBehaviour uses the next free one as the end of its walk.
    component.sequence_ = nextSequence_++;
    behaviours_.push_back(&component);
    // Any component may be enabled or wait for its Start at the same time as all the others:
    // room for that now, so copies made ahead wake in play without growing these lists.
    KeepRoom(enabled_, behaviours_.size());
    KeepRoom(pendingStarts_, behaviours_.size());
    if (Assembling()) {
        assembled_.push_back(&component);
    } else {
        Sync(component);
    }
}

void Scene::EndAssembly() {
    if (--assemblyDepth_ > 0) return;
    // Moved out first, because a callback may open and close an assembly of its own, which then
    // fills and drains a fresh list. A component can be listed twice, by Register and by
    // Propagate; its second Sync finds nothing left to change.
    auto list = std::move(assembled_);
    assembled_.clear();
    for (Component* c : list) Sync(*c);
}

// Can be called at any time and repeatedly: it acts only on a difference between wanted and
// recorded state. Awake needs just an active object, so a component with enabled_ off still gets
// it, once, while OnEnable waits.
void Scene::Sync(Component& c) {
    if (tearingDown_ || c.isTransform_ || c.IsDestroyed()) return;
    GameObject& go = *c.gameObject_;
    if (go.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.IsDestroyed()) return;
    }
    // Worked out after Awake, which may have switched the component or its object off.
    const bool want = go.activeInHierarchy_ && c.enabled_;
    if (want && !c.enabledState_) {
        // Recorded before the callback, so a nested Sync from inside OnEnable sees the work as
        // done and does not call it twice.
        SetEnabledState(c, true);
        c.OnEnable();
        if (!c.started_) QueueStart(c);
    } else if (!want && c.enabledState_) {
        SetEnabledState(c, false);
        c.OnDisable();
    }
}

void Scene::SetEnabledState(Component& c, bool on) {
    if (c.enabledState_ == on) return;
    c.enabledState_ = on;
    ++enabledChanges_;
    // Binary search by sequence number keeps the list sorted. With 3, 5, 9 enabled, switching on 7
    // finds the place of 9 and inserts before it; switching off 5 finds 5 itself.
    const auto at = std::lower_bound(enabled_.begin(), enabled_.end(), c.sequence_,
                                     [](const Component* e, std::uint64_t seq) { return e->sequence_ < seq; });
    if (on) {
        enabled_.insert(at, &c);
    } else if (at != enabled_.end() && *at == &c) {
        enabled_.erase(at);
    }
}

// Lets ForEachBehaviour find its place again after a callback changed the list. If 5 is running in
// 3, 5, 9 and disables 3, the list becomes 5, 9 and this returns index 1, which is 9; simply
// stepping on to index 2 would have skipped it.
std::size_t Scene::EnabledAfter(std::uint64_t at) const {
    const auto it = std::upper_bound(enabled_.begin(), enabled_.end(), at,
                                     [](std::uint64_t seq, const Component* e) { return seq < e->sequence_; });
    return static_cast<std::size_t>(it - enabled_.begin());
}

void Scene::SyncObject(GameObject& object) {
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) Sync(*object.components_[i]);
}

void Scene::Propagate(GameObject& root) {
    Transform* parent = root.transform_->parent_;
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    const bool state = parentActive && root.activeSelf_;
    // Switching an object on under an inactive parent ends here: its own flag changed, but its
    // state in the hierarchy did not.
    if (state == root.activeInHierarchy_) return;

    // Callbacks below may activate other objects: each nesting level has its own scratch list,
    // kept between calls so activation does not allocate once warmed up.
    if (propagateScratch_.size() <= static_cast<std::size_t>(propagateDepth_)) propagateScratch_.emplace_back();
    std::vector<GameObject*>& changed = propagateScratch_[static_cast<std::size_t>(propagateDepth_)];
    changed.clear();
    // Lowers the depth on every way out, including the early return while assembling. The list was
    // picked before the depth is raised, so the outermost call uses list 0 and one nested in a
    // callback uses list 1.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{++propagateDepth_};
    auto collect = [&](auto& self, GameObject& node) -> void {
        node.activeInHierarchy_ = state;
        changed.push_back(&node);
        for (Transform* child : node.transform_->children_) {
            // A child switched off by itself is inactive whatever happens above it, so its whole
            // branch is left alone.
            if (child->gameObject().activeSelf_) self(self, child->gameObject());
        }
    };
    // All flags of the branch are updated before any callback runs, so a callback never sees it
    // half switched.
    collect(collect, root);

    if (!state) {
        // Deactivation stops the routines of everything that went inactive.
        for (GameObject* node : changed) {
            for (auto& c : node->components_) routines_.StopAll(*c);
        }
    }
    // Only the flags change now; Sync compares them when the assembly closes. An object switched
    // on and off again within one assembly therefore gets no callbacks.
    if (Assembling()) {
        for (GameObject* node : changed) {
            for (auto& c : node->components_) assembled_.push_back(c.get());
        }
        return;
    }
    for (GameObject* node : changed) SyncObject(*node);
}

void Scene::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Scene::RunPendingStarts() {
    // Starts queued by a Start run in the same pass, before any of them updates.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        c->startQueued_ = false;
        // A component disabled before its Start is dropped here, not lost: started_ is still
        // false, so the next OnEnable queues it again.
        if (c->IsDestroyed() || c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

// A repeated request stops at the mark. A child destroyed before its parent is queued as well as
// the parent, and FlushDestroys sorts that out.
void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    object.MarkDestroyedTree();
    pendingDestroyObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.isTransform_) {
        Log::Errorf("The Transform of '{}' cannot be destroyed on its own; destroy the object",
                    component.gameObject().Name());
        return;
    }
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    // Routines stop at once, while OnDisable and OnDestroy wait for the flush.
    routines_.StopAll(component);
    pendingDestroyComponents_.push_back(&component);
}

void Scene::KeepRoomToDestroy(GameObject& root) {
    // Its own list: this may run from a callback while a destroy walks the kept one.
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Counts objects and components together: three objects with two components each need 3 + 6 =
    // 9 entries in destroyDoomed_, but only 3 in destroyTree_.
    std::size_t parts = tree.size();
    for (const GameObject* go : tree) parts += go->components_.size();
    const std::size_t trees = pendingDestroyObjects_.size() + 1;
    // The queue and its flush buffer trade places at every flush: both get the room.
    KeepRoom(pendingDestroyObjects_, trees);
    KeepRoom(flushObjects_, trees);
    KeepRoom(flushQueued_, trees);
    KeepRoom(flushTops_, trees);
    KeepRoom(destroyTree_, tree.size());
    KeepRoom(destroyDoomed_, parts);
}

void Scene::FlushDestroys() {
    // A callback run while destroying may destroy more; keep going until nothing is queued.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Swapped with kept buffers, so a steady game's destroys allocate nothing.
        std::vector<Component*>& components = flushComponents_;
        components.clear();
        components.swap(pendingDestroyComponents_);
        for (Component* c : components) {
            if (c->gameObject().IsDestroyed()) continue;  // goes with its object below
            if (c->enabledState_) {
                SetEnabledState(*c, false);
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            // Deletes the component, so `c` must not be used after this.
            FreeComponent(*c);
        }

        // Keep only the topmost of nested requests: a parent frees its children.
        std::vector<GameObject*>& objects = flushObjects_;
        objects.clear();
        objects.swap(pendingDestroyObjects_);
        std::vector<const void*>& queued = flushQueued_;
        queued.assign(objects.begin(), objects.end());
        std::sort(queued.begin(), queued.end());
        auto& tops = flushTops_;
        tops.clear();
        for (GameObject* go : objects) {
            bool nested = false;
            // Checks every ancestor, not just the direct parent. If a boss and a hand two levels
            // below it are both queued, the hand finds the boss and only the boss is kept.
            for (Transform* p = go->transform_->parent_; p; p = p->parent_) {
                if (std::binary_search(queued.begin(), queued.end(), static_cast<const void*>(&p->gameObject()))) nested = true;
            }
            if (!nested) tops.emplace_back(go, go->Life());
        }
        for (std::size_t i = 0; i < tops.size(); ++i) {
            // The life token was taken while the object was alive. A callback may have moved a
            // later entry under a tree destroyed earlier in this loop; it was freed with that
            // tree, and its pointer must not be followed.
            if (!tops[i].second.expired()) DestroyNow(*tops[i].first);
        }
    }
}

// Works in stages: OnDisable for the whole tree, then OnDestroy, then removal from the lists, and
// only then the freeing. Callbacks can thus still reach the other objects of the tree.
void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*>& tree = destroyTree_;
    tree.clear();
    CollectTree(root, tree);
    for (GameObject* go : tree) {
        go->MarkDestroyed();
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            c.MarkDestroyed();
            if (c.enabledState_) {
                SetEnabledState(c, false);
                c.OnDisable();
            }
        }
    }
    for (GameObject* go : tree) {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            if (c.awoken_) c.OnDestroy();
            // After OnDestroy, so a routine started by one of this component's last callbacks is
            // stopped too.
            routines_.StopAll(c);
        }
    }
    // Callbacks may have parented new objects under the tree; they go with it.
    tree.clear();
    CollectTree(root, tree);
    std::erase(root.transform_->Siblings(), root.transform_);
    std::vector<const void*>& doomed = destroyDoomed_;
    doomed.clear();
    for (GameObject* go : tree) {
        doomed.push_back(go);
        for (auto& c : go->components_) doomed.push_back(c.get());
    }
    // Sorted by address so each lookup is a binary search, which lets one pass per list remove the
    // whole tree.
    std::sort(doomed.begin(), doomed.end());
    auto isDoomed = [&](const void* p) { return std::binary_search(doomed.begin(), doomed.end(), p); };
    std::erase_if(behaviours_, isDoomed);
    // A component enabled again by a callback while its tree was dying leaves with it.
    std::erase_if(enabled_, isDoomed);
    std::erase_if(pendingStarts_, isDoomed);
    for (auto& list : listed_) std::erase_if(list, isDoomed);
    // Must come last: erasing the owning pointers frees the objects, and by now no list above
    // still points at them.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& go) { return isDoomed(go.get()); });
}

void Scene::PrepareAllAhead() {
    // By index: nothing here should create objects, but stay safe if an override does.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (go.IsDestroyed()) continue;
        for (std::size_t k = 0; k < go.components_.size(); ++k) go.components_[k]->PrepareAhead();
    }
}

void Scene::Unlist(Component& c) {
    for (const int id : c.lists_) {
        if (id >= 0 && static_cast<std::size_t>(id) < listed_.size()) std::erase(listed_[static_cast<std::size_t>(id)], &c);
    }
}

void Scene::FreeComponent(Component& c) {
    Unlist(c);
    std::erase(behaviours_, &c);
    std::erase(enabled_, &c);
    std::erase(pendingStarts_, &c);
    auto& list = c.gameObject().components_;
    // This erase destroys the component, so it follows the removals that still need its address
    // and its lists_.
    std::erase_if(list, [&](const std::unique_ptr<Component>& owned) { return owned.get() == &c; });
}

// The scene does not own systems. They are called in the order they were added.
void Scene::AddSystem(SceneSystem& system) { systems_.push_back(&system); }

void Scene::RemoveSystem(SceneSystem& system) { std::erase(systems_, &system); }

void Scene::Frame(double realDeltaTime) {
    const int steps = time_.BeginFrame(realDeltaTime);
    // A system may add or remove systems while it runs; the frame walks the list it began with.
    systemsThisFrame_.assign(systems_.begin(), systems_.end());
    const auto& systems = systemsThisFrame_;
    for (SceneSystem* s : systems) s->BeginFrame();
    // Runs even when the frame has no fixed step, so components enabled since the last pass are
    // started before Update.
    RunPendingStarts();
    for (int i = 0; i < steps; ++i) {
        time_.CountFixedStep();
        ForEachBehaviour([](Component& c) { c.FixedUpdate(); });
        for (SceneSystem* s : systems) s->FixedStep();
        routines_.ResumeFixedStep();
        // Components enabled during this step get their Start before the next step or Update. One
        // enabled later, in Update, is skipped by the walks until the next frame has started it.
        RunPendingStarts();
    }
    ForEachBehaviour([](Component& c) { c.Update(); });
    routines_.ResumeFrame();
    tweens_->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
    ForEachBehaviour([](Component& c) { c.LateUpdate(); });
    // Before EndFrame, so destroyed objects are already gone when the systems finish the frame.
    FlushDestroys();
    for (SceneSystem* s : systems) s->EndFrame();
}

void Scene::SendApplicationPause(bool paused) {
    // The count is fixed up front, so components registered by a callback are not called. Unlike
    // the frame's walks, this one also reaches enabled components whose Start has not run yet.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c && c->enabledState_ && !c->IsDestroyed()) c->OnApplicationPause(paused);
    }
}

void Scene::SendApplicationQuit() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c && c->enabledState_ && !c->IsDestroyed()) c->OnApplicationQuit();
    }
}

}  // namespace rg::platform
