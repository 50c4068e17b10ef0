#pragma once
// Builds the pause screen's list of taken abilities: an empty node of `size` centred in `parent`
// holding the AbilityListUI, with the game's gen frames and an item template (a cream slot, the
// gen's frame, the icon). Items are made as the list needs them. The node starts switched on and
// empty; AbilityListUI.Show() fills it.
//
//   AbilityListUI& list = BuildAbilityListUI(scene, panel.transform(), {760, 520});
//   pause.abilityListUi = &list;

#include "progression/AbilityListUI.h"

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg {

AbilityListUI& BuildAbilityListUI(platform::Scene& scene, platform::Transform& parent, platform::Vector2 size);

}  // namespace rg
