#pragma once
// The tutorial's pointing hand, drawn flat: a glove with the index finger up, its tip at the
// node's pivot (where the hand points). While the skeleton plays "Touch" the hand dips and a
// ripple spreads from the fingertip.

#include "platform/Ref.h"
#include "platform/ui/Graphic.h"

namespace rg::platform {
class SkeletonGraphic;
}

namespace rg {

class TutorialHandGraphic : public platform::Graphic {
public:
    platform::Ref<platform::SkeletonGraphic> skeleton;
    platform::Color skin{1.0f, 0.86f, 0.72f, 1};
    platform::Color outline{0.35f, 0.2f, 0.12f, 1};
    platform::Color ripple{1, 1, 1, 0.8f};

    void Populate(platform::UiPainter& painter) override;
    void Awake() override;
};

}  // namespace rg
