/*
 * Builds the ability asset from JSON and checks that it can be played. Reading starts from
 * Defaults(), and each section found in the file replaces or adjusts its part, so an absent
 * section keeps the designer's values. Problems are collected in the error list, and reading
 * carries on past them to report as many as possible. FromJson judges single fields, while
 * CheckAbilityAsset judges how they fit together, including whether the choice screen can fill its
 * columns. CheckAbilityDataFile runs the second stage only if the first added no errors.
 */
#include "progression/AbilityData.h"

#include "core/Strings.h"
#include "progression/AbilityIcons.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace rg {

// The text comes from the string table under the type's name; the name field read from the data is
// not used here.
std::string Ability::DisplayName() const {
    return Strings::Get("ability." + std::string(AbilityTypeName(abilityType)));
}

namespace {

constexpr const char* kFileName = "abilities.json";

// Reads the number as a float so that a fraction can be reported: 3.0 gives 3, while 2.5 is an
// error and gives the fallback.
int Whole(platform::JsonReader& reader, const char* key, int fallback, float min) {
    const float value = reader.Number(key, static_cast<float>(fallback), min);
    if (value != std::floor(value)) {
        reader.Error(key, "must be a whole number");
        return fallback;
    }
    return static_cast<int>(value);
}

std::string TypeList() {
    std::string list;
    for (AbilityType type : kAllAbilityTypes) list += (list.empty() ? "" : ", ") + std::string(AbilityTypeName(type));
    return list;
}

// Walks the values from 0 to kAbilityGenCount - 1, so the gen enum has to stay contiguous from 0.
std::string GenList() {
    std::string list;
    for (int i = 0; i < kAbilityGenCount; ++i) {
        list += (list.empty() ? "" : ", ") + std::string(AbilityGenTypeName(static_cast<AbilityGenType>(i)));
    }
    return list;
}

std::optional<AbilityType> ReadType(platform::JsonReader& reader, const char* key) {
    const std::string name = reader.Text(key, "");
    if (name.empty()) {
        // A missing key gets its own message, with the accepted names, rather than being called an
        // unknown ability.
        if (!reader.Has(key)) reader.Error(key, "is missing (one of " + TypeList() + ")");
        return std::nullopt;
    }
    const auto type = AbilityTypeFromName(name);
    if (!type) reader.Error(key, "unknown ability \"" + name + "\" (" + TypeList() + ")");
    return type;
}

// A bad entry is reported and left out while the rest are kept. The reported index is the one in
// the file, which can be higher than the entry's place in the result.
std::vector<AbilityType> ReadTypeList(platform::JsonReader& reader, const char* key) {
    std::vector<AbilityType> types;
    const nlohmann::json* list = reader.Array(key);
    if (!list) return types;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        const auto type = entry.is_string() ? AbilityTypeFromName(entry.get<std::string>()) : std::nullopt;
        if (!type) {
            reader.Error(std::string(key) + "[" + std::to_string(i) + "]",
                         "is " + platform::DescribeJson(entry) + ", not an ability (" + TypeList() + ")");
            continue;
        }
        types.push_back(*type);
    }
    return types;
}

// Always returns an ability, even after errors, with defaults in the fields that could not be
// read; the caller learns of the failure from errors alone. The gen is the one whose list holds
// the ability.
Ability ReadAbility(const nlohmann::json& json, const std::string& where, AbilityGenType gen,
                    platform::DataErrors& errors) {
    Ability ability;
    ability.abilityGenType = gen;
    platform::JsonReader reader(json, where, errors);
    if (!reader.IsObject()) return ability;
    ability.name = reader.Text("name", "");
    if (ability.name.empty()) reader.Error("name", "must be a non-empty text");
    if (const auto type = ReadType(reader, "abilityType")) ability.abilityType = *type;
    // This field is optional and serves as a cross-check: it must agree with the enclosing gen and
    // is never stored.
    if (reader.Has("abilityGenType")) {
        const std::string genName = reader.Text("abilityGenType", "");
        const auto own = AbilityGenTypeFromName(genName);
        if (!own || *own != gen) {
            reader.Error("abilityGenType", "is \"" + genName + "\" but the ability sits in gen " +
                                               std::string(AbilityGenTypeName(gen)));
        }
    }
    // A missing sprite passes here as empty text; CheckAbilityAsset tests the name against the
    // known icons.
    ability.sprite = reader.Text("sprite", "");
    ability.maxSelect = Whole(reader, "maxSelect", 0, 0);
    reader.RejectUnknownFields();
    return ability;
}

