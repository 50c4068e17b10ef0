#pragma once
// The skeletons of a data file (assets/data/skeletons.json), by name, for the builders of the
// creatures' templates:
//
//   DataErrors errors;
//   auto skeletons = SkeletonLibrary::Load(DataFile("skeletons.json"), "skeletons.json", errors);
//   spider.SetSkeletonData(skeletons.Find("spider"));

#include "platform/anim/SkeletonData.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rg::platform {

class SkeletonLibrary {
public:
    // Every problem of the file is appended to `errors`, each naming `label` and the field.
    static SkeletonLibrary Load(const std::string& path, const std::string& label, DataErrors& errors);
    static SkeletonLibrary FromJson(const nlohmann::json& json, const std::string& label, DataErrors& errors);

    void Add(std::shared_ptr<const SkeletonData> skeleton);
    // Null, and an error line naming the skeleton, when there is none of that name.
    std::shared_ptr<const SkeletonData> Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    int Count() const { return static_cast<int>(skeletons_.size()); }

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
};

}  // namespace rg::platform
