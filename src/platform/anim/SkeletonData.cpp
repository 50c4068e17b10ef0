/*
 * Turns one creature's JSON into a shared, read-only set of animations and looks them up by name.
 * FromJson hands each entry of "animations" to ReadAnimation, which either returns a complete
 * animation or leaves its problems in the shared error list and returns nothing. What survives
 * goes through the constructor, which enforces the same rules on data built directly in code:
 * lengths are not negative, and events lie within their animation and are sorted by time.
 */
#include "platform/anim/SkeletonData.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace rg::platform {

namespace {

constexpr float kLongestAnimation = 3600;
// Each event may spawn bullets or strikes; thousands in one clip only choke the physics.
constexpr std::size_t kMostEventsPerAnimation = 64;

std::optional<AnimationData> ReadAnimation(const std::string& name, const nlohmann::json& json,
                                           const std::string& where, DataErrors& errors) {
    // The list may already hold problems of other animations, so this one is judged by whether the
    // count grows, not by whether the list is empty.
    const std::size_t before = errors.size();
    AnimationData animation;
    animation.name = name;
    JsonReader reader(json, where, errors);
    if (!reader.IsObject()) return std::nullopt;
    if (!reader.Has("length")) reader.Error("length", "missing: every animation needs its length in seconds");
    animation.length = reader.Number("length", 0, 0, kLongestAnimation);
    animation.loop = reader.Bool("loop", false);
    if (const nlohmann::json* events = reader.Array("events")) {
        // Gives up before reading a single event, so an oversized list adds one error instead of
        // one per entry.
        if (events->size() > kMostEventsPerAnimation) {
            reader.Error("events", fmt::format("{} events; an animation may have at most {}", events->size(),
                                               kMostEventsPerAnimation));
            return std::nullopt;
        }
        for (std::size_t i = 0; i < events->size(); ++i) {
            JsonReader event((*events)[i], fmt::format("{}[{}]", reader.PathOf("events"), i), errors);
            if (!event.IsObject()) continue;
            AnimationEvent e;
            e.name = event.Text("name", "");
            if (e.name.empty()) event.Error("name", "missing: every event needs a name");
            if (!event.Has("time")) event.Error("time", "missing: every event needs its time in seconds");
            // The animation's length is the upper bound here, which is why "length" has to be read
            // before the events.
            e.time = event.Number("time", 0, 0, animation.length);
            event.RejectUnknownFields();
            animation.events.push_back(std::move(e));
        }
    }
    reader.RejectUnknownFields();
    // One bad event or unknown field drops the whole animation, not just that part; its neighbours
    // are still read.
    if (errors.size() != before) return std::nullopt;
    // Stable, so events sharing a time keep their order in the file.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return animation;
}

}  // namespace

SkeletonData::SkeletonData(std::string name, std::vector<AnimationData> animations, nlohmann::json look)
    : name_(std::move(name)), animations_(std::move(animations)), look_(std::move(look)) {
    for (AnimationData& a : animations_) {
        // Written as a negated test so that NaN, which fails every comparison, is replaced by 0
        // too.
        if (!(a.length >= 0)) {
            Log::Warningf("Skeleton '{}': animation '{}' has the length {}; using 0", name_, a.name, a.length);
            a.length = 0;
        }
        for (AnimationEvent& e : a.events) {
            // Needs the length corrected above. With length 0.4, an event at 0.5 moves to 0.4 and
            // one at -0.1 to 0; NaN fails both tests and also ends at 0.
            if (e.time >= 0 && e.time <= a.length) continue;
            const float fixed = e.time > a.length ? a.length : 0.0f;
            Log::Warningf("Skeleton '{}': event '{}' at {} s lies outside animation '{}' (0 to {} s); moved to {} s",
                          name_, e.name, e.time, a.name, a.length, fixed);
            e.time = fixed;
        }
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const std::string& name, const nlohmann::json& json,
                                                           const std::string& where, DataErrors& errors) {
    JsonReader reader(json, where, errors);
    if (!reader.IsObject()) return nullptr;
    std::vector<AnimationData> animations;
    if (const nlohmann::json* list = reader.Object("animations")) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (auto animation = ReadAnimation(it.key(), it.value(), reader.PathOf("animations") + "." + it.key(), errors)) {
                animations.push_back(std::move(*animation));
            }
        }
    } else if (!reader.Has("animations")) {
        reader.Error("animations", "missing: a skeleton needs at least one animation");
    }
    nlohmann::json look;
    if (const nlohmann::json* raw = reader.Raw("look")) look = *raw;
    reader.RejectUnknownFields();
    // Errors inside animations still give a skeleton, possibly with none left, so callers must
    // check `errors` as well as null.
    return std::make_shared<const SkeletonData>(name, std::move(animations), std::move(look));
}

// The pointer refers into this object's own list and is valid only while the skeleton lives. If
// names repeat, the first wins.
const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const AnimationData& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

}  // namespace rg::platform
