#pragma once
// The abilities of the current game: builds the three offers of the choice screen from the
// ability asset, keeps the level of every ability taken, applies a taken ability's effect to the
// gun or the train, holds the checkpoint gifts until the station applies them, and sets off the
// death effects when an enemy dies. The gun asks it how many volleys and bullets a shot has.
//
//   AbilitesSystem::Instance().SetupDataScrollers(isStartLevel, 0.3f);  // the choice screen opens
//   AbilitesSystem::Instance().ChooseAbilityEndWave(AbilityType::Heal);  // a column's button
//
// The random draws use ListExtension's shared generator, so a seeded run replays its offers.

#include "core/Singleton.h"
#include "progression/AbilityData.h"
#include "progression/AbilityType.h"

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace rg {

class AbilityController;

class AbilitesSystem : public Singleton<AbilitesSystem> {
public:
    static constexpr int kColumnCount = 3;
    // Seconds between a choice and the columns' reset (and the next step of the game).
    static constexpr float kDelayAfterChoice = 0.5f;

    // Designer data: the three columns of the choice screen, the asset and the gens the random
    // columns draw from (one entry per equal chance).
    std::array<platform::Ref<AbilityController>, kColumnCount> scrollers;
    AbilityData abilityData;
    std::vector<int> defaultGens;

    // Every ability of every gen, gen by gen; filled when the component starts.
    std::vector<Ability> abilitiesPossible;
    // The current offer, one per column in column order.
    std::vector<Ability> selectAbilities;
    // Working copy of defaultGens while an offer is built.
    std::vector<int> genPossibles;
    // The last offer built is the one of a level's start.
    bool isStartLevel = false;
    // Level of each ability taken in the current game, in the order they were first taken.
    std::vector<std::pair<AbilityType, int>> abilitiesChoosed;
    // The level handed to the effect being applied.
    int abilityLevel = 0;
    // Abilities bought at the checkpoint, in order of purchase, not applied yet.
    std::vector<AbilityType> abilityGiftSelects;

    // Designer data in one call: the asset and defaultGens; abilitiesPossible is rebuilt.
    void SetAsset(const AbilityAsset& asset);

    // Builds the offer, loads the columns and spins them after `delayScroll` seconds. Unset
    // columns are logged and skipped; with none set the first offer is taken at once and the
    // game moves on, so a screen without reels cannot stall a level.
    void SetupDataScrollers(bool isStartLevel, float delayScroll);
    // A column's button: takes the ability, reports it and moves the game on.
    void ChooseAbilityEndWave(AbilityType type);
    // Takes the ability: its level goes up by one and its effect is applied.
    void ChooseAbility(AbilityType type);
    // A gift bought at the checkpoint, applied later by UpdateChooseAbilityGift.
    void ChooseAbilityTemp(AbilityType type);
    // Takes every bought gift in order of purchase, then empties the list.
    void UpdateChooseAbilityGift();
    // How many volleys (MultiShoot) or side-by-side bullets (DoubleShoot) a shot has: the
    // ability's level + 1, or 1 without the ability.
    int ShootCount(AbilityType type) const;
    // The kill-triggered ability effects at the dead enemy's position.
    void ExecuteEnemyWhenDeath(platform::Vector3 enemyPos);
    // A uniformly random ability of that gen, caps ignored; a default record for an empty gen.
    Ability GetRandomAbilityBy(AbilityGenType gen) const;
    // The abilities taken so far, in the order of abilitiesPossible.
    std::vector<Ability> GetListAbilityChoosed() const;
    // A new game: no ability taken.
    void ResetAbilityChoosed();

    // The level of `type` in this game; 0 when never taken.
    int AbilityLevelOf(AbilityType type) const;
    // The ability's record (name, icon, gen), or null when the asset has none.
    const Ability* FindAbility(AbilityType type) const { return abilityData.Find(type); }
    // "MultiShoot_Immediate": the name of the type's effect routine.
    static std::string EffectRoutineName(AbilityType type);

    void Start() override;

private:
    std::deque<std::vector<std::pair<AbilityType, int>>> deathCopies_;  // a deque: growing keeps the outer copies in place
    std::size_t deathDepth_ = 0;

    void RebuildAbilitiesPossible();
    // One more offer from a random gen of genPossibles; false when no gen has one left.
    bool RandomAbility();
    // The columns still without an offer take abilities not offered yet, from any gen.
    void FillOfferFromAnyGen();
    std::vector<Ability> AbilitiesCanRandom(int gen) const;
    const AbilityGen* GenAt(int gen) const;
    void NewAbilityExecute(AbilityType type, int level);
    platform::Routine SpinColumnsAfter(float delay);
    platform::Routine AfterChoice(bool wasStartLevel);
    // The analytics event of a choice.
    void ReportChoice(AbilityType type);
    // After a choice: the next pending choice, or at a level's start the ride.
    void MoveOn(bool wasStartLevel);

    // The effect routines, found by name.
    platform::Routine MultiShoot_Immediate(MultiShoot config);
    platform::Routine DoubleShoot_Immediate(DoubleShoot config);
    platform::Routine AttackBoost_Immediate(AttackBoost config);
    platform::Routine AttackSpeedBoost_Immediate(AttackSpeedBoost config);
    platform::Routine Heal_Immediate(Heal config);

    platform::RoutineHandle spinRoutine_;
    platform::RoutineHandle afterChoice_;
};

}  // namespace rg
