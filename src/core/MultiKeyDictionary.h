#pragma once
// A map from a first key to maps from a second key to a value. Indexing with a missing first key
// adds an empty inner map, as the standard map does; ContainsKey never adds anything.

#include <unordered_map>

namespace rg {

template <typename T1, typename T2, typename T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    using Inner = std::unordered_map<T2, T3>;

    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto outer = this->find(key1);
        return outer != this->end() && outer->second.contains(key2);
    }
};

}  // namespace rg
