/*
 * Forwards a show request to the inner pool of the slot, first checking for a template so that a
 * slot without one is passed over; the inner pools are made as AbilityActivePooling.
 */
#include "progression/AbilitiesFxPooling.h"

namespace rg {

AbilitiesFxPooling::AbilitiesFxPooling() {
    poolingTemplate = PoolingTemplateOf<AbilityActivePooling>("AbilityActivePooling");
}

void AbilitiesFxPooling::Show(int index, platform::Vector3 pos) {
    if (!ExistMiniTemplate(index)) return;
    if (Pooling* pooling = PoolingForShow(index, true)) pooling->Show(pos);
}

void AbilitiesFxPooling::Show(int index, platform::Vector3 pos, platform::Vector3 rot) {
    if (!ExistMiniTemplate(index)) return;
    if (Pooling* pooling = PoolingForShow(index, true)) pooling->Show(pos, rot);
}

}  // namespace rg
