#pragma once
// The death bomb's blast: when shown, its circle trigger grows from startSizeCollider to
// endSizeCollider over scaleDuration (ease out-cubic) and then switches off. Every enemy hit box
// it touches meanwhile takes the gun's full current damage, no critical hit; an enemy killed so
// dies like any other, and sets off its own bomb.

#include "progression/BaseFx.h"

#include "platform/Ref.h"
#include "platform/physics/CircleCollider2D.h"

namespace rg {

class DeathBombFx : public BaseFx {
public:
    // Found on the object the first time it is shown, unless set before.
    platform::Ref<platform::CircleCollider2D> circleCollider;
    float startSizeCollider = 0.3f;  // world units
    float endSizeCollider = 2.2f;    // world units
    float scaleDuration = 0.35f;     // seconds

    void Show() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    // The gun's current damage, 0 without a train or gun in the scene.
    int BombDamage() const;
};

}  // namespace rg
