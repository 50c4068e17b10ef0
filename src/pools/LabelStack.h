#pragma once
// Keeps the labels shown on one target from landing on each other: a label shown near the anchor
// of one still rising or waiting there takes the next free slot, a step higher and to one side.
// When every slot of that target is taken, the oldest label there gives its slot up (the caller
// switches it off), so each number reads.
//
//   const LabelStack::Placement placed = stack.Place(label, anchor, now, now + holdSeconds);
//   if (placed.replaced) ...switch placed.replaced off...;
//   label.transform().SetPosition(anchor + placed.offset);

#include "pools/WorldText.h"

#include "platform/Math.h"
#include "platform/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rg {

class LabelStack {
public:
    // Anchors this close (world units, each axis) are one target.
    float sameTargetDistance = 0.9f;
    platform::Vector2 slotStep{0.35f, 0.75f};
    int maxSlots = 3;

    struct Placement {
        platform::Vector2 offset;
        WorldText* replaced = nullptr;
    };

    // Records `label` at `anchor` until `until` (game seconds) and returns where it goes.
    Placement Place(WorldText& label, platform::Vector2 anchor, double now, double until);
    void Clear() { entries_.clear(); }
    // Room for `labels` at once, so placing them in a fight allocates nothing.
    void Reserve(std::size_t labels) {
        entries_.reserve(labels);
        taken_.reserve(static_cast<std::size_t>(std::max(1, maxSlots)));
    }

private:
    struct Entry {
        platform::Ref<WorldText> label;
        platform::Vector2 anchor;
        int slot = 0;
        double shownAt = 0, until = 0;
    };
    std::vector<Entry> entries_;
    std::vector<bool> taken_;  // slots in use at the anchor; kept between calls
};

}  // namespace rg
