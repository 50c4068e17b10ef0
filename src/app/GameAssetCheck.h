#pragma once
// What the scene needs from the files it loads by name, checked at start-up and by
// `railguard --check-data`: the enemies' numbers (bat.json, enemies.json) and every skeleton with
// the animations and events the code plays. A skeleton without them would not crash; the gun
// would never fire or a spider never bite, and the level could not be won.

#include "platform/JsonReader.h"

namespace rg::app {

struct GameTuning;

// `tuning` names the train's animations; null skips those.
platform::DataErrors CheckGameAssets(const GameTuning* tuning);

}  // namespace rg::app
