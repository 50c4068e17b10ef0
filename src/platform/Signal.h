#pragma once
// A list of callbacks that all run, in the order they were added, when the signal is raised
// (animation events, completion handlers). A callback may add, remove or clear listeners while
// the signal is being raised: a listener added then first runs at the next raise, and a removed
// one does not run again, not even later in the same raise.
//
//   int id = entry.Complete += [](TrackEntry& e) { ... };
//   entry.Complete -= id;

#include "platform/InlineFunction.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace rg::platform {

template <typename... Args>
class Signal {
public:
    // Listeners keep a reference or two: inline, so adding one to a recycled entry costs no block.
    using Callback = InlineFunction<void(Args...)>;

    Signal() = default;
    // Copies would share nothing sensible with the original's callers; moving is enough.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Returns an id for Remove; an empty callback is not added and gets 0.
    int Add(Callback callback) {
        if (!callback) return 0;
        // The first listener lives inline, so a signal with one listener costs no block; it
        // runs first, so the slot is taken only while no later listener waits behind it.
        if (!first_.used && (!slots_ || slots_->empty())) {
            first_.slot = {nextId_, std::move(callback), true};
            first_.used = true;
            return nextId_++;
        }
        // A deque keeps the running callbacks in place while new ones are appended. Made on the
        // second listener: most signals never get one.
        if (!slots_) slots_ = std::make_unique<std::deque<Slot>>();
        slots_->push_back({nextId_, std::move(callback), true});
        return nextId_++;
    }
    int operator+=(Callback callback) { return Add(std::move(callback)); }

    void Remove(int id) {
        if (first_.used && first_.slot.id == id && first_.slot.alive) {
            first_.slot.alive = false;
            Compact();
            return;
        }
        if (!slots_) return;
        for (auto& slot : *slots_) {
            if (slot.id == id && slot.alive) {
                slot.alive = false;
                Compact();
                return;
            }
        }
    }
    void operator-=(int id) { Remove(id); }

    void Clear() {
        first_.slot.alive = false;
        if (!slots_) {
            Compact();
            return;
        }
        for (auto& slot : *slots_) slot.alive = false;
        Compact();
    }

    int Count() const {
        int n = first_.used && first_.slot.alive ? 1 : 0;
        if (!slots_) return n;
        for (const auto& slot : *slots_) n += slot.alive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        if (!first_.used && !slots_) return;
        ++raising_;
        // Counted before anything runs: listeners added meanwhile wait for the next raise (a
        // listener added to an emptied first slot during the raise goes behind, into the list).
        const std::size_t count = slots_ ? slots_->size() : 0;
        if (first_.used && first_.slot.alive) first_.slot.callback(args...);
        if (slots_) {
            std::deque<Slot>& slots = *slots_;
            for (std::size_t i = 0; i < count; ++i) {
                if (slots[i].alive) slots[i].callback(args...);
            }
        }
        --raising_;
        Compact();
    }

private:
    struct Slot {
        int id;
        Callback callback;
        bool alive;
    };

    // Dead slots are only dropped when no raise is running, so running callbacks never move.
    void Compact() {
        if (raising_ > 0) return;
        if (first_.used && !first_.slot.alive) {
            first_.slot.callback = nullptr;
            first_.used = false;
        }
        if (slots_) std::erase_if(*slots_, [](const Slot& s) { return !s.alive; });
    }

    struct First {
        Slot slot{0, nullptr, false};
        bool used = false;
    };
    First first_;
    std::unique_ptr<std::deque<Slot>> slots_;
    int nextId_ = 1;
    int raising_ = 0;
};

}  // namespace rg::platform
