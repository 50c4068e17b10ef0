/*
 * Assembles the node, the list component and the item template, and leaves the list ready for
 * Show. The sprites are registered before anything else. One spacing, derived from the area, sizes
 * both the grid and the items, so they stay in proportion.
 */
#include "progression/AbilityListUIBuilder.h"

#include "progression/SelectAbilityPopupSprites.h"
#include "ui/HomeLayout.h"

#include "platform/GameObject.h"

#include <algorithm>

namespace rg {

using namespace home_layout;

AbilityListUI& BuildAbilityListUI(platform::Scene& scene, platform::Transform& parent, platform::Vector2 size) {
    SelectAbilityPopupSprites::Register();
    platform::GameObject& node = Placed(scene, "AbilityListUI", parent, {0.5f, 0.5f}, size);
    AbilityListUI& list = node.AddComponent<AbilityListUI>();
    list.abilityBorder = AbilityBorderData::Default();
    // Two full rows fit the area at scale 1; bigger lists shrink.
    const float spacing = std::min(size.x / AbilityListUI::kPerRow, size.y / 2);
    list.itemSpacing = spacing;
    // The area {760, 520} gives min(760 / 5, 520 / 2) = 152 between centres and items of about
    // 134, leaving a gap of 18.
    const float item = spacing * 0.88f;
    // The lambda holds `item` by value because it runs after this function has returned.
    list.templateObj = platform::Prefab<AbilityUiBasic>(
        "AbilityUiBasic", [item](platform::Scene& s, platform::Transform* holder) -> AbilityUiBasic& {
            platform::GameObject& root = Placed(s, "AbilityUiBasic", *holder, {0.5f, 0.5f}, {item, item});
            AddImage(root, SelectAbilityPopupSprites::ListSlot, {1, 1, 1, 1});
            platform::GameObject& iconObject = Placed(s, "Icon", root.transform(), {0.5f, 0.5f}, {item, item});
            platform::GameObject& borderObject = Stretched(s, "Border", root.transform());
            AbilityUiBasic& basic = root.AddComponent<AbilityUiBasic>();
            // Both images start without a sprite; SetIcon supplies them for each ability.
            basic.icon = &AddImage(iconObject, nullptr, {1, 1, 1, 1});
            basic.border = &AddImage(borderObject, nullptr, {1, 1, 1, 1});
            // Icons come at their own size; keep them inside the frame.
            iconObject.transform().SetLocalScale({0.62f, 0.62f, 1});
            return basic;
        });
    return list;
}

}  // namespace rg
