/*
 * Keeps a list of callbacks per event id and calls them when that id is posted. Listeners enter
 * and leave through RegisterListener and RemoveListener, which set the entry's present flag;
 * posting and the queries treat an entry without that flag as absent. A post works on a copy of
 * the list taken at its nesting level, so the live list may change under it. Awake claims the one
 * registered slot that Instance reads, and OnDestroy releases it only for the bus that holds it.
 */
#include "core/EventDispatcher.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <algorithm>

namespace rg {
namespace {

// The slot is a function-local static, built on the first call, so it does not depend on the
// initialization order of other statics.
platform::Ref<EventDispatcher>& Registered() {
    static platform::Ref<EventDispatcher> registered;
    return registered;
}

}  // namespace

EventDispatcher* EventDispatcher::Instance() { return Registered().Get(); }

void EventDispatcher::Awake() {
    EventDispatcher* current = Instance();
    if (current && current != this) {
        platform::Log::Info("An instance of EventDispatcher already exist : " +
                            current->gameObject().Name() +
                            ", So destroy this instance : " + gameObject().Name());
        // The whole game object goes, not just this component. Returning before the slot is
        // written keeps the first bus registered.
        scene().Destroy(gameObject());
        return;
    }
    Registered() = this;
    // Room for a few nested posts to many listeners, so a fight's first deep post takes no block.
    while (_posting.size() < 4) _posting.emplace_back().reserve(32);
}

void EventDispatcher::OnDestroy() {
    // A duplicate that Awake turned away is destroyed too; without this test its end would
    // unregister the working bus.
    if (!Registered().Is(this)) return;
    platform::Log::Info("Clear all listenser");
    Registered().Reset();
    _listeners.clear();
}

void EventDispatcher::RegisterListener(EventID id, const EventCallback& callback) {
    Entry& entry = _listeners[id];
    entry.present = true;
    entry.list.push_back(callback);
}

void EventDispatcher::Reserve(std::size_t listeners) {
    // Indexing creates missing entries, but present stays false, so HasEntry still answers no
    // until something registers. An event id left out of this list gets no room in advance.
    for (EventID id : {EventID::StartShoot, EventID::StopShoot, EventID::EnemyDeath, EventID::TrainStopMove}) {
        _listeners[id].list.reserve(listeners);
    }
    constexpr std::size_t kLevels = 2;
    while (_posting.size() < kLevels) _posting.emplace_back();
    for (auto& level : _posting) level.reserve(listeners);
}

void EventDispatcher::PostEvent(EventID id) { PostEvent(id, std::any()); }

void EventDispatcher::PostEvent(EventID id, const std::any& param) {
    auto entry = _listeners.find(id);
    if (entry == _listeners.end() || !entry->second.present) return;
    if (entry->second.list.empty()) {
        entry->second.present = false;
        return;
    }
    // A copy: callbacks may register and remove while we call them. The copies live in kept
    // buffers, one per nesting level (a callback may post), so posting allocates nothing.
    if (_posting.size() <= _postDepth) _posting.emplace_back();
    std::vector<EventCallback>& callbacks = _posting[_postDepth];
    // Assigning reuses the buffer's capacity. Each copied callback shares ownership of its
    // function, so one removed during the post stays callable until the post ends.
    callbacks.assign(entry->second.list.begin(), entry->second.list.end());
    ++_postDepth;
    for (const EventCallback& callback : callbacks) callback(param);
    --_postDepth;
    // Drops the shared functions but keeps the capacity for the next post at this depth.
    callbacks.clear();
}

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
    auto entry = _listeners.find(id);
    if (entry == _listeners.end() || !entry->second.present) return;
    auto& list = entry->second.list;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    // The search runs backwards to find the latest registration, and next(last).base() turns the
    // reverse iterator into a forward one at the same element. With A, B, A, removing A erases
    // index 2 and leaves A, B.
    if (last != list.rend()) list.erase(std::next(last).base());
    if (list.empty()) entry->second.present = false;
}

bool EventDispatcher::HasEntry(EventID id) const {
    auto entry = _listeners.find(id);
    return entry != _listeners.end() && entry->second.present;
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

int EventDispatcher::ListenerCount(EventID id) const {
    auto entry = _listeners.find(id);
    return entry == _listeners.end() || !entry->second.present ? 0 : static_cast<int>(entry->second.list.size());
}

}  // namespace rg
