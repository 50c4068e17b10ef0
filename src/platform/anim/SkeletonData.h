#pragma once
// What one animated creature can do: its animations by name, each with a length, whether it
// loops unless told otherwise, and its named events at set times ("Fire" when the gun's shot
// leaves the barrel). Skeletons are designer data in assets/data/skeletons.json:
//
//   {
//     "gun": {
//       "animations": {
//         "idle":  {"length": 1.0, "loop": true},
//         "shoot": {"length": 0.4, "events": [{"name": "Fire", "time": 0.1}]}
//       },
//       "look": {"color": "#3A7BD5"}
//     }
//   }
//
// "look" is free for the creature's renderer and not checked here.

#include "platform/JsonReader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

struct AnimationEvent {
    std::string name;
    float time = 0;  // seconds from the animation's start
};

struct AnimationData {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
};

class SkeletonData {
public:
    SkeletonData(std::string name, std::vector<AnimationData> animations, nlohmann::json look = {});

    // One skeleton's object from the data file; problems are appended to `errors` with `where`
    // ("skeletons.json: gun") and the faulty animation or event is left out.
    static std::shared_ptr<const SkeletonData> FromJson(const std::string& name, const nlohmann::json& json,
                                                        const std::string& where, DataErrors& errors);

    const std::string& Name() const { return name_; }
    const AnimationData* FindAnimation(std::string_view name) const;
    const std::vector<AnimationData>& Animations() const { return animations_; }
    const nlohmann::json& Look() const { return look_; }

private:
    std::string name_;
    std::vector<AnimationData> animations_;
    nlohmann::json look_;
};

}  // namespace rg::platform
