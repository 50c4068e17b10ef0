/*
 * Takes an ability from the drawing of an offer to its effect. SetupDataScrollers draws the
 * offers, loads the columns and starts the spin; a button's choice goes through ChooseAbility,
 * which raises the level and starts the effect routine, and after a pause the columns reset and
 * MoveOn leads to the next choice or the ride. Checkpoint gifts reach the same ChooseAbility
 * through a queue. The levels in abilitiesChoosed tie these steps together: they cap the random
 * draws, set the shot count and decide which death effects play. abilitiesPossible is a flattened
 * copy of the gens and has to be rebuilt when they change.
 */
#include "progression/AbilitesSystem.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/ListExtension.h"
#include "level/LevelManager.h"
#include "pools/ObjectPooling.h"
#include "progression/AbilitiesFxPooling.h"
#include "progression/AbilityController.h"
#include "progression/SelectAbilityPopup.h"
#include "services/AnalyticsService.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"

#include <algorithm>
#include <string_view>

namespace rg {

namespace {

// Gen enum values are used directly as indexes into abilityData.abilityGens, so the asset has to
// list its gens in the order of the enum.
constexpr int kGenBoosts = static_cast<int>(AbilityGenType::Boosts);
constexpr int kGenHealths = static_cast<int>(AbilityGenType::Healths);

bool Contains(const std::vector<AbilityType>& list, AbilityType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

bool Contains(const std::vector<Ability>& list, const Ability& ability) {
    return std::find(list.begin(), list.end(), ability) != list.end();
}

// Entry level - 1 of a per-level table. Gifts and the first column ignore caps, so a level can
// run past the table: the last entry then stands for every level beyond it.
template <typename T>
const T* LevelEntry(const std::vector<T>& table, int level, std::string_view tableName) {
    // Leaving here also keeps size() - 1 below from wrapping around on an empty table.
    if (table.empty()) {
        platform::Log::Errorf("AbilitesSystem: {} is empty; level {} changes nothing", tableName, level);
        return nullptr;
    }
    // With three entries, level 1 reads index 0 and level 5 is held at index 2; a level below 1
    // reads index 0. The pointer is good only while the caller keeps the table alive.
    const auto index = static_cast<std::size_t>(std::max(level, 1) - 1);
    return &table[std::min(index, table.size() - 1)];
}

// The gun on the train, or null (with a warning) when the scene has none.
BaseGun* TrainGun() {
    BaseGun* gun = TrainController::Instance().gun.Get();
    if (!gun) platform::Log::Warning("AbilitesSystem: the train has no gun; the ability changes nothing");
    return gun;
}

}  // namespace

void AbilitesSystem::SetAsset(const AbilityAsset& asset) {
    abilityData = asset.abilityData;
    defaultGens = asset.defaultGens;
    RebuildAbilitiesPossible();
}

// Covers designer data placed straight into abilityData, without a call to SetAsset.
void AbilitesSystem::Start() { RebuildAbilitiesPossible(); }

// Clearing first makes a repeat harmless, as SetAsset and Start may both run.
void AbilitesSystem::RebuildAbilitiesPossible() {
    abilitiesPossible.clear();
    for (const AbilityGen& gen : abilityData.abilityGens) {
        abilitiesPossible.insert(abilitiesPossible.end(), gen.abilities.begin(), gen.abilities.end());
    }
}

// defaultGens can hold any number, so an index outside the data gives null and the callers treat
// it like an empty gen. The pointer refers into abilityData and must not be kept across SetAsset.
const AbilityGen* AbilitesSystem::GenAt(int gen) const {
    if (gen < 0 || static_cast<std::size_t>(gen) >= abilityData.abilityGens.size()) return nullptr;
    return &abilityData.abilityGens[static_cast<std::size_t>(gen)];
}

// ---- The offer ----

void AbilitesSystem::SetupDataScrollers(bool isStart, float delayScroll) {
    // Has to be empty before drawing: the draws below skip what it already holds and count it to
    // know how many columns are left.
    selectAbilities.clear();
    isStartLevel = isStart;

    const int trainLevel = GameManager::Instance().currentTrainLevel;
    // Below train level 2 the first column is always a boost; from level 2 on it comes from either
    // boosts or healths. It is drawn from the whole gen, so an ability at its cap can still appear
    // here.
    const int firstGen = trainLevel < 2 ? kGenBoosts : ListExtension::GetRandom(std::vector<int>{kGenBoosts, kGenHealths});
    const AbilityGen* first = GenAt(firstGen);
    if (first && !first->abilities.empty()) {
        selectAbilities.push_back(ListExtension::GetRandom(first->abilities));
    } else {
        platform::Log::Errorf("AbilitesSystem: gen {} has no ability for the first column",
                              AbilityGenTypeName(static_cast<AbilityGenType>(firstGen)));
    }
    // Built only once the first gen is known, because that gen and the train level both bear on
    // the list. RandomAbility uses this list up and leaves defaultGens alone.
    genPossibles = GensForRandomColumns(defaultGens, firstGen, trainLevel);

    // The body is empty because RandomAbility itself appends the offer; the loop ends at three
    // offers or when the gens have nothing left.
    while (selectAbilities.size() < kColumnCount && RandomAbility()) {
    }
    FillOfferFromAnyGen();
    // Only possible when abilitiesPossible is empty too, since the fill accepts even capped
    // abilities. Moving on keeps the game from waiting for a choice nobody can make.
    if (selectAbilities.empty()) {
        platform::Log::Error("AbilitesSystem: the ability data holds no ability; the choice is skipped");
        MoveOn(isStartLevel);
        return;
    }

    std::vector<int> unset;
    for (int i = 0; i < kColumnCount; ++i) {
        AbilityController* column = scrollers[static_cast<std::size_t>(i)].Get();
        if (!column) {
            unset.push_back(i);
            continue;
        }
        // With fewer offers than columns the offers repeat: two offers A and B give A, B, A.
        const Ability& offer = selectAbilities[static_cast<std::size_t>(i) % selectAbilities.size()];
        // Each column gets its own copy, so reordering one strip changes neither the other columns
        // nor abilitiesPossible.
        std::vector<Ability> strip = abilitiesPossible;
        const auto found = std::find_if(strip.begin(), strip.end(),
                                        [&](const Ability& a) { return a.abilityType == offer.abilityType; });
        // The spin ends on the last cell: the offer goes there.
        if (found != strip.end()) {
            // Swapping, instead of appending, keeps the strip's length and shows the offer no more
            // often than before: in a strip of 8 an offer at index 2 trades places with index 7.
            ListExtension::Swap(strip, static_cast<std::size_t>(found - strip.begin()), strip.size() - 1);
        } else {
            // Reached when the offer's type is not in abilitiesPossible, for instance if the gens
            // were edited after the last rebuild.
            strip.push_back(offer);
        }
        column->Reload(strip);
    }
    if (!unset.empty()) {
        std::string list;
        for (int i : unset) list += (list.empty() ? "" : ", ") + std::to_string(i);
        platform::Log::Errorf("AbilitesSystem: scrollers {} not set; those columns show nothing", list);
        // One working column is enough to choose on, so only a full set of missing columns takes
        // this way out.
        if (unset.size() == kColumnCount) {
            // Nothing to choose on and no reel to reset: take the first offer and go on at once.
            const AbilityType first = selectAbilities.front().abilityType;
            ChooseAbility(first);
            ReportChoice(first);
            MoveOn(isStartLevel);
            return;
        }
    }
    // An offer built again before its spin started spins once, for the new strips.
    StopRoutine(spinRoutine_);
    spinRoutine_ = StartRoutine(SpinColumnsAfter(delayScroll));
}

// The draw is over entries, not distinct gens: with {0, 0, 1} gen 0 comes up two times in three.
// Each offer uses up one entry of its gen, so this list yields at most two offers from gen 0.
bool AbilitesSystem::RandomAbility() {
    if (genPossibles.empty()) return false;
    int gen = ListExtension::GetRandom(genPossibles);
    const AbilityGen* holder = GenAt(gen);
    // The replacement gen is not checked here; if it is empty or unknown as well,
    // AbilitiesCanRandom returns nothing for it and the loop below drops it.
    if (!holder || holder->abilities.empty()) {
        RemoveOneGen(genPossibles, gen);
        if (genPossibles.empty()) return false;
        gen = ListExtension::GetRandom(genPossibles);
    }
    std::vector<Ability> candidates = AbilitiesCanRandom(gen);
    // A gen can hold abilities and still have no candidate, when all of them are already offered
    // or at their cap. Every pass gives up one entry, so the loop ends with a candidate or an
    // empty list.
    while (candidates.empty()) {
        RemoveOneGen(genPossibles, gen);
        if (genPossibles.empty()) return false;
        gen = ListExtension::GetRandom(genPossibles);
        candidates = AbilitiesCanRandom(gen);
    }
    selectAbilities.push_back(ListExtension::GetRandom(candidates));
    RemoveOneGen(genPossibles, gen);
    return true;
}

std::vector<Ability> AbilitesSystem::AbilitiesCanRandom(int gen) const {
    const AbilityGen* holder = GenAt(gen);
    if (!holder) return {};
    std::vector<Ability> candidates = holder->abilities;
    // Without a first column the draw stands in for it, and the first column takes no cap.
    if (selectAbilities.empty()) return candidates;
    std::erase_if(candidates, [&](const Ability& a) { return Contains(selectAbilities, a); });
    // Only types already taken can be at their cap, so walking the taken levels is enough. The
    // search starts afresh for each type, which keeps the erase from leaving a stale iterator in
    // use.
    for (const auto& [type, level] : abilitiesChoosed) {
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [type = type](const Ability& a) { return a.abilityType == type; });
        if (found != candidates.end() && found->IsMaxSelect(level)) candidates.erase(found);
    }
    return candidates;
}

// Both lists are built again for every column, because the offer just added must drop out. When
// each ability is already on offer the function returns early, and SetupDataScrollers repeats
// offers to fill the columns.
void AbilitesSystem::FillOfferFromAnyGen() {
    while (selectAbilities.size() < kColumnCount) {
        std::vector<Ability> open;
        std::vector<Ability> capped;
        for (const Ability& ability : abilitiesPossible) {
            if (Contains(selectAbilities, ability)) continue;
            (ability.IsMaxSelect(AbilityLevelOf(ability.abilityType)) ? capped : open).push_back(ability);
        }
        // A capped ability only when nothing else is left; its table then repeats its last entry.
        const std::vector<Ability>& pick = open.empty() ? capped : open;
        if (pick.empty()) return;
        selectAbilities.push_back(ListExtension::GetRandom(pick));
        platform::Log::Infof("AbilitesSystem: the gens ran out; column {} offers {} from any gen",
                             selectAbilities.size() - 1, selectAbilities.back().name);
    }
}

// The columns are looked up after the wait, so one that has gone by then is passed over. All the
// others start in the same step, together with one shared sound.
platform::Routine AbilitesSystem::SpinColumnsAfter(float delay) {
    co_await platform::Wait(delay);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::RollAbility);
    for (auto& column : scrollers) {
        if (AbilityController* c = column.Get()) c->JumpToSpecifiedIndex();
    }
}

