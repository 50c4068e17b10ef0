#pragma once
// The spawn points of the enemies: the child objects of the spawner, in hierarchy order, and one
// range of points per enemy type. SpawnPos hands out a point of a type's range, never the point
// handed out just before (for any type), so two enemies in a row never appear at one place.
// A range of a single point that equals the last point is the exception: it has nothing else to
// offer, so it repeats. On screens narrower than the reference the spawner grows, which moves
// the points outward.

#include "core/Singleton.h"

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

#include <vector>

namespace rg {

// Where one enemy type may appear: spawn points startSpawnHour to endSpawnHour, both included.
// `index` names the type for the designer; the position in the list decides.
struct EnemySpawnPos {
    int index = 0;
    int startSpawnHour = 0;
    int endSpawnHour = 0;
};

class EnemySpawner : public Singleton<EnemySpawner> {
public:
    // Filled when the spawner starts (or by CollectSpawnPoses).
    std::vector<platform::Ref<platform::Transform>> spawnPoses;
    // Designer data: one factor per spawn point, read by the flying enemies.
    std::vector<float> percentDirs;
    // Designer data: one range per enemy type.
    std::vector<EnemySpawnPos> enemySpawnPoses;
    // The index of the last point handed out.
    int oldSpawnPos = 0;

    // A point of the type's range other than the last one; null (with an error line) when there
    // are no spawn points. A type without a range uses every point.
    platform::Transform* SpawnPos(int enemyIndex);
    // The position of spawn point `spawnIndex` (the origin, logged, when there is no such point).
    platform::Vector3 SpawnPosition(int spawnIndex) const;
    float PercentDir(int spawnIndex) const;

    // Every transform below the spawner, depth first in hierarchy order, the spawner excluded.
    void CollectSpawnPoses();

    void Start() override;
};

}  // namespace rg
