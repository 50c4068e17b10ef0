#pragma once
// What the scene needs from the files it loads by name, checked at start-up and by
// `railguard --check-data`: the enemies' numbers (bat.json, enemies.json) and every skeleton with
// the animations and events the code plays. A skeleton without them would not crash; the gun
// would never fire or a spider never bite, and the level could not be won.

#include "core/GameDataCheck.h"
#include "platform/JsonReader.h"

namespace rg::app {

struct GameTuning;

// `tuning` names the train's animations; null skips those.
platform::DataErrors CheckGameAssets(const GameTuning* tuning);

// The level tables are checked against the designer's settings: tuning.json's
// maxLevelPossible, and the most one kill can give from the seeds the enemies and bosses drop.
// Where a file is unusable (its own check lists why) the defaults stand; `tuning` may be null.
DataCheckRules DesignerCheckRules(const GameTuning* tuning);

}  // namespace rg::app