AbilityGen ReadGen(const nlohmann::json& json, const std::string& where, std::size_t index,
                   platform::DataErrors& errors) {
    AbilityGen gen;
    // The position in the array decides the gen, whatever the file says, because other code
    // indexes abilityGens by the gen's value. The abilityGenType field only confirms it: the entry
    // at index 1 must say Boosts.
    gen.abilityGenType = static_cast<AbilityGenType>(index);
    platform::JsonReader reader(json, where, errors);
    if (!reader.IsObject()) return gen;
    gen.name = reader.Text("name", std::string(AbilityGenTypeName(gen.abilityGenType)));
    const std::string typeName = reader.Text("abilityGenType", "");
    const auto type = AbilityGenTypeFromName(typeName);
    if (!type) {
        reader.Error("abilityGenType", "unknown gen \"" + typeName + "\" (" + GenList() + ")");
    } else if (*type != gen.abilityGenType) {
        reader.Error("abilityGenType", "is " + typeName + " but a gen sits at the index of its value; index " +
                                           std::to_string(index) + " is " +
                                           std::string(AbilityGenTypeName(gen.abilityGenType)));
    }
    if (const nlohmann::json* list = reader.Array("abilities")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            gen.abilities.push_back(ReadAbility((*list)[i], reader.PathOf("abilities") + "[" + std::to_string(i) + "]",
                                                gen.abilityGenType, errors));
        }
    }
    reader.RejectUnknownFields();
    return gen;
}

// Handles one optional sub-object. If it is absent, read is not called and the target keeps its
// values. Unknown fields are rejected last, once read has asked for every field it knows.
template <typename Read>
void ReadRecord(platform::JsonReader& parent, const char* key, platform::DataErrors& errors, Read read) {
    const nlohmann::json* json = parent.Object(key);
    if (!json) return;
    platform::JsonReader reader(*json, parent.PathOf(key), errors);
    read(reader);
    reader.RejectUnknownFields();
}

// Single numbers pass their current value as the fallback, so leaving one out keeps the default.
// The per-level arrays work differently: one that is present replaces the whole default table, so
// a file listing a single level ends up with one level, not three.
void ReadEffects(platform::JsonReader& root, AbilityData& data, platform::DataErrors& errors) {
    ReadRecord(root, "multiShoot", errors, [&](platform::JsonReader& r) {
        const nlohmann::json* levels = r.Array("shootAndDamagelevels");
        if (!levels) return;
        data.multiShoot.shootAndDamagelevels.clear();
        for (std::size_t i = 0; i < levels->size(); ++i) {
            platform::JsonReader entry((*levels)[i], r.PathOf("shootAndDamagelevels") + "[" + std::to_string(i) + "]",
                                       errors);
            ShootAndDamage level;
            // An entry that is not an object still adds a level with default values, so later
            // levels keep the index they have in the file. A field missing from an object counts
            // as 0, not as the default table's value for that level.
            if (entry.IsObject()) {
                level.shootDurrationPercent = entry.Number("shootDurrationPercent", 0, -1, 0.9f);
                level.baseDamagePercent = entry.Number("baseDamagePercent", 0, -0.9f);
                entry.RejectUnknownFields();
            }
            data.multiShoot.shootAndDamagelevels.push_back(level);
        }
    });
    ReadRecord(root, "doubleShoot", errors, [&](platform::JsonReader& r) {
        const nlohmann::json* levels = r.Array("baseDamagePercentLevels");
        if (!levels) return;
        data.doubleShoot.baseDamagePercentLevels.clear();
        for (std::size_t i = 0; i < levels->size(); ++i) {
            const auto& entry = (*levels)[i];
            // The type is tested first because get<float>() throws on a text or an object.
            if (!entry.is_number() || entry.get<float>() < -0.9f) {
                r.Error("baseDamagePercentLevels[" + std::to_string(i) + "]",
                        "is " + platform::DescribeJson(entry) + ", not a fraction of at least -0.9");
                continue;
            }
            data.doubleShoot.baseDamagePercentLevels.push_back(entry.get<float>());
        }
    });
    ReadRecord(root, "attackBoost", errors, [&](platform::JsonReader& r) {
        data.attackBoost.baseDamagePercent = r.Number("baseDamagePercent", data.attackBoost.baseDamagePercent, -0.9f);
    });
    ReadRecord(root, "attackSpeedBoost", errors, [&](platform::JsonReader& r) {
        data.attackSpeedBoost.shootDurrationPercent =
            r.Number("shootDurrationPercent", data.attackSpeedBoost.shootDurrationPercent, -1, 0.9f);
    });
    ReadRecord(root, "heal", errors, [&](platform::JsonReader& r) {
        data.heal.restoreHpPercent = r.Number("restoreHpPercent", data.heal.restoreHpPercent, 0, 1);
    });
    ReadRecord(root, "deathBomb", errors, [&](platform::JsonReader& r) {
        data.deathBomb.damageToNearEnemyPercent =
            r.Number("damageToNearEnemyPercent", data.deathBomb.damageToNearEnemyPercent, 0);
        data.deathBomb.radiusExplosion = r.Number("radiusExplosion", data.deathBomb.radiusExplosion, 0);
    });
}

