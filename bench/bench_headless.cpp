// Headless levels 1 and 10 played by the autoplay bot in the assembled scene, seeds 1 to 5:
// game seconds per wall second against the 1,000x target, the battle frame's update time
// (in-level frames, bot included) and the heap allocations of those frames. Exits 1 when a
// steady battle frame allocates. A frame that leaves the fight (a level-up's choice, the
// revival offer, the result) is the start of another screen, not steady battle: its
// allocations are printed apart.
//
// RG_ALLOC_STACKS=N prints the N commonest call stacks of the steady frames' allocations,
// RG_ALLOC_DEPTH=D frames deep (8 unless set).

#include "AllocationCounter.h"

#include "scenario/ScenarioSupport.h"

#include "app/AutoplayBot.h"
#include "app/AutoplayScreens.h"
#include "core/ListExtension.h"
#include "level/CampaignCoins.h"
#include "platform/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace rg;
using Clock = std::chrono::steady_clock;

// Battle frames this long after the in-level screen shows count as steady: the level's first
// spawns fill the pools.
constexpr double kWarmUpSeconds = 5;

struct LevelRun {
    double speed = 0;             // game seconds per wall second
    std::vector<double> frameUs;  // steady battle frames
    std::vector<long long> allocations;
    std::vector<long long> leavingAllocations;  // in-level frames that ended on another screen
};

LevelRun PlayLevel(int level, int seed, bool recordStacks) {
    platform::Random::Seed(static_cast<std::uint64_t>(seed));
    ListExtension::Seed(static_cast<std::uint64_t>(seed));
    // Level 10 starts as `railguard --level 10` places it (the coins of levels 1 to 9) and is played
    // with the policy that wins it, so the measured frames reach its heaviest waves and bosses.
    std::map<std::string, int> saved;
    if (level != 1) {
        const scenario::ShippedData shipped;
        platform::DataErrors errors;
        saved = {{"TutorialShowed", 1},
                 {"CurrentLevel", level},
                 {"FreeMoreRewardTutorial", 1},
                 {"CurrentCoin", CampaignCoins(shipped.data->levelData, EnemyCoins::Load(errors), level)}};
    }
    scenario::GameSceneRun run(saved);
    app::AutoplayBot& bot = app::AutoplayBot::Create(
        run.scene, run.input,
        {.levelsToWin = 1, .policy = level == 1 ? app::ChoicePolicy::Least : app::ChoicePolicy::Damage});

    LevelRun out;
    double inLevelSince = -1;
    const auto started = Clock::now();
    // At most an hour of game time, as the bot's own stall rule ends a stuck run long before.
    for (int frame = 0; frame < 120 * 3600 && bot.outcome() == app::AutoplayBot::Outcome::Running; ++frame) {
        const bool battle = bot.screen() == app::Screen::InLevel;
        if (!battle) inLevelSince = -1;
        else if (inLevelSince < 0) inLevelSince = run.scene.time().RealTime();
        const bool steady = battle && run.scene.time().RealTime() - inLevelSince >= kWarmUpSeconds;
        const std::size_t stackMark = bench::StacksRecorded();
        bench::RecordStacks(steady && recordStacks);
        const long long before = bench::Allocations();
        const auto frameStart = Clock::now();
        run.Step();
        const auto frameEnd = Clock::now();
        const long long allocated = bench::Allocations() - before;
        bench::RecordStacks(false);
        if (steady) {
            if (app::AutoplayScreens::Current(run.scene) != app::Screen::InLevel) {
                bench::DropStacksFrom(stackMark);
                out.leavingAllocations.push_back(allocated);
                continue;
            }
            out.frameUs.push_back(std::chrono::duration<double, std::micro>(frameEnd - frameStart).count());
            out.allocations.push_back(allocated);
        }
    }
    if (std::getenv("RG_POOL_SIZES")) {
        auto walk = [&](auto& self, platform::Transform& t, std::string path) -> void {
            const std::string name = t.gameObject().Name();
            if (name.size() > 7 && name.ends_with("Pooling")) fmt::print("POOL L{} {} {}\n", level, path + name, t.Children().size());
            for (platform::Transform* c : t.Children()) self(self, *c, path + name + "/");
        };
        for (platform::GameObject* root : run.scene.RootObjects()) walk(walk, root->transform(), "");
    }
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    out.speed = run.scene.time().GameTime() / wall;
    return out;
}

template <typename T> T Median(std::vector<T> v) {
    if (v.empty()) return T{};
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    // As the game logs: to a file, formatted and written.
    platform::Log::AddSink(std::make_shared<platform::FileLogSink>("/dev/null"));
    bool allocates = false;
    const char* stacksEnv = std::getenv("RG_ALLOC_STACKS");
    const int stackCount = stacksEnv ? std::atoi(stacksEnv) : 0;
    const char* depthEnv = std::getenv("RG_ALLOC_DEPTH");
    const int stackDepth = depthEnv ? std::atoi(depthEnv) : 8;
    for (const int level : {1, 10}) {
        const double target = level == 1 ? 1500 : 1000;
        std::vector<double> speeds, medianUs;
        std::vector<long long> allAllocations, leaving;
        for (int seed = 1; seed <= 5; ++seed) {
            LevelRun run = PlayLevel(level, seed, stackCount > 0);
            speeds.push_back(run.speed);
            medianUs.push_back(Median(run.frameUs));
            allAllocations.insert(allAllocations.end(), run.allocations.begin(), run.allocations.end());
            leaving.insert(leaving.end(), run.leavingAllocations.begin(), run.leavingAllocations.end());
        }
        const long long maxAllocations =
            allAllocations.empty() ? 0 : *std::max_element(allAllocations.begin(), allAllocations.end());
        long long total = 0, allocating = 0;
        for (long long a : allAllocations) {
            total += a;
            allocating += a > 0 ? 1 : 0;
        }
        // The fastest run is the one the shared machine disturbed least.
        fmt::print("headless level {}: {:.0f}x best, {:.0f}x median real time (target {:.0f}x: ratio {:.2f} median)\n",
                   level, *std::max_element(speeds.begin(), speeds.end()), Median(speeds), target,
                   Median(speeds) / target);
        fmt::print("  battle frame update: {:.1f} us min, {:.1f} us median of the runs' medians (1/120 s budget: {:.4f})\n",
                   *std::min_element(medianUs.begin(), medianUs.end()), Median(medianUs), Median(medianUs) / 8333.3);
        fmt::print("  allocations per steady battle frame: median {}, max {}, {} in {} frames ({} frames allocate)\n",
                   Median(allAllocations), maxAllocations, total, allAllocations.size(), allocating);
        long long leavingTotal = 0;
        for (long long a : leaving) leavingTotal += a;
        fmt::print("  frames leaving the fight (not counted above): {} allocations in {} frames\n", leavingTotal,
                   leaving.size());
        if (maxAllocations > 0) allocates = true;
        if (stackCount > 0) {
            bench::PrintStacks(stdout, stackCount, stackDepth);
            bench::DropStacksFrom(0);
        }
    }
    if (allocates) {
        fmt::print("FAIL: steady battle frames allocate (target 0)\n");
        return 1;
    }
    return 0;
}
