/*
 * Lays out the icons of the abilities taken so far as a centred grid. Show returns the old items
 * to the pool, takes one item per ability, gives it icon and border, places it, and finally scales
 * the whole list to suit the count. Positions are relative to the grid's centre, so the scale
 * shrinks it evenly around that point.
 */
#include "progression/AbilityListUI.h"

#include "progression/AbilitesSystem.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"

#include <vector>

namespace rg {

void AbilityUiBasic::SetIcon(platform::SpriteRef avt, platform::SpriteRef borderIcon) {
    if (platform::Image* frame = border.Get()) frame->SetSprite(std::move(borderIcon));
    if (platform::Image* picture = icon.Get()) {
        picture->SetSprite(avt);
        // The native size is taken from the sprite, so it is skipped when there is none.
        if (avt) picture->SetNativeSize();
    }
}

float AbilityListUI::ScaleFor(int itemCount) {
    if (itemCount <= 10) return 1;
    // Counts full rows only: 3 of them give 1 - 1/4 = 0.75, and each further one shrinks the list
    // a little more.
    const int k = itemCount / kPerRow;
    return 1.0f - 1.0f / static_cast<float>(k + 1);
}

void AbilityListUI::Show() {
    gameObject().SetActive(true);
    // Shown again while open (the pause screen opened twice): rebuilt, not doubled.
    ReturnAllToPool();
    const std::vector<Ability> taken = AbilitesSystem::Instance().GetListAbilityChoosed();
    const int count = static_cast<int>(taken.size());
    // Division rounded up, so a part-filled last row counts as a row; no abilities give 0 rows.
    const int rows = (count + kPerRow - 1) / kPerRow;
    for (int i = 0; i < count; ++i) {
        const Ability& ability = taken[static_cast<std::size_t>(i)];
        AbilityUiBasic* item = GetObjPossible();
        if (!item) return;
        platform::SpriteRef sprite = platform::SpriteLibrary::Find(ability.sprite);
        if (!sprite) {
            platform::Log::Errorf("AbilityListUI: the icon '{}' of the ability '{}' is not in the sprite library",
                                  ability.sprite, ability.name);
        }
        item->SetIcon(sprite, abilityBorder.BorderFor(ability.abilityGenType));
        // Rows of kPerRow from the top, each row centred; the last row may be shorter.
        const int row = i / kPerRow;
        const int inRow = row == rows - 1 ? count - row * kPerRow : kPerRow;
        const int column = i % kPerRow;
        // Three items in a row land at -1, 0 and 1 times the spacing, two at -0.5 and 0.5.
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * itemSpacing;
        // Row 0 gets the highest y: with two rows, 0.5 and -0.5 times the spacing.
        const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * itemSpacing;
        platform::RectTransform::Of(item->gameObject()).SetAnchoredPosition({x, y});
        const platform::Image* picture = item->icon.Get();
        platform::Log::Info("Name = " + (picture ? picture->gameObject().Name() : std::string()));
    }
    const float scale = ScaleFor(count);
    transform().SetLocalScale({scale, scale, 1});
}

void AbilityListUI::OnDisable() {
    // Walks a copy of the child list, so a change to the children while they are switched off
    // cannot upset the loop.
    for (platform::Transform* child : std::vector<platform::Transform*>(transform().Children())) child->gameObject().SetActive(false);
}

}  // namespace rg
