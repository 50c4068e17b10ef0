/*
 * Builds a name-to-skeleton map from a JSON file and hands out shared ownership of its entries. A
 * bad skeleton is reported and skipped without stopping the others.
 */
#include "platform/anim/SkeletonLibrary.h"

#include "platform/Log.h"

namespace rg::platform {

SkeletonLibrary SkeletonLibrary::Load(const std::string& path, const std::string& label, DataErrors& errors) {
    auto json = ReadJsonFile(path, label, errors);
    // An unreadable file gives an empty library, the same result as a file without skeletons; only
    // the errors tell them apart.
    return json ? FromJson(*json, label, errors) : SkeletonLibrary{};
}

SkeletonLibrary SkeletonLibrary::FromJson(const nlohmann::json& json, const std::string& label,
                                          DataErrors& errors) {
    SkeletonLibrary library;
    if (!json.is_object()) {
        errors.push_back(label + ": expected an object of skeletons by name, got " + DescribeJson(json));
        return library;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (auto skeleton = SkeletonData::FromJson(it.key(), it.value(), label + ": " + it.key(), errors)) {
            library.Add(std::move(skeleton));
        }
    }
    return library;
}

// A later skeleton of the same name replaces the earlier one, which lives on for whoever still
// shares it.
void SkeletonLibrary::Add(std::shared_ptr<const SkeletonData> skeleton) {
    if (!skeleton) return;
    std::string name = skeleton->Name();
    skeletons_[std::move(name)] = std::move(skeleton);
}

// A miss logs an error, so use Contains to probe for an optional skeleton.
std::shared_ptr<const SkeletonData> SkeletonLibrary::Find(std::string_view name) const {
    auto it = skeletons_.find(name);
    if (it != skeletons_.end()) return it->second;
    Log::Errorf("No skeleton named '{}' in the skeleton data", name);
    return nullptr;
}

bool SkeletonLibrary::Contains(std::string_view name) const { return skeletons_.find(name) != skeletons_.end(); }

}  // namespace rg::platform
