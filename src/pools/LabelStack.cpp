#include "pools/LabelStack.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace rg {

using platform::Vector2;

LabelStack::Placement LabelStack::Place(WorldText& label, Vector2 anchor, double now, double until) {
    // A label that ended, or is being shown anew, holds no slot any more.
    std::erase_if(entries_, [&](const Entry& e) {
        const WorldText* shown = e.label.Get();
        return !shown || shown == &label || !shown->gameObject().activeInHierarchy() || e.until <= now;
    });
    const int slots = std::max(1, maxSlots);
    std::vector<bool>& taken = taken_;
    taken.assign(static_cast<std::size_t>(slots), false);
    Entry* oldest = nullptr;
    for (Entry& e : entries_) {
        if (std::abs(e.anchor.x - anchor.x) > sameTargetDistance || std::abs(e.anchor.y - anchor.y) > sameTargetDistance) {
            continue;
        }
        if (e.slot < slots) taken[static_cast<std::size_t>(e.slot)] = true;
        if (!oldest || e.shownAt < oldest->shownAt) oldest = &e;
    }
    Placement placed;
    int slot = static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    if (slot == slots) {
        slot = oldest->slot;
        placed.replaced = oldest->label.Get();
        std::erase_if(entries_, [&](const Entry& e) { return e.label.Get() == placed.replaced; });
    }
    // Slot 0 on the anchor, then up a step at a time, alternating right and left.
    const float side = slot == 0 ? 0.0f : (slot % 2 == 1 ? 1.0f : -1.0f);
    placed.offset = {side * slotStep.x, static_cast<float>(slot) * slotStep.y};
    entries_.push_back(Entry{platform::Ref<WorldText>(label), anchor, slot, now, until});
    return placed;
}

}  // namespace rg