// Tells CheckAbilityAsset which types do something at the moment they are chosen. DeathBomb does
// not, so listing it under effectImmediateAbilities is reported.
bool HasRoutine(AbilityType type) { return type != AbilityType::DeathBomb; }

// The per-level table of an ability that reads one, with its name; 0 length for the others.
std::optional<std::pair<std::size_t, const char*>> LevelTable(const AbilityData& data, AbilityType type) {
    if (type == AbilityType::MultiShoot)
        return std::pair{data.multiShoot.shootAndDamagelevels.size(), "multiShoot.shootAndDamagelevels"};
    if (type == AbilityType::DoubleShoot)
        return std::pair{data.doubleShoot.baseDamagePercentLevels.size(), "doubleShoot.baseDamagePercentLevels"};
    // No value means there is no table to check, unlike a table of length 0, which
    // CheckAbilityAsset reports.
    return std::nullopt;
}

}  // namespace

// Removes the first match and leaves further copies, since a gen may be in the list several times:
// taking 1 from {0, 0, 1, 1} leaves {0, 0, 1}. A gen that is not in the list changes nothing.
void RemoveOneGen(std::vector<int>& gens, int gen) {
    const auto found = std::find(gens.begin(), gens.end(), gen);
    if (found != gens.end()) gens.erase(found);
}

// Works on a copy, so defaultGens survives for the next choice. With the defaults {0, 0, 1, 1, 2,
// 2, 4} and first gen 1, level 5 gives {0, 0, 1, 2, 2, 4}, level 3 also loses the 4, and level 1
// loses both 2s as well, leaving {0, 0, 1}.
std::vector<int> GensForRandomColumns(const std::vector<int>& defaultGens, int firstGen, int trainLevel) {
    std::vector<int> gens = defaultGens;
    RemoveOneGen(gens, firstGen);
    // Early levels keep the strong gens out of the random columns.
    if (trainLevel <= 4) RemoveOneGen(gens, static_cast<int>(AbilityGenType::Explosive));
    if (trainLevel <= 1) {
        // Called twice because each call takes one copy and the default list holds two. If the
        // first column already used one up, the second call finds nothing to remove.
        RemoveOneGen(gens, static_cast<int>(AbilityGenType::Healths));
        RemoveOneGen(gens, static_cast<int>(AbilityGenType::Healths));
    }
    return gens;
}

// Returns the first match in gen order, or null if no gen holds the type. The pointer leads into
// abilityGens and is invalid once those vectors change.
const Ability* AbilityData::Find(AbilityType type) const {
    for (const AbilityGen& gen : abilityGens) {
        for (const Ability& ability : gen.abilities) {
            if (ability.abilityType == type) return &ability;
        }
    }
    return nullptr;
}

