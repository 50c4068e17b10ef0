// The train, the station with its slide points, and the enemy spawner with its spawn points.

#include "app/GameSceneBuilder.h"

#include "combat/GunBuilder.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "level/StationBuilder.h"
#include "pools/BulletActivePooling.h"
#include "pools/EffectActivePooling.h"
#include "train/TrainBuilder.h"
#include "train/TrainRenderer.h"

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"
#include "platform/physics/BoxCollider2D.h"

#include <fmt/format.h>

namespace rg::app {

using namespace rg::platform;

// Puts the armed gun in place of the bare one and keeps both users of the gun in step. The new gun
// hangs under the bare gun's transform, or straight under the train's when there is no bare gun.
// The bare gun's object stays in the scene as that parent; just its component is switched off.
// BuildScreens later hands gun_ to the joystick, which gets no gun to follow if this has not run
// by then.
void GameSceneBuilder::BuildArmedGun(TrainController& train) {
    DataErrors errors;
    const SkeletonLibrary skeletons = LoadGunSkeletons(errors);
    // Faulty skeleton data is reported but does not stop the build; the lookups by name below go
    // on with whatever was loaded.
    for (const std::string& problem : errors) Log::Error("GameScene: " + problem);
    Transform* mount = &train.transform();
    if (BaseGun* bare = train.gun.Get()) {
        mount = &bare->transform();
        bare->SetEnabled(false);  // before it wakes: it never aims nor listens
    }
    Gun& gun = BuildGun(scene_, mount, skeletons.Find("gun"));
    // The three pools are taken from the builder's members as they stand now, so they must be set
    // up before the ride is built.
    gun.bulletPooling = gunBullets_;
    gun.muzzlePooling = gunMuzzles_;
    gun.impactPooling = gunImpacts_;
    // The gunner stands behind the gun, on the wagon's roof.
    const Vector2 at = TrainRenderer::kGunMount + Vector2{-0.65f, -0.3f};
    // His parent is the train, not the gun, so he rides along without inheriting the gun's own
    // position or rotation.
    gun.character = &BuildGunner(scene_, &train.transform(), skeletons.Find("gunner"), {at.x, at.y, 0});
    // Without this the train would go on holding the bare gun that was just disabled.
    train.gun = &gun;
    gun_ = &gun;
}

// Needs level_ to be set already, since the station and its slide points are handed to it without
// a check.
void GameSceneBuilder::BuildRide() {
    const GameTuning::Train& trainValues = tuning_.train;
    TrainController& train =
        BuildTrain(scene_, nullptr, TrainLayout{.y = trainValues.position.y, .ridingX = trainValues.trainTarget});
    // The train starts at the tuned position, while trainTarget went into the layout as the x it
    // rides at.
    train.transform().SetPosition({trainValues.position.x, trainValues.position.y, 0});
    // What enemy bullets hit: a trigger riding with the train.
    BoxCollider2D& hull = train.gameObject().AddComponent<BoxCollider2D>();
    hull.SetSize(trainValues.colliderSize);
    hull.SetOffset(trainValues.colliderOffset);
    hull.SetIsTrigger(true);
    // The train comes with a bare gun on its mount; the armed gun and its gunner take its place.
    BuildArmedGun(train);
    train.dieAnim = trainValues.dieAnim;
    train.hitNormalAnim = trainValues.hitNormalAnim;
    train.hitHalfAnim = trainValues.hitHalfAnim;
    if (TrainMovement* movement = train.movement.Get()) {
        movement->forceSmokeFx = trainValues.forceSmokeFx;
        movement->idle1Anim = trainValues.idle1Anim;
        movement->idle2Anim = trainValues.idle2Anim;
        movement->moveState1Anim = trainValues.moveState1Anim;
        movement->moveState2Anim = trainValues.moveState2Anim;
    }
    if (HealBar* bar = train.healBar.Get()) bar->durrationFillAmount = trainValues.durrationFillAmount;
    if (AssetLoader* loader = AssetLoader::Of(scene_)) {
        RegisterHealingFx(*loader);
    } else {
        Log::Warning("GameScene: the scene has no asset loader; the healing effect cannot be loaded");
    }

    const GameTuning::StationPoint& points = tuning_.stationPoint;
    // Only the x of the three stops is passed on, so their y in the tuning has no effect here.
    StationPoint& stationPoint = BuildStationPoint(
        scene_, nullptr,
        StationPointLayout{.position = {points.position.x, points.position.y, 0},
                           .startX = points.startPoint.x,
                           .beforeBarierX = points.beforeBarierPoint.x,
                           .endX = points.endPoint.x});
    Station& station = BuildStation(scene_, nullptr);
    station.checkpointGateX = tuning_.station.checkpointGateX;
    station.stationGateX = tuning_.station.stationGateX;
    level_->stationPoint = &stationPoint;
    level_->station = &station;

    const GameTuning::EnemySpawner& spawnValues = tuning_.enemySpawner;
    GameObject& spawnerObject = Object("EnemySpawner");
    spawnerObject.transform().SetPosition({spawnValues.position.x, spawnValues.position.y, 0});
    // The points keep the order of the tuning list, because percentDirs, the ranges and
    // oldSpawnPos all refer to a point by its index.
    for (std::size_t i = 0; i < spawnValues.spawnPoints.size(); ++i) {
        Point(fmt::format("SpawnPoint {}", i), spawnerObject.transform(), spawnValues.spawnPoints[i]);
    }
    EnemySpawner& spawner = spawnerObject.AddComponent<EnemySpawner>();
    spawner.percentDirs = spawnValues.percentDirs;
    // File order matters here too: an enemy type finds its range by the position in this list.
    for (const GameTuning::SpawnRange& range : spawnValues.enemySpawnPoses) {
        spawner.enemySpawnPoses.push_back({range.index, range.startSpawnHour, range.endSpawnHour});
    }
    spawner.oldSpawnPos = spawnValues.oldSpawnPos;
}

}  // namespace rg::app
