#pragma once
// The free-list pool: one template and a list that holds only the free copies, oldest return
// first. Taking removes the first one and switches it on, or makes a fresh copy (a child of the
// pool's object) that joins the list only when it is given back with ReturnToPool. Unlike the
// active-flag pool, switching an object off does not return it here.

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

namespace rg {

template <typename T>
class GenericObjectPooling : public platform::Component {
    static_assert(std::is_base_of_v<platform::Component, T>, "pooled objects are components");

public:
    // Designer data.
    platform::Prefab<T> templateObj;
    // Free objects only, oldest return first; a designer may pre-fill it.
    std::vector<platform::Ref<T>> pools;
    // Seconds of game time before a delayed return without its own lifetime.
    float deactiveTime = 0;

    // The first free object, taken off the list and switched on; otherwise a fresh copy, recorded
    // nowhere. Null (with an error line) when a copy is needed and there is no template.
    T* GetObjPossible() {
        while (!pools.empty()) {
            platform::Ref<T> first = pools.front();
            pools.erase(pools.begin());
            if (T* obj = first.Get()) {
                obj->gameObject().SetActive(true);
                return obj;
            }
        }
        if (!templateObj) {
            platform::Log::Errorf("{}: no free object and no template to copy; nothing taken",
                                  gameObject().Name());
            return nullptr;
        }
        return &templateObj.Instantiate(scene(), &transform());
    }

    // Switches `obj` off and appends it to the free list. A second return of an object already
    // listed only switches it off, so one object is never handed out twice.
    virtual void ReturnToPool(T& obj) {
        obj.gameObject().SetActive(false);
        const bool listed = std::any_of(pools.begin(), pools.end(),
                                        [&obj](const platform::Ref<T>& ref) { return ref.Get() == &obj; });
        if (!listed) pools.emplace_back(obj);
    }

    // A wait of `deactiveTime` (or `lifeTime`) seconds of game time, then ReturnToPool; for the
    // pool to start, so it stops when the pool's object is disabled.
    platform::Routine DelayDeactive(T& obj) { return DelayedReturn(platform::Ref<T>(obj), std::nullopt); }
    platform::Routine DelayDeactive(T& obj, float lifeTime) {
        return DelayedReturn(platform::Ref<T>(obj), lifeTime);
    }

private:
    platform::Routine DelayedReturn(platform::Ref<T> obj, std::optional<float> lifeTime) {
        co_await platform::Wait(lifeTime ? *lifeTime : deactiveTime);
        if (T* alive = obj.Get()) ReturnToPool(*alive);
    }
};

}  // namespace rg