AbilityAsset AbilityAsset::FromJson(const nlohmann::json& json, const std::string& label, platform::DataErrors& errors) {
    // A root that is not an object returns these defaults unchanged, with the error recorded.
    AbilityAsset asset = Defaults();
    platform::JsonReader reader(json, label, errors);
    if (!reader.IsObject()) return asset;
    AbilityData& data = asset.abilityData;
    if (const nlohmann::json* gens = reader.Array("abilityGens")) {
        // The gens are replaced as a whole, not merged, so a file that has this array must list
        // all of them.
        data.abilityGens.clear();
        for (std::size_t i = 0; i < gens->size(); ++i) {
            data.abilityGens.push_back(ReadGen((*gens)[i], reader.PathOf("abilityGens") + "[" + std::to_string(i) + "]", i, errors));
        }
    }
    // ReadTypeList returns an empty list for a missing key, so without the Has test a file that
    // omits a list would wipe its default. A list written as [] does clear it.
    if (reader.Has("effectSpawnBullet")) data.effectSpawnBullet = ReadTypeList(reader, "effectSpawnBullet");
    if (reader.Has("effectOnHitEnemyAbilities"))
        data.effectOnHitEnemyAbilities = ReadTypeList(reader, "effectOnHitEnemyAbilities");
    if (reader.Has("effectOnEnemyDeathAbilities"))
        data.effectOnEnemyDeathAbilities = ReadTypeList(reader, "effectOnEnemyDeathAbilities");
    if (reader.Has("effectImmediateAbilities"))
        data.effectImmediateAbilities = ReadTypeList(reader, "effectImmediateAbilities");
    ReadEffects(reader, data, errors);
    if (const nlohmann::json* gens = reader.Array("defaultGens")) {
        asset.defaultGens.clear();
        for (std::size_t i = 0; i < gens->size(); ++i) {
            const auto& entry = (*gens)[i];
            // Unlike Whole, this refuses 1.0, which the JSON library stores as a float. Whether
            // the index lies within the gens is left to CheckAbilityAsset.
            if (!entry.is_number_integer()) {
                reader.Error("defaultGens[" + std::to_string(i) + "]",
                             "is " + platform::DescribeJson(entry) + ", not a gen index (0 to 4)");
                continue;
            }
            asset.defaultGens.push_back(entry.get<int>());
        }
    }
    // Each field is held to its own minimum here; that the end size is not below the start size is
    // checked in CheckAbilityAsset.
    ReadRecord(reader, "deathBombFx", errors, [&](platform::JsonReader& r) {
        DeathBombFxSettings& fx = asset.deathBombFx;
        fx.startSizeCollider = r.Number("startSizeCollider", fx.startSizeCollider, 0);
        fx.endSizeCollider = r.Number("endSizeCollider", fx.endSizeCollider, 0);
        fx.scaleDuration = r.Number("scaleDuration", fx.scaleDuration, 0.01f);
        fx.fxDuration = r.Number("fxDuration", fx.fxDuration, 0.05f);
    });
    reader.RejectUnknownFields();
    return asset;
}

// An unreadable file gives the plain defaults, but a readable one with mistakes gives a partly
// filled asset. Callers have to look at errors before using the result.
AbilityAsset AbilityAsset::Load(platform::DataErrors& errors) {
    const auto json = platform::ReadJsonFile(platform::DataFile(kFileName), kFileName, errors);
    if (!json) return Defaults();
    return FromJson(*json, kFileName, errors);
}

AbilityAsset AbilityAsset::Defaults() {
    using G = AbilityGenType;
    using T = AbilityType;
    AbilityAsset asset;
    AbilityData& d = asset.abilityData;
    // Each gen stands at the index of its value, so Elementals keeps its place although it is
    // empty. The last number of each ability is maxSelect, where 0 means no cap.
    d.abilityGens = {
        {"Bullets", G::Bullets,
         {{"Multi Shot", G::Bullets, T::MultiShoot, AbilityIcons::MultiShoot, 3},
          {"Double Shot", G::Bullets, T::DoubleShoot, AbilityIcons::DoubleShoot, 3}}},
        {"Boosts", G::Boosts,
         {{"Power Up", G::Boosts, T::AttackBoost, AbilityIcons::AttackBoost, 0},
          {"Rapid Fire", G::Boosts, T::AttackSpeedBoost, AbilityIcons::AttackSpeedBoost, 5}}},
        {"Healths", G::Healths, {{"Repair Kit", G::Healths, T::Heal, AbilityIcons::Heal, 0}}},
        {"Elementals", G::Elementals, {}},
        {"Explosive", G::Explosive, {{"Death Bomb", G::Explosive, T::DeathBomb, AbilityIcons::DeathBomb, 1}}},
    };
    d.effectSpawnBullet = {T::MultiShoot, T::DoubleShoot};
    d.effectOnHitEnemyAbilities = {};
    d.effectOnEnemyDeathAbilities = {T::DeathBomb};
    d.effectImmediateAbilities = {T::MultiShoot, T::DoubleShoot, T::AttackBoost, T::AttackSpeedBoost, T::Heal};
    // Three entries here and in the next table, one for each time the ability can be taken
    // (maxSelect 3).
    d.multiShoot.shootAndDamagelevels = {{-0.05f, -0.1f}, {-0.05f, -0.1f}, {-0.05f, -0.1f}};
    d.doubleShoot.baseDamagePercentLevels = {-0.1f, -0.1f, -0.1f};
    d.attackBoost.baseDamagePercent = 0.2f;
    d.attackSpeedBoost.shootDurrationPercent = 0.12f;
    d.heal.restoreHpPercent = 0.15f;
    d.deathBomb.damageToNearEnemyPercent = 1.0f;
    d.deathBomb.radiusExplosion = 2.2f;
    // Repeats are deliberate, as GensForRandomColumns removes single copies. Index 3 is left out
    // because Elementals has no abilities to offer.
    asset.defaultGens = {0, 0, 1, 1, 2, 2, 4};
    return asset;
}

