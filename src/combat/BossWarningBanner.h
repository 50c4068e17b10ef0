#pragma once
// The warning that a boss is coming: a blood-red band across the screen with hazard stripes
// racing along its edges, a pulsing glow, spider marks at both ends and "WARNING" over the
// boss's call. The level flow shows and hides the object (LevelManager.warning); the banner
// animates on its own while shown.
//
//   GameObject& banner = BossWarningBanner::Build(scene, hud.transform(), 420);
//   level.warning = &banner;   // starts hidden

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Graphic.h"

#include <cstddef>
#include <string>

namespace rg {

class BossWarningBanner : public platform::Graphic {
public:
    // Read from the string table each time the banner shows.
    static constexpr std::size_t kTextRoom = 96;
    std::string title;
    std::string subtitle;
    float pulseSeconds = 0.5f;

    void OnEnable() override;
    // Room for the texts, so showing the banner in the fight allocates nothing.
    void PrepareAhead() override {
        title.reserve(kTextRoom);
        subtitle.reserve(kTextRoom);
    }
    void Populate(platform::UiPainter& painter) override;

    // A hidden full-width banner under `parent` (a canvas node), `y` logical pixels above the
    // parent's centre.
    static platform::GameObject& Build(platform::Scene& scene, platform::Transform& parent, float y);

private:
    double shownAt_ = 0;
};

}  // namespace rg
