/*
 * Turns recorded contact events into enter and exit calls on components. Events wait in queue_
 * until Dispatch walks them in order; Deliver checks each against touching_, the sorted set of
 * pairs whose enter was accepted, and Send calls the handlers on each side. Colliders are looked
 * up by id at each event's turn, so what earlier handlers changed counts for later events.
 */
#include "platform/physics/TriggerDispatcher.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>

namespace rg::platform {
namespace {

bool TakesPart(const Collider2D& c) {
    return !c.IsDestroyed() && c.isActiveAndEnabled() && c.gameObject().activeInHierarchy() &&
           c.IsInWorld();
}

}  // namespace

// Every enabled component of `self`'s object hears about `other`. The list is copied first:
// a handler may add components, and none is freed before the frame ends. Deliveries never nest
// (see Dispatch), so one buffer serves them all.
void TriggerDispatcher::Send(Collider2D& self, Collider2D& other, bool enter) {
    GameObject& go = self.gameObject();
    if (go.IsDestroyed() || !go.activeInHierarchy()) return;
    std::vector<Component*>& receivers = receivers_;
    receivers.clear();
    for (const auto& c : go.Components()) receivers.push_back(c.get());
    for (Component* c : receivers) {
        // Checked again for each component, because the handler just run may have destroyed or
        // disabled the next one or deactivated the whole object.
        if (c->IsDestroyed() || !c->isActiveAndEnabled() || !go.activeInHierarchy()) continue;
        if (enter) {
            c->OnTriggerEnter2D(other);
        } else {
            c->OnTriggerExit2D(other);
        }
    }
}

// The smaller id goes in the upper half, so both orders give one key: (7, 3) and (3, 7) both
// become 3 * 2^32 + 7.
std::uint64_t TriggerDispatcher::PairKey(int a, int b) {
    auto lo = static_cast<std::uint32_t>(std::min(a, b));
    auto hi = static_cast<std::uint32_t>(std::max(a, b));
    return (std::uint64_t{lo} << 32) | hi;
}

Collider2D* TriggerDispatcher::Find(int id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

void TriggerDispatcher::Record(int colliderA, int colliderB, bool began) {
    queue_.push_back({colliderA, colliderB, began});
}

void TriggerDispatcher::Dispatch() {
    if (holds_ > 0 || delivering_) return;
    delivering_ = true;
    struct Done {
        TriggerDispatcher& d;
        ~Done() {
            // Runs on every way out of Dispatch, so an exception in a handler can't leave
            // delivering_ set and block later dispatches.
            d.queue_.clear();
            d.delivering_ = false;
        }
    } done{*this};
    // Index loop: handlers append the exits their changes cause, delivered after the rest.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied, since a handler that records an event can make queue_ reallocate under a
        // reference.
        const Event event = queue_[i];
        Deliver(event);
    }
}

void TriggerDispatcher::Deliver(const Event& event) {
    const std::uint64_t key = PairKey(event.a, event.b);
    Collider2D* a = Find(event.a);
    Collider2D* b = Find(event.b);
    if (event.began) {
        if (!a || !b || !TakesPart(*a) || !TakesPart(*b)) return;
        const auto at = std::lower_bound(touching_.begin(), touching_.end(), key);
        if (at != touching_.end() && *at == key) return;
        // Stored before the handlers run, so they already see the pair as touching; `at` must not
        // be used after Send, which may change touching_.
        touching_.insert(at, key);
        Send(*a, *b, true);
        Send(*b, *a, true);
    } else {
        const auto at = std::lower_bound(touching_.begin(), touching_.end(), key);
        if (at == touching_.end() || *at != key) return;
        // The pair is removed even when a collider can no longer be found; in that case neither
        // side hears the exit.
        touching_.erase(at);
        if (!a || !b) return;
        Send(*a, *b, false);
        Send(*b, *a, false);
    }
}

void TriggerDispatcher::Forget(int colliderId) {
    const auto id = static_cast<std::uint32_t>(colliderId);
    std::erase_if(touching_, [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id ||
               static_cast<std::uint32_t>(key & 0xFFFFFFFFu) == id;
    });
}

bool TriggerDispatcher::IsTouching(int colliderA, int colliderB) const {
    return std::binary_search(touching_.begin(), touching_.end(), PairKey(colliderA, colliderB));
}

}  // namespace rg::platform
