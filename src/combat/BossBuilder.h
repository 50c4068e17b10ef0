#pragma once
// Builds a boss for one appearance from its template of the boss table: the behaviour of the
// template's kind on a kinematic body with its "Boss"-tagged hit box, the drawn spider train with
// its skeleton from assets/data/skeletons/bosses.json, the point where its strikes land and its
// health bar with the boss's name. The level controller reaches it through BaseBoss::Create;
// nothing needs to be set on any manager.
//
//   BaseBoss& boss = BossBuilder::Build(scene, bossData.baseBoss[1], pos, BossBuilder::SharedSkeletons());
//   boss.SetUpBaseData(damageRate, hpRate);
//
// The start-up data check calls CheckData (the skeleton file and its strikes' "Attack" events).

#include "combat/BaseBoss.h"
#include "core/BossData.h"

#include "platform/JsonReader.h"
#include "platform/Scene.h"
#include "platform/anim/SkeletonLibrary.h"

#include <string>

namespace rg {

struct BossBuilder {
    static constexpr const char* kSkeletonFile = "skeletons/bosses.json";
    static constexpr int kBossOrder = 15;  // over the train (10), under the spiders (20)
    static constexpr int kBarOrder = 45;

    static platform::SkeletonLibrary LoadSkeletons(platform::DataErrors& errors);
    // The skeletons BaseBoss::Create uses, loaded on first use; problems are logged once.
    static const platform::SkeletonLibrary& SharedSkeletons();

    // A boss of `bossTemplate`'s kind at `pos`. A missing skeleton draws a still boss.
    static BaseBoss& Build(platform::Scene& scene, const BossTemplate& bossTemplate, platform::Vector3 pos,
                           const platform::SkeletonLibrary& skeletons);

    // Every boss kind needs its skeleton with the animations the bosses play, and both strikes
    // need an "Attack" event, or the strike never hurts the train; the look's colours must read.
    static void CheckSkeletons(const platform::SkeletonLibrary& skeletons, const std::string& label,
                               platform::DataErrors& errors);
    // Loads the skeleton file and checks it; the problems, each naming the file.
    static platform::DataErrors CheckData();
};

}  // namespace rg
