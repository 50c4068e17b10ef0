#pragma once
// Templates of any root component type, stored by name and found again by name and type. The
// shared store behind Resources (names) and AssetLoader (keys).

#include "platform/Prefab.h"

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace rg::platform {

// A readable name of a type for messages ("rg::Tutorial").
std::string TypeName(const std::type_info& type);

class PrefabRegistry {
public:
    // Replaces a template already stored under `name`.
    template <typename T>
    void Add(const std::string& name, Prefab<T> prefab) {
        entries_[name] = Entry{std::move(prefab), &typeid(T)};
    }

    // The template, or an empty one with `whyNot` saying what is wrong.
    template <typename T>
    Prefab<T> Find(std::string_view name, std::string& whyNot) const {
        auto it = entries_.find(name);
        if (it == entries_.end()) {
            whyNot = "nothing is stored under '" + std::string(name) + "'";
            return {};
        }
        if (const auto* prefab = std::any_cast<Prefab<T>>(&it->second.prefab)) return *prefab;
        whyNot = "'" + std::string(name) + "' is a template of " + TypeName(*it->second.type) + ", not of " +
                 TypeName(typeid(T));
        return {};
    }

    bool Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    void Remove(std::string_view name) {
        if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
    }
    void Clear() { entries_.clear(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, entry] : entries_) names.push_back(name);
        return names;
    }

private:
    struct Entry {
        std::any prefab;
        const std::type_info* type = nullptr;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace rg::platform
