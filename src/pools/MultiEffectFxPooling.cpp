/*
 * Plays particle effects by slot index: each call asks PoolingForShow for the slot's inner pool
 * and hands the position on to that pool.
 */
#include "pools/MultiEffectFxPooling.h"

#include "pools/EffectActivePooling.h"

namespace rg {

MultiEffectFxPooling::MultiEffectFxPooling() {
    poolingTemplate = PoolingTemplateOf<EffectActivePooling>("EffectActivePooling");
}

void MultiEffectFxPooling::Show(int index, platform::Vector3 pos) {
    if (Pooling* pooling = PoolingForShow(index, true)) pooling->Show(pos);
}

void MultiEffectFxPooling::Show(int index, platform::Vector3 pos, platform::Vector3 rot) {
    if (Pooling* pooling = PoolingForShow(index, true)) pooling->Show(pos, rot);
}

platform::ParticleEffect* MultiEffectFxPooling::ShowAndReturn(int index, platform::Vector3 pos) {
    // Without a pool the result is null, so callers have to check it.
    Pooling* pooling = PoolingForShow(index, true);
    return pooling ? pooling->ShowAndReturn(pos) : nullptr;
}

}  // namespace rg
