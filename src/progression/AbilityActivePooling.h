#pragma once
// The inner pool of one ability effect slot. Show places an effect, plays its particles, calls
// its Show and gives it back after the particles' duration; ShowAndReturn hands it over with no
// return. Giving an effect back stops its particles before switching it off.

#include "pools/GenericObjectActivePooling.h"
#include "progression/BaseFx.h"

namespace rg {

class AbilityActivePooling : public GenericObjectActivePooling<BaseFx> {
public:
    void Show(platform::Vector3 point) override;
    void Show(platform::Vector3 point, platform::Vector3 rot) override;
    BaseFx* ShowAndReturn(platform::Vector3 point) override;
    void ReturnToPool(BaseFx& obj) override;

private:
    BaseFx* Place(platform::Vector3 point, const platform::Vector3* rot);
};

}  // namespace rg
