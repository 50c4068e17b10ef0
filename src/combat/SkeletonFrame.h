#pragma once
// What a creature renderer reads from its skeleton each frame: the look, the current
// animation's pose entry in the look's "poses", the animation's name, time and length. Without
// a skeleton (or without data) the look and pose are empty and the length is 1.

#include "platform/anim/SkeletonComponent.h"
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <string>

namespace rg {

struct SkeletonFrame {
    const nlohmann::json* look = nullptr;  // never null once read
    const nlohmann::json* pose = nullptr;  // never null once read
    std::string anim;
    float time = 0;
    float length = 1;  // above 0, so time / length is safe

    static SkeletonFrame Of(const platform::SkeletonComponent* skeleton) {
        static const nlohmann::json kEmpty = nlohmann::json::object();
        SkeletonFrame f;
        f.look = &kEmpty;
        f.pose = &kEmpty;
        if (skeleton && skeleton->skeletonData()) {
            f.look = &skeleton->skeletonData()->Look();
            f.anim = skeleton->AnimationName();
            f.time = skeleton->AnimationTime();
            if (const auto* data = skeleton->skeletonData()->FindAnimation(f.anim)) {
                f.length = std::max(data->length, 0.01f);
            }
            auto poses = f.look->find("poses");
            if (poses != f.look->end() && poses->is_object() && poses->contains(f.anim)) f.pose = &(*poses)[f.anim];
        }
        return f;
    }
};

}  // namespace rg
