#pragma once
// Room kept ahead in a list, for code that must not allocate once the game is under way.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rg::platform {

// Room for at least `count` entries in `list`, growing by doubling as push_back would, so calls
// for counts that creep up one at a time stay cheap.
template <typename T>
void KeepRoom(std::vector<T>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
}

}  // namespace rg::platform
