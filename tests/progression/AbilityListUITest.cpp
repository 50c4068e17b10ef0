// The pause screen's list of taken abilities: its scale by item count, the items in the asset's
// order with the icons and gen frames, and hiding that gives every item back.
#include "progression/AbilitesSystem.h"
#include "progression/AbilityIcons.h"
#include "progression/AbilityListUIBuilder.h"

#include "platform/UiTestSupport.h"

#include "platform/Log.h"
#include "platform/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

// The expected scales fit k / (k + 1), where k is the item count divided by 5 in whole numbers,
// once there are more than ten items. For 14 items k is 2, giving 2/3; for 15 it is 3, giving 3/4.
TEST(AbilityListUITest, ScaleIsOneUpToTenItemsThenShrinksByFives) {
    struct Case {
        int items;
        float scale;
    };
    // The counts sit on both sides of each step: 10 and 11, 14 and 15, 19 and 20.
    const Case cases[] = {{0, 1},         {6, 1},         {10, 1},        {11, 2.0f / 3}, {14, 2.0f / 3},
                          {15, 3.0f / 4}, {19, 3.0f / 4}, {20, 4.0f / 5}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AbilityListUI::ScaleFor(c.items), c.scale) << c.items << " items";
}

// The log capture is declared before the scene, so it is constructed first and destroyed last, and
// also covers what the scene logs while it is torn down. The two pointers refer to components of
// scene objects and stay null until a test calls Build.
class AbilityListUIScene : public ::testing::Test {
protected:
    platform::ScopedLogCapture log;
    platform::testing::UiScene ui;
    AbilitesSystem* abilities = nullptr;
    AbilityListUI* list = nullptr;

    // Called once at the start of a test, before the pointers are used. Icons are registered and
    // the asset is set before the list is built.
    void Build(const AbilityAsset& asset) {
        AbilityIcons::Register();
        platform::Scene::Assembly assembly(ui.scene);
        abilities = &ui.scene.CreateObject("AbilitesSystem").AddComponent<AbilitesSystem>();
        abilities->SetAsset(asset);
        list = &BuildAbilityListUI(ui.scene, ui.canvasObject.transform(), {760, 520});
    }
    // Adds one entry per type, not per record in the asset. Records that share a type are
    // therefore all taken through a single entry.
    void TakeEveryType() {
        for (AbilityType type : kAllAbilityTypes) abilities->abilitiesChoosed.emplace_back(type, 1);
    }
    // Finds only items on active objects, so those waiting in the pool are left out. The result is
    // a snapshot, to be fetched again after each Show or hide.
    std::vector<AbilityUiBasic*> Shown() const { return list->gameObject().GetComponentsInChildren<AbilityUiBasic>(); }
};

TEST_F(AbilityListUIScene, SixTakenAbilitiesShowInTheAssetsOrderAtFullScale) {
    Build(AbilityAsset::Defaults());
    // Taken in another order than the asset's.
    abilities->abilitiesChoosed = {{AbilityType::DeathBomb, 1}, {AbilityType::Heal, 2}, {AbilityType::MultiShoot, 1},
                                   {AbilityType::AttackBoost, 1}, {AbilityType::DoubleShoot, 3},
                                   {AbilityType::AttackSpeedBoost, 1}};
    list->Show();

    const std::vector<AbilityUiBasic*> items = Shown();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_FLOAT_EQ(list->transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(list->transform().LocalScale().y, 1);
    const AbilityBorderData borders = AbilityBorderData::Default();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Index i can serve both lists only because all six default abilities are taken. With one
        // missing, the items after it would shift against abilitiesPossible.
        const Ability& expected = abilities->abilitiesPossible[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(items[i]->icon->sprite(), platform::SpriteLibrary::Find(expected.sprite));
        EXPECT_EQ(items[i]->border->sprite(), borders.BorderFor(expected.abilityGenType));
    }
    EXPECT_EQ(log->Count("Name = Icon"), 6);
}

TEST_F(AbilityListUIScene, ElevenItemsShrinkTheListToTwoThirds) {
    AbilityAsset asset = AbilityAsset::Defaults();
    // Five more records of types already there: eleven taken abilities to show.
    for (int i = 0; i < 5; ++i) {
        // A copy, so the push_back below can reallocate the vector without touching the record
        // being added. The type stays that of the original, which makes the extra count as taken.
        Ability extra = asset.abilityData.abilityGens[1].abilities.front();
        extra.name = "Extra " + std::to_string(i);
        asset.abilityData.abilityGens[1].abilities.push_back(extra);
    }
    Build(asset);
    TakeEveryType();
    list->Show();

    EXPECT_EQ(Shown().size(), 11u);
    EXPECT_FLOAT_EQ(list->transform().LocalScale().x, 2.0f / 3);
    EXPECT_FLOAT_EQ(list->transform().LocalScale().y, 2.0f / 3);
}

TEST_F(AbilityListUIScene, HidingGivesEveryItemBackAndTheNextShowReusesThem) {
    Build(AbilityAsset::Defaults());
    abilities->abilitiesChoosed = {{AbilityType::Heal, 1}, {AbilityType::AttackBoost, 1}};
    list->Show();
    ASSERT_EQ(Shown().size(), 2u);

    list->gameObject().SetActive(false);
    // Passing true includes inactive objects; without it the loop would find nothing to check once
    // the list is hidden.
    for (AbilityUiBasic* item : list->gameObject().GetComponentsInChildren<AbilityUiBasic>(true)) {
        EXPECT_FALSE(item->gameObject().activeSelf());
    }
    abilities->abilitiesChoosed.emplace_back(AbilityType::DeathBomb, 1);
    list->Show();
    EXPECT_EQ(Shown().size(), 3u) << "the list shows what is taken now, not what it showed before";
    // Two items existed from the first Show and three are needed now, so just one new item is
    // made. A pool of five would mean the hidden ones were not reused.
    EXPECT_EQ(list->pools.size(), 3u) << "two items came back from the pool";

    list->Show();
    EXPECT_EQ(Shown().size(), 3u) << "shown again while open, each ability still shows once";
    EXPECT_EQ(list->pools.size(), 3u);
}

}  // namespace
}  // namespace rg