// ---- Taking an ability ----

void AbilitesSystem::ChooseAbilityEndWave(AbilityType type) {
    // One choice per offer: a second tap before the reset would skip a pending level-up.
    if (scene().routines().IsRunning(afterChoice_)) {
        platform::Log::Warningf("AbilitesSystem: {} chosen while the last choice is still closing; ignored",
                                AbilityTypeName(type));
        return;
    }
    // ChooseAbility comes first, as it disables the column buttons before ResetButton runs on
    // them.
    ChooseAbility(type);
    ReportChoice(type);
    for (auto& column : scrollers) {
        if (AbilityController* c = column.Get()) c->ResetButton();
    }
    // isStartLevel is handed over by value, so the routine finishes the choice it was started for
    // even if another offer changes the member during the pause.
    afterChoice_ = StartRoutine(AfterChoice(isStartLevel));
}

// Type number 3 gives "_START_ABILITY_3" at a level's start and "_ABILITY_3" otherwise. The enum's
// number goes into the event, so reordering AbilityType changes what the reported numbers mean.
// Call it before MoveOn, since the next offer overwrites isStartLevel.
void AbilitesSystem::ReportChoice(AbilityType type) {
    const std::string suffix =
        std::string(isStartLevel ? "_START" : "") + "_ABILITY_" + std::to_string(static_cast<int>(type));
    AnalyticsService::Instance().PushEventVersionAndLevel(AnalyticsEventID::LEVEL_, suffix);
}

