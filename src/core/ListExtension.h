#pragma once
// List helpers on one random generator shared by the whole process. The generator is seeded once,
// when first used, with the millisecond part (0 to 999) of the current UTC time, unless Seed was
// called first (the app's --seed, tests), so the same seed replays the same run.
//
// The helpers take any indexable list (std::vector, std::deque, ...); IsEmpty also takes queues
// and stacks. Asking an empty list for an element logs an error and returns a default value.

#include "platform/Log.h"

namespace rg::platform {
class AudioClip;
}

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

namespace rg {

class ListExtension {
public:
    using Generator = std::mt19937_64;

    // The shared generator, seeded on first use.
    static Generator& rng();
    static void Seed(std::uint64_t seed);

    // One element chosen uniformly.
    template <typename List>
    static auto GetRandom(const List& list) -> typename List::value_type {
        if (list.size() == 0) return Missing<List>("GetRandom");
        std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
        return list[pick(rng())];
    }

    // Shuffles in place from the back; a list of 0 or 1 items draws no number.
    template <typename List>
    static List& Shuffle(List& list) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(rng());
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
        return list;
    }

    template <typename List>
    static auto Front(const List& list) -> typename List::value_type {
        if (list.size() == 0) return Missing<List>("Front");
        return list[0];
    }
    template <typename List>
    static auto Back(const List& list) -> typename List::value_type {
        if (list.size() == 0) return Missing<List>("Back");
        return list[list.size() - 1];
    }
    template <typename List>
    static auto RemoveFront(List& list) -> typename List::value_type {
        if (list.size() == 0) return Missing<List>("RemoveFront");
        auto item = std::move(list[0]);
        list.erase(list.begin());
        return item;
    }
    template <typename List>
    static auto RemoveBack(List& list) -> typename List::value_type {
        if (list.size() == 0) return Missing<List>("RemoveBack");
        auto item = std::move(list[list.size() - 1]);
        list.pop_back();
        return item;
    }
    template <typename List, typename Item>
    static void AddFront(List& list, Item&& item) {
        list.insert(list.begin(), std::forward<Item>(item));
    }

    // Lists, queues and stacks.
    template <typename Container>
    static bool IsEmpty(const Container& container) {
        return container.size() == 0;
    }

    // An index outside the list logs an error and changes nothing.
    template <typename List>
    static void Swap(List& list, std::size_t index1, std::size_t index2) {
        if (index1 >= list.size() || index2 >= list.size()) {
            platform::Log::Errorf("ListExtension.Swap: index {} or {} is outside a list of {} items",
                                  index1, index2, list.size());
            return;
        }
        using std::swap;
        swap(list[index1], list[index2]);
    }

    // The clip's length in seconds; with no clip, logs and returns `defaultDuration`.
    static float GetDuration(const platform::AudioClip* clip, float defaultDuration);
    static float GetDuration(const std::shared_ptr<const platform::AudioClip>& clip,
                             float defaultDuration) {
        return GetDuration(clip.get(), defaultDuration);
    }

private:
    template <typename List>
    static typename List::value_type Missing(std::string_view operation) {
        platform::Log::Errorf("ListExtension.{}: the list is empty; returning a default value",
                              operation);
        return typename List::value_type{};
    }
};

}  // namespace rg
