#pragma once
// One of the result screen's two guns, drawn flat and posed by its UI skeleton: on "Win" it
// points up and kicks with a muzzle flash at every beat; on "Lose" it droops, greyed, with
// smoke curling from the barrel. The grip sits at the node's pivot; `mirrored` turns it to face
// left, so the two guns face each other.

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace rg::platform {
class SkeletonData;
class SkeletonGraphic;
}  // namespace rg::platform

namespace rg {

class WinPopupGunGraphic : public platform::Graphic {
public:
    static constexpr const char* kWin = "Win";
    static constexpr const char* kLose = "Lose";

    platform::Ref<platform::SkeletonGraphic> skeleton;
    platform::Color body{0.24f, 0.52f, 0.95f, 1};
    platform::Color trim = platform::Color::Hex(0xFFC93C);
    bool mirrored = false;

    // The guns' animations: "Win" and "Lose", both looping.
    static std::shared_ptr<const platform::SkeletonData> SkeletonDataOfGuns();

    void Populate(platform::UiPainter& painter) override;
    void Awake() override;
};

}  // namespace rg
