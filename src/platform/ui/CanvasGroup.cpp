/*
 * Decides whether an object may be interacted with by climbing from it to the root and stopping at
 * the first active group that forbids it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace rg::platform {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (group->isActiveAndEnabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace rg::platform
