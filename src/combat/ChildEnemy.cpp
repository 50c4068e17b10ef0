/*
 * Passes both trigger events on with the same collider, or drops them while `baseEnemy` is unset.
 */
#include "combat/ChildEnemy.h"

namespace rg {

void ChildEnemy::OnTriggerEnter2D(platform::Collider2D& other) {
    if (baseEnemy) baseEnemy->TriggerEnter(other);
}

void ChildEnemy::OnTriggerExit2D(platform::Collider2D& other) {
    if (baseEnemy) baseEnemy->TriggerExit(other);
}

}  // namespace rg
