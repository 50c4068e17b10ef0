#pragma once
// The pause screen's row of the abilities taken in this game: one framed icon per ability, in
// the order of the ability asset, laid out in rows of kPerRow. A list of more than ten items is
// shrunk so it keeps to its place (11 to 14 items: 2/3, 15 to 19: 3/4). The items are the pool's
// children; hiding the list switches them all off, which gives them back.
//
//   list.Show();   // the pause screen opens

#include "pools/GenericObjectActivePooling.h"
#include "progression/AbilityBorderData.h"

#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace rg {

class AbilityUiBasic : public platform::Component {
public:
    platform::Ref<platform::Image> border;
    platform::Ref<platform::Image> icon;

    // The frame, and the icon at the sprite's own size.
    void SetIcon(platform::SpriteRef avt, platform::SpriteRef borderIcon);
};

class AbilityListUI : public GenericObjectActivePooling<AbilityUiBasic> {
public:
    static constexpr int kPerRow = 5;

    // Designer data.
    AbilityBorderData abilityBorder;
    float itemSpacing = 170;  // canvas units between item centres, both ways

    // Shows the list with one item per ability taken.
    void Show();
    // 1 up to ten items; 1 - 1 / (count / 5 + 1) beyond.
    static float ScaleFor(int itemCount);

    void OnDisable() override;
};

}  // namespace rg