platform::Routine AbilitesSystem::AfterChoice(bool wasStartLevel) {
    co_await platform::Wait(kDelayAfterChoice);
    // The reels go back before MoveOn, which can bring up the next offer on these same columns.
    for (auto& column : scrollers) {
        if (AbilityController* c = column.Get()) c->ResetScrollPosition();
    }
    MoveOn(wasStartLevel);
}

void AbilitesSystem::MoveOn(bool wasStartLevel) {
    if (!wasStartLevel) {
        GameManager::Instance().ShowSelectAbility(0);
        return;
    }
    // A missing popup is skipped, so the ride starts either way.
    if (SelectAbilityPopup* popup = UiManager::Instance().selectAbilityPopup.Get()) popup->Close();
    LevelManager::Instance().StartMoveAndSpawnEnemy(true);
}

// Shared by the choice screen, the checkpoint gifts and the case without columns. It checks no
// cap: caps matter only while offers are drawn, and LevelEntry copes with levels beyond a table.
void AbilitesSystem::ChooseAbility(AbilityType type) {
    for (auto& column : scrollers) {
        AbilityController* c = column.Get();
        if (platform::Button* button = c ? c->selectAbilityRepresentButton.Get() : nullptr) button->interactable = false;
    }
    // The first time a type is taken it is stored at level 1; taking it again raises the stored
    // number, so the second time passes 2 on. Each type has one entry at most, which
    // AbilityLevelOf relies on.
    int level = 1;
    const auto taken = std::find_if(abilitiesChoosed.begin(), abilitiesChoosed.end(),
                                    [type](const auto& entry) { return entry.first == type; });
    if (taken == abilitiesChoosed.end()) {
        abilitiesChoosed.emplace_back(type, 1);
    } else {
        level = ++taken->second;
    }
    NewAbilityExecute(type, level);
}