// Changes nothing and does not stop at the first problem; an empty result means the asset passed.
// Later checks therefore have to guard against faults that earlier ones merely reported.
platform::DataErrors CheckAbilityAsset(const AbilityAsset& asset, const std::string& label) {
    platform::DataErrors problems;
    auto problem = [&](const std::string& what) { problems.push_back(label + ": " + what); };
    const AbilityData& data = asset.abilityData;

    if (data.abilityGens.size() != static_cast<std::size_t>(kAbilityGenCount)) {
        problem("abilityGens: there must be one gen per gen type (" + GenList() + "), found " +
                std::to_string(data.abilityGens.size()));
    }
    std::set<AbilityType> seen;
    std::size_t total = 0;
    for (std::size_t g = 0; g < data.abilityGens.size(); ++g) {
        const AbilityGen& gen = data.abilityGens[g];
        const std::string where = "abilityGens[" + std::to_string(g) + "]";
        if (static_cast<std::size_t>(gen.abilityGenType) != g) {
            problem(where + ".abilityGenType: is " + std::string(AbilityGenTypeName(gen.abilityGenType)) +
                    " but must be the gen of index " + std::to_string(g));
        }
        for (std::size_t i = 0; i < gen.abilities.size(); ++i) {
            const Ability& ability = gen.abilities[i];
            const std::string at = where + ".abilities[" + std::to_string(i) + "]";
            const std::string typeName(AbilityTypeName(ability.abilityType));
            ++total;
            // The set's insert reports false for a type already present, which also catches
            // repeats across different gens.
            if (!seen.insert(ability.abilityType).second) problem(at + ": " + typeName + " is listed twice");
            if (ability.name.empty()) problem(at + ".name: is empty");
            if (!AbilityIcons::Has(ability.sprite)) {
                problem(at + ".sprite: \"" + ability.sprite + "\" is not an ability icon (" + AbilityIcons::NameList() + ")");
            }
            if (ability.maxSelect < 0) problem(at + ".maxSelect: must be 0 (no cap) or more");
            if (const auto table = LevelTable(data, ability.abilityType)) {
                if (table->first == 0) {
                    // A table must have an entry for each level that can be reached: maxSelect 3
                    // with two entries would leave the third level without values. An uncapped
                    // ability gives no count to compare with, so its table only has to be
                    // non-empty.
                    problem(std::string(table->second) + ": is empty; " + typeName + " reads one entry per level");
                } else if (ability.maxSelect > 0 && table->first < static_cast<std::size_t>(ability.maxSelect)) {
                    problem(std::string(table->second) + ": has " + std::to_string(table->first) + " entries but " +
                            typeName + " can be taken " + std::to_string(ability.maxSelect) + " times (maxSelect)");
                }
            }
        }
    }
    if (total < 3) problem("abilityGens: the choice shows three different abilities; found " + std::to_string(total));
    for (AbilityType type : data.effectImmediateAbilities) {
        if (!HasRoutine(type)) {
            problem("effectImmediateAbilities: " + std::string(AbilityTypeName(type)) + " has no effect when chosen");
        }
    }
    for (AbilityType type : data.effectOnEnemyDeathAbilities) {
        // An ability that acts on enemy death needs an effect slot, and a type without one is
        // reported.
        if (!AbilityFxTypeOf(type)) {
            problem("effectOnEnemyDeathAbilities: " + std::string(AbilityTypeName(type)) + " has no effect to show");
        }
    }
    for (AbilityType type : kAllAbilityTypes) {
        // Abilities that no gen offers cannot be chosen, so their missing listings do not matter.
        if (seen.count(type) == 0) continue;
        // Being listed under effectSpawnBullet or effectOnHitEnemyAbilities alone does not count
        // as acting here.
        const bool acts = std::count(data.effectImmediateAbilities.begin(), data.effectImmediateAbilities.end(), type) +
                              std::count(data.effectOnEnemyDeathAbilities.begin(), data.effectOnEnemyDeathAbilities.end(), type) >
                          0;
        // The two volley abilities act through the gun's shot count even without a listing.
        if (!acts && type != AbilityType::MultiShoot && type != AbilityType::DoubleShoot) {
            problem(std::string(AbilityTypeName(type)) + " is offered but listed in neither effectImmediateAbilities "
                                                           "nor effectOnEnemyDeathAbilities; taking it would do nothing");
        }
    }

    // The first column draws from Boosts (and from Healths past level 1).
    for (AbilityGenType first : {AbilityGenType::Boosts, AbilityGenType::Healths}) {
        const auto index = static_cast<std::size_t>(first);
        // The size test is needed because a wrong number of gens was reported above without ending
        // the check.
        if (index < data.abilityGens.size() && data.abilityGens[index].abilities.empty()) {
            problem("abilityGens[" + std::to_string(index) + "]: " + std::string(AbilityGenTypeName(first)) +
                    " is empty but the first column of the choice draws from it");
        }
    }
    bool gensInRange = true;
    for (std::size_t i = 0; i < asset.defaultGens.size(); ++i) {
        const int gen = asset.defaultGens[i];
        if (gen < 0 || gen >= kAbilityGenCount) {
            problem("defaultGens[" + std::to_string(i) + "]: " + std::to_string(gen) + " is not a gen index (0 to 4)");
            // An index out of range would read past abilityGens in the simulation below, so that
            // part is skipped.
            gensInRange = false;
        }
    }
    // After the level rules, at least two gens must still hold an ability besides the first
    // column's, whatever that was; levels 1, 2-4 and 5 on follow different rules.
    if (gensInRange && data.abilityGens.size() == static_cast<std::size_t>(kAbilityGenCount)) {
        for (int level : {1, 2, 5}) {
            // The values are Boosts and, from level 2, Healths, matching what the first column can
            // draw from.
            std::vector<int> firstGens{1};
            if (level >= 2) firstGens.push_back(2);
            for (int firstGen : firstGens) {
                // Tries every ability the first column could show, since each one takes a
                // different option away from the other two.
                for (const Ability& first : data.abilityGens[static_cast<std::size_t>(firstGen)].abilities) {
                    const std::vector<int> gens = GensForRandomColumns(asset.defaultGens, firstGen, level);
                    // A set, so a gen that is in the list twice counts once.
                    std::set<int> offerable;
                    for (int gen : gens) {
                        for (const Ability& a : data.abilityGens[static_cast<std::size_t>(gen)].abilities) {
                            // A gen drops out when its only ability is already in the first
                            // column. With the defaults at level 2 and Repair Kit first, the list
                            // is {0, 0, 1, 1, 2}; gen 2 has nothing else, which leaves gens 0 and
                            // 1, just enough.
                            if (!(a == first)) offerable.insert(gen);
                        }
                    }
                    if (offerable.size() < 2) {
                        problem("defaultGens: at train level " + std::to_string(level) + (level == 5 ? " and on" : "") +
                                " with " + std::string(AbilityTypeName(first.abilityType)) +
                                " in the first column, fewer than two gens have an ability left to offer");
                    }
                }
            }
        }
    }
    const DeathBombFxSettings& fx = asset.deathBombFx;
    // Equal sizes pass, so a collider that does not grow is allowed.
    if (fx.endSizeCollider < fx.startSizeCollider) {
        problem("deathBombFx.endSizeCollider: must be at least startSizeCollider (" + std::to_string(fx.startSizeCollider) + ")");
    }
    return problems;
}

void CheckAbilityDataFile(platform::DataErrors& errors) {
    // The list may already hold problems from other files, so new ones are detected by comparing
    // sizes, not by testing for an empty list.
    const std::size_t before = errors.size();
    const AbilityAsset asset = AbilityAsset::Load(errors);
    if (errors.size() != before) return;  // the loading problems say enough
    const platform::DataErrors problems = CheckAbilityAsset(asset, kFileName);
    // Appended, so that what the caller had collected before is kept.
    errors.insert(errors.end(), problems.begin(), problems.end());
}

}  // namespace rg
