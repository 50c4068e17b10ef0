/*
 * Gathers the transforms below the spawner into an indexed list and picks points from it by enemy
 * type. SpawnPos narrows the list to the type's range, draws an index and remembers it in
 * oldSpawnPos, which is shared by all types. The two lookups by index only read the lists.
 */
#include "level/EnemySpawner.h"

#include "view/ScaleCamera.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <functional>

namespace rg {

using platform::Log;
using platform::Transform;
using platform::Vector3;

void EnemySpawner::Start() {
    // The result is dropped; the instance is asked for before its static Scaler is read.
    ScaleCamera::Instance();
    const float scaler = ScaleCamera::Scaler;
    // A scaler of 0.8 enlarges the spawner 1.25 times; 1 or more leaves it as it is.
    const float f = scaler < 1.0f ? 1.0f / scaler : 1.0f;
    const Vector3 scale = transform().LocalScale();
    transform().SetLocalScale({scale.x * f, scale.y * f, scale.z * f});
    CollectSpawnPoses();
}

void EnemySpawner::CollectSpawnPoses() {
    spawnPoses.clear();
    // A std::function lets the lambda call itself. Each child is added before its own children,
    // and the ranges index this order, so rearranging the hierarchy changes which points a type
    // uses.
    std::function<void(Transform&)> collect = [&](Transform& node) {
        for (Transform* child : node.Children()) {
            spawnPoses.emplace_back(child);
            collect(*child);
        }
    };
    collect(transform());
}

Transform* EnemySpawner::SpawnPos(int enemyIndex) {
    // Asked before the spawner has started.
    if (spawnPoses.empty()) CollectSpawnPoses();
    const int count = static_cast<int>(spawnPoses.size());
    if (count == 0) {
        Log::Error("EnemySpawner.SpawnPos: the spawner has no spawn points");
        return nullptr;
    }
    int first = 0;
    int last = count - 1;
    if (enemyIndex >= 0 && enemyIndex < static_cast<int>(enemySpawnPoses.size())) {
        const EnemySpawnPos& range = enemySpawnPoses[static_cast<std::size_t>(enemyIndex)];
        // Ends entered in reverse are accepted: 7..3 is used as 3..7.
        first = std::min(range.startSpawnHour, range.endSpawnHour);
        last = std::max(range.startSpawnHour, range.endSpawnHour);
        if (first < 0 || last >= count) {
            Log::Errorf("EnemySpawner.SpawnPos: the range {}..{} of enemy type {} lies outside the {} "
                        "spawn points; using the part inside",
                        range.startSpawnHour, range.endSpawnHour, enemyIndex, count);
            // With 10 points, 5..12 becomes 5..9, while 12..15 lies wholly outside and shrinks to
            // the single point 9.
            first = std::clamp(first, 0, count - 1);
            last = std::clamp(last, 0, count - 1);
        }
    } else {
        Log::Errorf("EnemySpawner.SpawnPos: enemy type {} has no spawn range ({} ranges); using every "
                    "spawn point",
                    enemyIndex, enemySpawnPoses.size());
    }

    int k = first;
    // A single point has nothing else to offer, so it may repeat.
    if (first != last) {
        // Draws again until the point differs from the last one; the range holds at least two
        // points here, so another choice exists.
        do {
            k = platform::Random::Range(first, last + 1);
        } while (k == oldSpawnPos);
    }
    // Stored for single-point ranges too, so the next draw of another type avoids this point.
    oldSpawnPos = k;
    return spawnPoses[static_cast<std::size_t>(k)].Get();
}

// Unlike SpawnPos, this does not collect the points itself, so before Start it finds an empty
// list.
Vector3 EnemySpawner::SpawnPosition(int spawnIndex) const {
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(spawnPoses.size()) ||
        !spawnPoses[static_cast<std::size_t>(spawnIndex)]) {
        Log::Errorf("EnemySpawner.SpawnPosition: there is no spawn point {} ({} points)", spawnIndex,
                    spawnPoses.size());
        return Vector3();
    }
    return spawnPoses[static_cast<std::size_t>(spawnIndex)]->Position();
}

float EnemySpawner::PercentDir(int spawnIndex) const {
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(percentDirs.size())) {
        Log::Errorf("EnemySpawner.PercentDir: there is no factor for spawn point {} ({} factors)",
                    spawnIndex, percentDirs.size());
        return 0.0f;
    }
    return percentDirs[static_cast<std::size_t>(spawnIndex)];
}

}  // namespace rg
