#pragma once
// A whole level played headless in the assembled scene by the autoplay bot's policy (the same
// finger, the same choices as `railguard --autoplay`), with a record of what the run went
// through: the screens it saw, the choices it answered, the bosses that came. A run stops at
// once when the train breaks, so a scenario can say so instead of leaning on the revival.

#include "scenario/ScenarioSupport.h"

#include "app/AutoplayBot.h"
#include "combat/BaseBoss.h"
#include "level/LevelManager.h"

#include "platform/Log.h"

#include <iostream>
#include <set>
#include <vector>

namespace rg::scenario {

struct BotRecord {
    std::set<app::Screen> screensSeen;
    // How often each screen came up (a screen shown twice in a row counts once).
    std::map<app::Screen, int> shows;
    std::vector<const BaseBoss*> bosses;  // in order of arrival
};

class BotScenario : public ::testing::Test {
protected:
    explicit BotScenario(std::map<std::string, int> saved) : run(saved) {}

    void TearDown() override {
        if (!HasFailure()) return;
        // The story without the per-frame traces, its end last.
        std::vector<std::string> story;
        for (const platform::LogLine& line : log->Lines()) {
            if (line.level != platform::LogLevel::Trace) story.push_back(line.text);
        }
        const std::size_t from = story.size() > 200 ? story.size() - 200 : 0;
        for (std::size_t i = from; i < story.size(); ++i) std::cerr << "  log: " << story[i] << "\n";
    }

    // Lets the bot play until it stops or `seconds` of game clock have passed.
    app::AutoplayBot& Play(double seconds) {
        app::AutoplayBot& bot =
            app::AutoplayBot::Create(run.scene, run.input, {.levelsToWin = 1, .stopWhenTrainBreaks = true});
        app::Screen last = app::Screen::None;
        const BaseBoss* lastBoss = nullptr;
        run.StepUntil(
            [&] {
                const app::Screen now = bot.screen();
                if (now != last) {
                    record.screensSeen.insert(now);
                    ++record.shows[now];
                    last = now;
                }
                const BaseBoss* boss = LevelManager::Instance().currentBoss.Get();
                if (boss && boss != lastBoss) record.bosses.push_back(boss);
                lastBoss = boss;
                return bot.outcome() != app::AutoplayBot::Outcome::Running;
            },
            seconds);
        return bot;
    }

    bool Saw(app::Screen screen) const { return record.screensSeen.count(screen) > 0; }

    platform::ScopedLogCapture log;
    GameSceneRun run;
    BotRecord record;
};

}  // namespace rg::scenario
