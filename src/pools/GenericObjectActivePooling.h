#pragma once
// The active-flag pool: copies of one template, kept as children of the pool's own object. A copy
// whose object is inactive is free, an active one is in use; there is no other bookkeeping, so
// whoever switches an object off has given it back. Taking hands out the lowest free copy
// (switched on) or a fresh copy; nothing is ever trimmed or destroyed. Concrete pools give the
// Show family its meaning: where a taken object goes and how it starts.
//
// Rotations are world Euler angles in degrees, the engine's rotation (the game turns around z).

#include "pools/ReservingPool.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace rg {

template <typename T>
class GenericObjectActivePooling : public ReservingPool {
    static_assert(std::is_base_of_v<platform::Component, T>, "pooled objects are components");

public:
    // Designer data, or set by the nested pool that made this one.
    platform::Prefab<T> templateObj;
    // Every object the pool owns, free or in use, in the order they were added; never shrinks.
    // A designer may pre-fill it with existing children.
    std::vector<platform::Ref<T>> pools;
    // When false, delayed returns leave their object in use.
    bool autoDeactive = true;
    // Seconds of game time before a delayed return without its own lifetime.
    float deactiveTime = 0;
    // Designer data: how many objects the list holds once the level has set up (ReserveAhead).
    int reserveCount = 0;

    // The first object of the list that is not active in the hierarchy, switched on; otherwise
    // a fresh copy of the template, appended. The object's enable logic has run when this
    // returns, before the caller places it. Null (with an error line) when a copy is needed and
    // there is no template.
    T* GetObjPossible() {
        return Take([](const platform::GameObject& go) { return !go.activeInHierarchy(); });
    }
    // The same, judging "free" by the object's own flag, for pools whose object may be hidden.
    T* GetObjPossibleLocal() {
        return Take([](const platform::GameObject& go) { return !go.activeSelf(); });
    }

    virtual void Show(platform::Vector3 /*pos*/) {}
    virtual T* ShowAndReturn(platform::Vector3 /*pos*/) { return nullptr; }
    virtual void Show(platform::Vector3 /*point*/, platform::Vector3 /*rot*/) {}
    virtual void ShowBullet(platform::Vector3 /*point*/, int /*damage*/) {}
    virtual void ShowBullet(platform::Vector3 /*point*/, platform::Vector3 /*rot*/, int /*damage*/) {}
    virtual void ReturnToPool(T& obj) { obj.gameObject().SetActive(false); }

    // Switches every object of the list off directly, in list order (ReturnToPool is not called).
    void ReturnAllToPool() {
        // By index: a disable step may take from this pool and grow the list.
        for (std::size_t i = 0; i < pools.size(); ++i) {
            if (T* obj = pools[i].Get()) obj->gameObject().SetActive(false);
        }
    }

    void ReserveAhead() override { Reserve(reserveCount); }

    // Grows the list to `count` objects with copies that are switched off, so they are free and
    // come after the objects already there. A copy wakes (Awake, OnEnable) at its first take, as
    // a copy made at that moment would; only its build runs now.
    void Reserve(int count) {
        if (!templateObj || count <= 0) return;
        pools.reserve(static_cast<std::size_t>(count));
        while (pools.size() < static_cast<std::size_t>(count)) {
            pools.emplace_back(templateObj.InstantiateInactive(scene(), &transform()));
        }
    }

    // Starts, owned by this pool, the delayed return of `obj` after `deactiveTime`.
    void DelayToDeactiveObj(T& obj) { StartRoutine(DelayDeactive(obj)); }

    // The delayed return for the pool to start: nothing when `autoDeactive` is off (tested when
    // it starts); otherwise a wait of game time, then ReturnToPool. It is never cancelled, so an
    // object handed out again meanwhile is switched off in its new use; it stops when the pool's
    // object is disabled.
    platform::Routine DelayDeactive(T& obj) { return DelayedReturn(platform::Ref<T>(obj), std::nullopt); }
    platform::Routine DelayDeactive(T& obj, float lifeTime) {
        return DelayedReturn(platform::Ref<T>(obj), lifeTime);
    }

private:
    template <typename IsFree>
    T* Take(IsFree isFree) {
        for (std::size_t i = 0; i < pools.size(); ++i) {
            T* obj = pools[i].Get();
            if (!obj || !isFree(obj->gameObject())) continue;
            obj->gameObject().SetActive(true);
            return obj;
        }
        if (!templateObj) {
            // An inner pool's own name says little ("_Pooling" for an empty slot): name its holder too.
            const platform::Transform* holder = transform().Parent();
            platform::Log::Errorf("{}{}: every object is in use and there is no template to copy; nothing taken",
                                  holder ? holder->gameObject().Name() + "/" : std::string(), gameObject().Name());
            return nullptr;
        }
        T& copy = templateObj.Instantiate(scene(), &transform());
        pools.emplace_back(copy);
        return &copy;
    }

    platform::Routine DelayedReturn(platform::Ref<T> obj, std::optional<float> lifeTime) {
        if (!autoDeactive) co_return;
        co_await platform::Wait(lifeTime ? *lifeTime : deactiveTime);
        if (T* alive = obj.Get()) ReturnToPool(*alive);
    }
};

}  // namespace rg
