#pragma once
// A stable sort for the short lists sorted on every event or frame (receivers, canvases): an
// insertion sort in place, with no temporary buffer, which std::stable_sort takes.

#include <iterator>
#include <utility>

namespace rg::platform {

template <typename It, typename Less>
void SmallStableSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

}  // namespace rg::platform
