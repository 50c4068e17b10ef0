#pragma once
// The designer values of the main scene as written in assets/data/tuning.json: delays and speeds
// of the level flow, the spawn points and their ranges, the station's points and gates, the
// train, the camera, the background layers, the loading screen, the reels of the ability
// choice, the gifts' prices, the egg, the result screen and the revival offer. Loading reads every field
// with the engine's JsonReader, so each mistake is reported as "tuning.json: path: what", and
// checks what the scene relies on (six or more spawn points, ranges of two points or more inside
// them, one range per enemy type, a station that slides from right to left). A missing field
// keeps the default written here; an unknown one is a mistake.
//
//   platform::DataErrors errors;
//   std::optional<GameTuning> tuning = GameTuning::Load(platform::DataFile(kTuningFileName), errors);

#include "progression/AbilityGiftBuilder.h"
#include "progression/EggBuilder.h"
#include "progression/SelectAbilityPopupBuilder.h"
#include "ui/WinPopupBuilder.h"

#include "platform/JsonReader.h"
#include "platform/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace rg::app {

inline constexpr const char* kTuningFileName = "tuning.json";

struct GameTuning {
    struct Camera {
        float orthographicSize = 9.6f;
        // The camera's fixed height (the rig's locked y).
        float lockY = 0;
    } camera;

    struct ScaleCamera {
        float originOrthor = 9.6f;
        bool canChangeOrthographicSize = false;
        float punchDur = 0.3f;
        int vibrato = 10;
        platform::Vector3 strength{0.25f, 0.25f, 0};
    } scaleCamera;

    struct LevelManager {
        int maxLevelPossible = 10;
        float delayToStartCheckpoint = 2;
        float delaySpawnEnemyNextWave = 3;
        float delayWarning = 2;
        float startToBeforeBarrierTime = 2;
    } levelManager;

    // One spawn range per enemy type, indexed by the type.
    struct SpawnRange {
        int index = 0;
        int startSpawnHour = 0;
        int endSpawnHour = 1;
    };
    struct EnemySpawner {
        platform::Vector2 position{0, 0};
        // The spawn points, children of the spawner in this order (local positions).
        std::vector<platform::Vector2> spawnPoints;
        std::vector<float> percentDirs;
        std::vector<SpawnRange> enemySpawnPoses;
        int oldSpawnPos = 0;
    } enemySpawner;

    struct StationPoint {
        platform::Vector2 position{0, -3};
        platform::Vector2 startPoint{14, -3};
        platform::Vector2 beforeBarierPoint{2.5f, -3};
        platform::Vector2 endPoint{-14, -3};
    } stationPoint;

    struct Station {
        float checkpointGateX = 2.2f;
        float stationGateX = 2.8f;
    } station;

    struct Train {
        platform::Vector2 position{0, -3};
        // The riding x (the train's target point).
        float trainTarget = 0.8f;
        float durrationFillAmount = 0.3f;
        platform::Vector3 forceSmokeFx{-6, 0.6f, 0};
        // Animation names of the train's skeleton; idles contain "Idle", moves do not.
        std::string idle1Anim = "Idle1", idle2Anim = "Idle2";
        std::string moveState1Anim = "Move1", moveState2Anim = "Move2";
        std::string dieAnim = "Die", hitNormalAnim = "HitNormal", hitHalfAnim = "HitHalf";
        // The box enemy bullets hit, in the train's frame (it stands on its wheels at y 0).
        platform::Vector2 colliderSize{6.9f, 2.2f};
        platform::Vector2 colliderOffset{0.05f, 1.1f};
    } train;

    struct Layer {
        std::string name;
        float parallaxEffect = 1;
        float y = 0;
        int sortingOrder = 0;
    };
    struct Parallax {
        float speedMove = 4;
        // The repeat length of every layer's art.
        float tileWidth = 20;
        std::vector<Layer> layers;
    } parallax;

    struct LoadingUi {
        float fadingTime = 0.3f;
        float firstLoadingTime = 2.2f;
        float lastLoadingTime = 0.6f;
    } loadingUi;

    // The slot machine of the ability choice: the spin's delay, each reel, the settle.
    SelectAbilityTuning selectAbility;

    // The checkpoint gifts' prices.
    GiftNumbers gifts;
    // The boss's egg: its flight into the train and its flare before it.
    EggNumbers egg;
    // The result screen: the multiplier bands, the no-thanks delay, the pointer's sweep.
    WinPopupLayout winPopup;
    struct Revival {
        int delayLoseTime = 5;  // seconds on the ring before the level is lost
    } revival;

    // Offsets of the four edge pins.
    struct Bounds {
        platform::Vector2 left{0.6f, 0};
        platform::Vector2 right{-0.6f, 0};
        platform::Vector2 top{0, -0.6f};
        platform::Vector2 bot{0, 0.6f};
    } bounds;

    // Objects each pool makes ahead when a level sets up, so a fight builds none: at least the
    // most the heaviest shipped level has out at once. Lists are by the pool's template slot.
    struct Pools {
        int gunBullets = 0;
        int gunMuzzles = 0;
        int gunImpacts = 0;
        int damageTexts = 0;
        int floatingTexts = 0;
        std::vector<int> enemies;          // by enemy type
        std::vector<int> enemyDeathFx;     // by EnemyName
        std::vector<int> enemyBullets;     // by EnemyBulletFx
        std::vector<int> enemyMeleeAttackFx;
        std::vector<int> enemyImpactFx;
        std::vector<int> seeds;            // by ExpSeedType
        std::vector<int> abilityFx;        // by AbilityFxType
        // Routines and tweens running at once, sequences among them and the items of each.
        int routines = 0;
        int tweens = 0;
        int sequences = 0;
        int sequenceItems = 0;
    } pools;

    // The walls around the play area that put bullets away (world units).
    struct PlayArea {
        platform::Vector2 center{0, 0};
        platform::Vector2 size{14, 24};
        float thickness = 2;
    } playArea;

    // Reads `path`; nullopt, with every problem appended to `errors`, when anything is wrong.
    // Messages start with the file's name.
    static std::optional<GameTuning> Load(const std::string& path, platform::DataErrors& errors);
    // The same from parsed JSON; `label` starts every message. `enemyTypes` are the type indices
    // the level table may name, each of which needs a spawn range.
    static std::optional<GameTuning> FromJson(const nlohmann::json& json, const std::string& label,
                                              platform::DataErrors& errors,
                                              const std::vector<int>& enemyTypes = {1, 2, 3});
};

// A bat flies to its spawn point, then tours the points of `hourPosLoop` (bat.json). Its position
// there is scaled by the point's factor, so a missing factor or a 0 parks it on the world origin.
void CheckBatTour(const GameTuning::EnemySpawner& spawner, const std::vector<int>& hourPosLoop,
                  const std::string& label, platform::DataErrors& errors);

}  // namespace rg::app
