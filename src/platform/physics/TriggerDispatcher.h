#pragma once
// Trigger enters and exits between colliders, queued by collider id while the physics world
// reports them and delivered later, at a safe point, to the enabled components of both
// colliders' objects (first A's with B as the other, then B's with A).
//
// An enter is dropped when, at its turn, either collider is disabled, inactive, destroyed or
// out of the world, so a bullet whose first hit put it away never hits a second target in the
// same step. An exit goes out only for a pair whose enter went out, once.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rg::platform {

class Collider2D;
class Component;

class TriggerDispatcher {
public:
    // `colliders` maps instance ids to the live colliders the world knows; it is read at
    // delivery time, so a collider freed meanwhile is simply not found.
    explicit TriggerDispatcher(const std::unordered_map<int, Collider2D*>& colliders)
        : colliders_(colliders) {
        // A crowded fight's touches, made room for up front rather than in its frames.
        queue_.reserve(kRoom);
        touching_.reserve(kRoom);
    }

    void Record(int colliderA, int colliderB, bool began);

    // Delivers everything queued, including what the handlers it runs add. Does nothing while
    // held or while a delivery is already running (that one picks the new events up).
    void Dispatch();

    // Dispatch waits while a Hold lives (the physics step holds it until its own dispatch).
    class Hold {
    public:
        explicit Hold(TriggerDispatcher& d) : d_(d) { ++d_.holds_; }
        ~Hold() { --d_.holds_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        TriggerDispatcher& d_;
    };

    // A collider is going away without its exits: forget its pairs.
    void Forget(int colliderId);

    bool IsTouching(int colliderA, int colliderB) const;
    std::size_t Queued() const { return queue_.size(); }

private:
    struct Event {
        int a;
        int b;
        bool began;
    };

    static std::uint64_t PairKey(int a, int b);
    Collider2D* Find(int id) const;
    void Deliver(const Event& event);
    void Send(Collider2D& self, Collider2D& other, bool enter);

    static constexpr std::size_t kRoom = 512;
    const std::unordered_map<int, Collider2D*>& colliders_;
    std::vector<Event> queue_;
    // Sorted pair keys: a flat set, so a contact's enter and exit allocate nothing once warm.
    std::vector<std::uint64_t> touching_;
    std::vector<Component*> receivers_;  // Send's copy of an object's components
    int holds_ = 0;
    bool delivering_ = false;
};

}  // namespace rg::platform
