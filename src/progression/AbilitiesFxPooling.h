#pragma once
// The pools of the abilities' visual effects, one inner pool per AbilityFxType slot, made on
// first use. A slot without a template shows nothing. Reached as ObjectPooling's
// abilitiesFxPooling; the death bomb is slot 0.

#include "pools/GenericNestedPooling.h"
#include "progression/AbilityActivePooling.h"
#include "progression/AbilityType.h"
#include "progression/BaseFx.h"

namespace rg {

class AbilitiesFxPooling : public GenericNestedPooling<BaseFx> {
public:
    AbilitiesFxPooling();

    void Show(int index, platform::Vector3 pos);
    void Show(int index, platform::Vector3 pos, platform::Vector3 rot);
    void Show(AbilityFxType type, platform::Vector3 pos) { Show(static_cast<int>(type), pos); }
};

}  // namespace rg
