#pragma once
// The base of the bosses (the spider trains): made for one appearance from a template of the boss
// table and destroyed when it is gone. Declared with the operations the level flow calls; the
// behaviour comes with the bosses themselves.

#include "core/BossData.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

#include <string>

namespace rg {

class BaseBoss : public platform::Component {
public:
    // The template this boss was made from.
    BossTemplate data;

    // Makes a boss from `bossTemplate` at `pos`, unrotated, at the scene's root.
    static BaseBoss& Create(platform::Scene& scene, const BossTemplate& bossTemplate, platform::Vector3 pos) {
        platform::GameObject& object = scene.CreateObject(std::string(BossKindText(bossTemplate.kind)));
        object.transform().SetPosition(pos);
        object.transform().SetEulerAngles(platform::Vector3());
        BaseBoss& boss = object.AddComponent<BaseBoss>();
        boss.data = bossTemplate;
        return boss;
    }

    // Scales the template's health and damage by the turn's rates.
    virtual void SetUpBaseData(float /*damageRate*/, float /*hpRate*/) {}
    // Sets the boss going again (after the train's revival).
    virtual void StartMove() {}
    // A hit by a gun bullet, critical or not.
    virtual void TakeDamage(int /*damageHit*/, bool /*isHasCrit*/) {}
};

}  // namespace rg
