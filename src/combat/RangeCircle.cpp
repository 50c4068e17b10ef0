/*
 * Passes enemies entering and leaving its trigger on to the gun as +1 and -1.
 */
#include "combat/RangeCircle.h"

#include "combat/BaseGun.h"
#include "core/Tag.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace rg {

void RangeCircle::Start() {
    // A gun already assigned is kept.
    if (!baseGun) baseGun = GetComponentInParent<BaseGun>();
}

void RangeCircle::OnTriggerEnter2D(platform::Collider2D& other) {
    if (other.gameObject().CompareTag(Tag::Enemy)) ChangeEnemyInRangeCount(1);
}

void RangeCircle::OnTriggerExit2D(platform::Collider2D& other) {
    // Must test the same tag as the enter handler, or the count would drift.
    if (other.gameObject().CompareTag(Tag::Enemy)) ChangeEnemyInRangeCount(-1);
}

void RangeCircle::ChangeEnemyInRangeCount(int offset) {
    if (BaseGun* gun = baseGun.Get()) gun->ChangeEnemyInRangeCount(offset);
}

}  // namespace rg