void AbilitesSystem::ChooseAbilityTemp(AbilityType type) { abilityGiftSelects.push_back(type); }

void AbilitesSystem::UpdateChooseAbilityGift() {
    // Taken out first: an effect that buys again must not grow the list being walked.
    const std::vector<AbilityType> gifts = std::exchange(abilityGiftSelects, {});
    // The same gift bought twice is taken twice and so gains two levels.
    for (AbilityType type : gifts) ChooseAbility(type);
}

void AbilitesSystem::NewAbilityExecute(AbilityType type, int level) {
    // Types outside this list only have their level raised; it takes effect where it is read
    // later, as in ShootCount or ExecuteEnemyWhenDeath.
    if (!Contains(abilityData.effectImmediateAbilities, type)) return;
    // Must be set before the routine starts: MultiShoot and DoubleShoot pick their table entry
    // from this member, and they read it ahead of their first wait.
    abilityLevel = level;

    using EffectRoutine = platform::Routine (*)(AbilitesSystem&);
    struct NamedRoutine {
        std::string_view name;
        EffectRoutine run;
    };
    // Each name has to equal the type's name followed by "_Immediate". A new immediate ability
    // needs a row here as well as its entry in effectImmediateAbilities. The lambdas capture
    // nothing, so they fit a plain function pointer.
    static const NamedRoutine kRoutines[] = {
        {"MultiShoot_Immediate", [](AbilitesSystem& s) { return s.MultiShoot_Immediate(s.abilityData.multiShoot); }},
        {"DoubleShoot_Immediate", [](AbilitesSystem& s) { return s.DoubleShoot_Immediate(s.abilityData.doubleShoot); }},
        {"AttackBoost_Immediate", [](AbilitesSystem& s) { return s.AttackBoost_Immediate(s.abilityData.attackBoost); }},
        {"AttackSpeedBoost_Immediate",
         [](AbilitesSystem& s) { return s.AttackSpeedBoost_Immediate(s.abilityData.attackSpeedBoost); }},
        {"Heal_Immediate", [](AbilitesSystem& s) { return s.Heal_Immediate(s.abilityData.heal); }},
    };
    const std::string name = EffectRoutineName(type);
    for (const NamedRoutine& routine : kRoutines) {
        if (routine.name == name) {
            StartRoutine(routine.run(*this));
            return;
        }
    }
    // The level has already gone up by now; only the effect is left out.
    platform::Log::Errorf("AbilitesSystem: {} is listed in effectImmediateAbilities but has no routine {}",
                          AbilityTypeName(type), name);
}

// Each routine applies its effect at once and ends a frame later.

platform::Routine AbilitesSystem::MultiShoot_Immediate(MultiShoot config) {
    // `config` is taken by value and lives in the coroutine, so `entry` may point into it. Without
    // an entry the gun is not looked up, which avoids a second message about the same ability.
    const ShootAndDamage* entry = LevelEntry(config.shootAndDamagelevels, abilityLevel, "multiShoot.shootAndDamagelevels");
    BaseGun* gun = entry ? TrainGun() : nullptr;
    if (gun) {
        gun->ChangeBaseDamagePercent(entry->baseDamagePercent);
        gun->ChangeShootDurationPercent(entry->shootDurrationPercent);
    }
    co_await platform::NextFrame();
}

