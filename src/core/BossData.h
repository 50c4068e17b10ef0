#pragma once
// The boss table: the designer values of each boss template. A turn's boss.index picks the
// template; entry 0 is never spawned because boss index 0 means "no boss".

#include "audio/SingleSound.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace rg {

// Which boss behaviour a template drives.
enum class BossKind { None = 0, SpiderTrainBoss, SmallSpiderTrainBoss };

std::string_view BossKindText(BossKind kind);
std::optional<BossKind> BossKindFromText(std::string_view text);

// Designer values of one boss template (the base-boss fields plus the spider-train fields both
// spider bosses share). Health and damage are scaled by the turn's rates when it is set up.
struct BossTemplate {
    BossKind kind = BossKind::None;
    int BaseDamage = 0;        // damage per strike before the turn's multiplier
    int Hp = 0;                // health before the multiplier
    float speedMove = 0.0f;    // world units per second
    int expSeedType = 0;       // seed colour: 0 blue, 1 orange, 2 red
    int expSeedCount = 0;
    float offsetDamageY = 0.0f;
    float startX = 0.0f;
    float positionAttack1X = 0.0f;
    float positionPrepareAttack2X = 0.0f;
    float positionAttack2X = 0.0f;
    float delayTimeStartAttack = 0.0f;
    float delayTimeAttack80 = 0.0f;
    float delayTimeAttack5080 = 0.0f;
    float delayTimeAttack50 = 0.0f;
    // The boss's own death sound (a record outside the sound table); no clip plays nothing.
    SingleSound deadSound;
    // Its record as read (null without one), so the table can be written back unchanged.
    nlohmann::json deadSoundRecord;
};

struct BossData {
    std::vector<BossTemplate> baseBoss;
};

}  // namespace rg
