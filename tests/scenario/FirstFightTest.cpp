// The first play of level 1 on a fresh profile, played as a player would: the aiming lesson
// opens, a tap ends it, the train departs, and a finger held on the joystick keeps the gun on
// the nearest enemy (spiders once one has bitten, bats once a shot has landed) until every turn
// of the first wave has ended. Enemies must die to the gun's
// bullets, and the train must take both spider bites and bat bullets without breaking.

#include "scenario/ScenarioSupport.h"

#include "combat/BaseEnemy.h"
#include "combat/EnemyBullet.h"
#include "combat/RangedFlyEnemy.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "train/TrainController.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/FloatingJoystick.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace rg::scenario {
namespace {

using namespace rg::platform;

int TurnEnemyCount(const Turn& turn) {
    int count = 0;
    for (const Enemy& group : turn.enemies) count += group.count;
    return count;
}

// What the fight did to whom, gathered frame by frame.
struct FightRecord {
    int killedByDamage = 0;
    int bites = 0;
    int batBulletHits = 0;
    int shotsFlown = 0;
};

class FirstFight : public ::testing::Test {
protected:
    void TearDown() override {
        if (!HasFailure()) return;
        for (const LogLine& line : log->Lines()) std::cerr << "  log: " << line.text << "\n";
    }

    // The nearest enemy to the gun that is out and alive, or null; spiders only when `spiders`,
    // bats only when `bats` (the test lets each kind hurt the train once before it aims at it).
    BaseEnemy* NearestEnemy(Vector3 from, bool spiders, bool bats) const {
        BaseEnemy* best = nullptr;
        float bestDistance = 0;
        for (BaseEnemy* enemy : run.scene.FindObjectsOfType<BaseEnemy>()) {
            if (enemy->currentHp <= 0) continue;
            const bool bat = dynamic_cast<RangedFlyEnemy*>(enemy) != nullptr;
            if (bat ? !bats : !spiders) continue;
            const Vector3 at = enemy->transform().Position();
            const float d = Vector2::Distance({at.x, at.y}, {from.x, from.y});
            if (!best || d < bestDistance) {
                best = enemy;
                bestDistance = d;
            }
        }
        return best;
    }

    // Leans the held joystick's knob from the ring toward where the gun should point.
    void AimAt(const BaseEnemy& enemy) {
        Camera& camera = *Camera::Main(run.scene);
        const Vector2 gun = camera.WorldToScreen(TrainController::Instance().gun.Get()->transform().Position());
        const Vector2 target = camera.WorldToScreen(enemy.transform().Position());
        const Vector2 ring = UiManager::Instance().joystick.Get()->background.Get()->ScreenRect().Center();
        run.input.InjectPointer({PointerPhase::Drag, ring + (target - gun).Normalized() * 120});
    }

    ScopedLogCapture log;
    GameSceneRun run;
};

TEST_F(FirstFight, TheLessonThenTheFirstWaveFoughtThroughTheJoystick) {
    const auto& loading = run.Tuning().loadingUi;
    ASSERT_TRUE(run.StepUntil([&] { return !run.scene.FindObjectsOfType<Tutorial>().empty(); },
                              loading.firstLoadingTime + loading.lastLoadingTime + LoadingUi::kOpeningDelay + 1))
        << "the first load opens level 1 with the tutorial";
    Tutorial& tutorial = *run.scene.FindObjectsOfType<Tutorial>()[0];
    EXPECT_EQ(log->Count("Open Right Gate"), 0) << "the train waits for the lesson";
    run.StepSeconds(1.5);  // the hand has pressed; a tap now ends the lesson
    run.Tap(tutorial.myButton->gameObject());
    run.Step(2);
    EXPECT_TRUE(run.scene.FindObjectsOfType<Tutorial>().empty()) << "the tap ended the lesson";
    EXPECT_EQ(run.Store().GetInt("TutorialShowed", 0), 1);
    EXPECT_EQ(log->Count("Open Right Gate"), 1) << "the train departs after the tap";

    // A finger goes down on the joystick and stays there for the whole wave.
    GameObject& stick = UiManager::Instance().joystick.Get()->gameObject();
    run.input.InjectPointer({PointerPhase::Down, RectTransform::Of(stick).ScreenRect().Center()});
    run.Step();

    TrainController& train = TrainController::Instance();
    const int fullHp = train.CurrentHp();
    ASSERT_GT(fullHp, 0);
    const auto& turns = run.Data().levelData.levels[1].checkpointStations[0].waves[0].turns;
    int enemiesInWave = 0;
    for (const Turn& turn : turns) enemiesInWave += TurnEnemyCount(turn);

    FightRecord record;
    std::set<const BaseEnemy*> alive;
    std::set<const EnemyBullet*> flying;
    int lastHp = fullHp;
    const double limit = run.Tuning().levelManager.delayToStartCheckpoint + 120;
    const bool waveEnded = run.StepUntil(
        [&] {
            // Who left since the last frame, and how.
            std::set<const BaseEnemy*> nowAlive;
            for (BaseEnemy* enemy : run.scene.FindObjectsOfType<BaseEnemy>()) nowAlive.insert(enemy);
            for (const BaseEnemy* enemy : alive) {
                if (!nowAlive.count(enemy) && enemy->currentHp <= 0) ++record.killedByDamage;
            }
            alive = nowAlive;
            std::set<const EnemyBullet*> nowFlying;
            for (EnemyBullet* shot : run.scene.FindObjectsOfType<EnemyBullet>()) {
                if (!flying.count(shot)) ++record.shotsFlown;
                nowFlying.insert(shot);
            }
            const bool shotLanded = std::any_of(flying.begin(), flying.end(),
                                                [&](const EnemyBullet* shot) { return !nowFlying.count(shot); });
            flying = nowFlying;
            if (train.CurrentHp() < lastHp) ++(shotLanded ? record.batBulletHits : record.bites);
            lastHp = train.CurrentHp();
            if (train.CurrentHp() <= 0) return true;
            const Vector3 gun = train.gun.Get()->transform().Position();
            if (BaseEnemy* target = NearestEnemy(gun, record.bites > 0, record.batBulletHits > 0)) AimAt(*target);
            return log->Count("Next wave") >= 1;
        },
        limit);
    ASSERT_GT(train.CurrentHp(), 0) << "the train broke during the first wave (" << record.killedByDamage
                                    << " enemies shot down)";
    ASSERT_TRUE(waveEnded) << "the first wave did not end within " << limit << " s; " << record.killedByDamage
                           << " of " << enemiesInWave << " enemies shot down";
    EXPECT_EQ(log->Count("Next Turn"), static_cast<int>(turns.size()) - 1) << "every turn ended";
    EXPECT_EQ(record.killedByDamage, enemiesInWave) << "every enemy died to bullets";
    EXPECT_GT(record.bites, 0) << "spiders bit the train";
    EXPECT_GT(record.shotsFlown, 0) << "bats shot";
    EXPECT_GT(record.batBulletHits, 0) << "bat bullets hit the train";
    EXPECT_LT(train.CurrentHp(), fullHp);
    run.input.InjectPointer({PointerPhase::Up, RectTransform::Of(stick).ScreenRect().Center()});
    run.Step();
}

}  // namespace
}  // namespace rg::scenario
