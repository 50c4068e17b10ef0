#pragma once
// The death bomb's look: a white flash, an orange fireball and a purple shock ring that grows
// with the blast's trigger, all fading over `duration` seconds from the moment the effect is
// switched on (the pool switches a copy on each time it shows it).

#include "platform/render/Renderer2D.h"

namespace rg {

class DeathBombFxRenderer : public platform::Renderer2D {
public:
    float startRadius = 0.3f;    // world units
    float endRadius = 2.2f;      // world units
    float growDuration = 0.35f;  // seconds for the ring to reach endRadius
    float duration = 0.6f;       // seconds until everything has faded

    void OnEnable() override { elapsed_ = 0; }
    void Update() override;
    void Draw(platform::WorldPainter& painter) override;

private:
    float elapsed_ = 0;
};

}  // namespace rg
