// Where the shipped bosses fight: each comes in from beyond the view's left edge, then at every
// spot of its plan (jitter included) its body is whole in the view and its bar sits above it,
// in the view and clear of the riding train and the gunner.

#include "scenario/ScenarioSupport.h"

#include "combat/BaseBoss.h"
#include "combat/CharacterController.h"
#include "combat/SpiderTrainBossBase.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "pools/WorldText.h"
#include "train/HealBar.h"
#include "train/TrainController.h"
#include "train/TrainMovement.h"
#include "train/WorldFillImage.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rg::scenario {
namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

// World rectangles with y up: (x, y) the bottom-left corner.
Rect Around(Vector2 center, Vector2 size) { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}
Rect BoxOf(const platform::BoxCollider2D& box, Vector2 at) {
    return Around(at + box.offset(), box.size());
}

TEST(BossPlacement, EveryBossEntersFromBeyondTheViewThenFightsWholeInItWithItsBarClearOfTheTrainAndGunner) {
    GameSceneRun run;
    run.Step();
    const platform::Camera& camera = *platform::Camera::Main(run.scene);
    const Vector3 low = camera.ScreenToWorld({0, platform::Screen::kHeight});
    const Vector3 high = camera.ScreenToWorld({platform::Screen::kWidth, 0});
    const Rect view{low.x, low.y, high.x - low.x, high.y - low.y};

    // The train where it rides, its art reaching a little past its collider at both ends.
    TrainController& train = TrainController::Instance();
    const Vector3 trainAt = train.transform().Position();
    const Vector2 riding{train.movement->RidingX(), trainAt.y};
    Rect trainRect = BoxOf(*train.GetComponent<platform::BoxCollider2D>(), riding);
    trainRect.x -= 0.6f;
    trainRect.width += 1.2f;
    // The gunner stands on the rear car; give him a body around his feet.
    const Vector3 gunner = CharacterController::Instance().transform().Position();
    const Rect gunnerRect = Around({gunner.x - trainAt.x + riding.x, gunner.y + 0.7f}, {1.2f, 1.8f});

    const Vector3 spawn = EnemySpawner::Instance().SpawnPosition(LevelManager::kBossSpawnPoint);
    const std::vector<BossTemplate>& bosses = run.Data().bossData.baseBoss;
    ASSERT_GT(bosses.size(), 1u);
    for (std::size_t i = 1; i < bosses.size(); ++i) {
        SCOPED_TRACE(BossKindText(bosses[i].kind));
        BaseBoss& boss = BaseBoss::Create(run.scene, bosses[i], spawn);
        const auto& box = *boss.GetComponent<platform::BoxCollider2D>();
        EXPECT_LT(BoxOf(box, {spawn.x, spawn.y}).Right(), view.x) << "it comes in from beyond the left edge";

        HealBar& bar = *boss.healBar;
        const Vector2 barSize = bar.transform().Find("Frame")->gameObject().GetComponent<WorldFillImage>()->size;
        const WorldText& name = *bar.GetComponentInChildren<WorldText>();
        const auto* plan = dynamic_cast<SpiderTrainBossBase*>(&boss);
        ASSERT_NE(plan, nullptr);
        const float j = SpiderTrainBossBase::kSpotJitter;
        for (float x : {plan->startX - j, plan->startX + j, plan->positionAttack1X - j, plan->positionAttack1X + j,
                        plan->positionPrepareAttack2X - j, plan->positionPrepareAttack2X + j, plan->positionAttack2X}) {
            SCOPED_TRACE(x);
            boss.transform().SetPosition({x, spawn.y, 0});
            const Rect body = BoxOf(box, {x, spawn.y});
            EXPECT_TRUE(Inside(body, view)) << "whole in the view";
            EXPECT_FALSE(Overlap(body, trainRect));

            const Vector3 barAt = bar.transform().Position();
            const Vector3 nameAt = name.transform().Position();
            Rect barRect = Around({barAt.x, barAt.y}, barSize);
            barRect.height = nameAt.y + name.fontSize * 0.6f - barRect.y;  // up to the name's top
            EXPECT_TRUE(Inside(barRect, view));
            EXPECT_GE(barRect.y, body.Bottom() - 0.01f) << "above its body";
            EXPECT_GT(barAt.x, body.x);
            EXPECT_LT(barAt.x, body.Right());
            EXPECT_FALSE(Overlap(barRect, trainRect)) << "clear of the train";
            EXPECT_FALSE(Overlap(barRect, gunnerRect)) << "clear of the gunner";
        }
        run.scene.Destroy(boss.gameObject());
        run.Step();
    }
}

}  // namespace
}  // namespace rg::scenario
