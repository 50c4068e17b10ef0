/*
 * Reads the bat's numbers from json, checks them and copies them onto a bat. `Load` opens the file
 * and passes its content to `FromJson`, which starts from the defaults and replaces them field by
 * field, so one bad field does not cost the others. `ApplyTo` is the separate last step, which
 * lets one loaded set serve many bats.
 */
#include "combat/RangedFlyEnemyData.h"

#include "platform/Paths.h"

#include <cmath>

namespace rg {

namespace {

constexpr const char* kFileName = "bat.json";

// Accepts 3 and 3.0 alike, but 2.5 is reported and the fallback used instead of being rounded.
// There is a lower bound only.
int Whole(platform::JsonReader& reader, const char* key, int fallback, float min) {
    const float value = reader.Number(key, static_cast<float>(fallback), min);
    if (value != std::floor(value)) {
        reader.Error(key, "must be a whole number");
        return fallback;
    }
    return static_cast<int>(value);
}

}  // namespace

RangedFlyEnemyData RangedFlyEnemyData::FromJson(const nlohmann::json& json, const std::string& label,
                                                platform::DataErrors& errors) {
    RangedFlyEnemyData data;
    platform::JsonReader reader(json, label, errors);
    if (!reader.IsObject()) return data;
    // Health starts at 1, so a bat cannot be configured with none; damage, rewards and seed values
    // may be 0.
    data.baseHp = Whole(reader, "baseHp", data.baseHp, 1);
    data.baseDamage = Whole(reader, "baseDamage", data.baseDamage, 0);
    data.coinReward = Whole(reader, "coinReward", data.coinReward, 0);
    data.expSeedType = Whole(reader, "expSeedType", data.expSeedType, 0);
    data.expSeedCount = Whole(reader, "expSeedCount", data.expSeedCount, 0);
    data.speedMove = reader.Number("speedMove", data.speedMove, 0.01f);
    data.attackDurrationTime = reader.Number("attackDurrationTime", data.attackDurrationTime, 0);
    data.delayAttackTime = reader.Number("delayAttackTime", data.delayAttackTime, 0);
    data.moveDurrationTime = reader.Number("moveDurrationTime", data.moveDurrationTime, 0);
    data.attackRange = reader.Number("attackRange", data.attackRange, 0);
    data.moveRange = reader.Number("moveRange", data.moveRange, 0);
    if (const nlohmann::json* loop = reader.Array("hourPosLoop")) {
        std::vector<int> hours;
        // The list is taken whole or not at all. Entries are gathered in `hours`, so [0, 2, -1] is
        // reported and leaves the default tour untouched; an empty list is refused too.
        bool ok = !loop->empty();
        for (const auto& entry : *loop) {
            // The type test comes first, so `get<int>` runs on integers only. An entry written as
            // 2.0 counts as a float in json and is refused.
            if (!entry.is_number_integer() || entry.get<int>() < 0) {
                ok = false;
                break;
            }
            hours.push_back(entry.get<int>());
        }
        if (ok) {
            data.hourPosLoop = std::move(hours);
        } else {
            reader.Error("hourPosLoop", "must be a non-empty list of spawn point indexes (whole numbers from 0)");
        }
    }
    // Has to follow all the reads above, since they are what tells the reader which names are
    // known.
    reader.RejectUnknownFields();
    return data;
}

RangedFlyEnemyData RangedFlyEnemyData::Load(platform::DataErrors& errors) {
    const auto json = platform::ReadJsonFile(platform::DataFile(kFileName), kFileName, errors);
    if (!json) return {};
    return FromJson(*json, kFileName, errors);
}

// The tour is copied, so a bat can change its own list without touching this data or other bats.
void RangedFlyEnemyData::ApplyTo(RangedFlyEnemy& bat) const {
    bat.BaseHp = baseHp;
    bat.BaseDamage = baseDamage;
    bat.coinReward = coinReward;
    bat.expSeedType = static_cast<ExpSeedType>(expSeedType);
    bat.expSeedCount = expSeedCount;
    bat.speedMove = speedMove;
    bat.attackDurrationTime = attackDurrationTime;
    bat.delayAttackTime = delayAttackTime;
    bat.moveDurrationTime = moveDurrationTime;
    bat.attackRange = attackRange;
    bat.moveRange = moveRange;
    bat.hourPosLoop = hourPosLoop;
}

}  // namespace rg