platform::Routine AbilitesSystem::DoubleShoot_Immediate(DoubleShoot config) {
    // A pointer tells an empty table (null) from an entry that is really 0.
    const float* entry = LevelEntry(config.baseDamagePercentLevels, abilityLevel, "doubleShoot.baseDamagePercentLevels");
    BaseGun* gun = entry ? TrainGun() : nullptr;
    if (gun) gun->ChangeBaseDamagePercent(*entry);
    co_await platform::NextFrame();
}

// There is no table here: every take passes the gun the same percent, whatever the level.
platform::Routine AbilitesSystem::AttackBoost_Immediate(AttackBoost config) {
    if (BaseGun* gun = TrainGun()) gun->ChangeBaseDamagePercent(config.baseDamagePercent);
    co_await platform::NextFrame();
}

platform::Routine AbilitesSystem::AttackSpeedBoost_Immediate(AttackSpeedBoost config) {
    if (BaseGun* gun = TrainGun()) gun->ChangeShootDurationPercent(config.shootDurrationPercent);
    co_await platform::NextFrame();
}

platform::Routine AbilitesSystem::Heal_Immediate(Heal config) {
    // Acts on the train itself, so it works in a scene without a gun too.
    TrainController::Instance().RestoreHp(config.restoreHpPercent);
    co_await platform::NextFrame();
}

// ---- Queries ----

int AbilitesSystem::ShootCount(AbilityType type) const { return AbilityLevelOf(type) + 1; }

int AbilitesSystem::AbilityLevelOf(AbilityType type) const {
    for (const auto& [taken, level] : abilitiesChoosed) {
        if (taken == type) return level;
    }
    // Zero for a type not taken is what gives ShootCount its single shot.
    return 0;
}

std::string AbilitesSystem::EffectRoutineName(AbilityType type) {
    return std::string(AbilityTypeName(type)) + "_Immediate";
}

Ability AbilitesSystem::GetRandomAbilityBy(AbilityGenType gen) const {
    const AbilityGen* holder = GenAt(static_cast<int>(gen));
    if (!holder || holder->abilities.empty()) {
        platform::Log::Errorf("AbilitesSystem: gen {} has no ability", AbilityGenTypeName(gen));
        return {};
    }
    return ListExtension::GetRandom(holder->abilities);
}

std::vector<Ability> AbilitesSystem::GetListAbilityChoosed() const {
    std::vector<Ability> taken;
    // Walking abilitiesPossible sets the order of the result and supplies the full records, as
    // abilitiesChoosed holds only types and levels.
    for (const Ability& ability : abilitiesPossible) {
        if (AbilityLevelOf(ability.abilityType) > 0) taken.push_back(ability);
    }
    return taken;
}

// Clears the levels only; changes already made to the gun or the train, and gifts waiting in
// abilityGiftSelects, are not touched.
void AbilitesSystem::ResetAbilityChoosed() { abilitiesChoosed.clear(); }

void AbilitesSystem::ExecuteEnemyWhenDeath(platform::Vector3 enemyPos) {
    if (abilitiesChoosed.empty()) return;
    // A bomb's kill may come back here: each depth of that nesting keeps its own copy, whose
    // room stays for the next death.
    if (deathCopies_.size() <= deathDepth_) deathCopies_.resize(deathDepth_ + 1);
    std::vector<std::pair<AbilityType, int>>& taken = deathCopies_[deathDepth_];
    // The loop below walks this copy, so an ability taken during an effect cannot invalidate it.
    // Assigning into the kept vector reuses its room.
    taken.assign(abilitiesChoosed.begin(), abilitiesChoosed.end());
    ++deathDepth_;
    // Lowers the depth on every way out. The first death uses copy 0 and raises the depth to 1, so
    // a death set off by its effects uses copy 1 and leaves the outer loop's list alone.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{deathDepth_};
    for (const auto& [type, level] : taken) {
        if (!Contains(abilityData.effectOnEnemyDeathAbilities, type)) continue;
        // A listed type without a matching effect is passed over, and the remaining types still
        // get their turn.
        const std::optional<AbilityFxType> fx = AbilityFxTypeOf(type);
        if (!fx) continue;
        if (AbilitiesFxPooling* pool = ObjectPooling::Instance().abilitiesFxPooling.Get()) pool->Show(*fx, enemyPos);
    }
}

}  // namespace rg
