// The train, the station with its slide points, and the enemy spawner with its spawn points.

#include "app/GameSceneBuilder.h"

#include "combat/CharacterController.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "level/StationBuilder.h"
#include "train/TrainBuilder.h"

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"

#include <fmt/format.h>

namespace rg::app {

using namespace rg::platform;

void GameSceneBuilder::BuildRide() {
    const GameTuning::Train& trainValues = tuning_.train;
    TrainController& train =
        BuildTrain(scene_, nullptr, TrainLayout{.y = trainValues.position.y, .ridingX = trainValues.trainTarget});
    train.transform().SetPosition({trainValues.position.x, trainValues.position.y, 0});
    // The gunner stands at the gun; its figure and hands come with the gun.
    Transform* gunner = train.gun.Get() ? &train.gun.Get()->transform() : &train.transform();
    Object("CharacterController", gunner).AddComponent<CharacterController>();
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
    for (std::size_t i = 0; i < spawnValues.spawnPoints.size(); ++i) {
        Point(fmt::format("SpawnPoint {}", i), spawnerObject.transform(), spawnValues.spawnPoints[i]);
    }
    EnemySpawner& spawner = spawnerObject.AddComponent<EnemySpawner>();
    spawner.percentDirs = spawnValues.percentDirs;
    for (const GameTuning::SpawnRange& range : spawnValues.enemySpawnPoses) {
        spawner.enemySpawnPoses.push_back({range.index, range.startSpawnHour, range.endSpawnHour});
    }
    spawner.oldSpawnPos = spawnValues.oldSpawnPos;
}

}  // namespace rg::app
