/*
 * Checks loaded designer data against the rules the game relies on and collects every violation
 * instead of stopping at the first. Run visits the five sources in turn and skips those that were
 * not read cleanly; a check that needs a second table also tests that table's usable flag. Paths
 * are built up on the way down, from level to checkpoint, wave, turn and enemy group, so each
 * problem can be placed at its field. RunDataCheck wraps loading and checking for a command line,
 * printing the problems and returning an exit status.
 */
#include "core/GameDataCheck.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace rg {
namespace {

class Checker {
public:
    // Keeps references only, so the data and the rules must outlive the checker; CheckGameData
    // uses it within a single expression.
    Checker(const GameData& data, const DataCheckRules& rules) : data_(data), rules_(rules) {}

    DataProblems Run() {
        if (data_.levelSource.usable) CheckLevels();
        if (data_.trainSource.usable) CheckTrains();
        if (data_.gunSource.usable) CheckGuns();
        if (data_.expSource.usable) CheckExperience();
        if (data_.bossSource.usable) CheckBosses();
        // Moves the list out, so a checker is good for one run.
        return std::move(problems_);
    }

private:
    void Add(const DataSource& source, const std::string& path, const std::string& what) {
        problems_.push_back(source.At(path, what));
    }

    void CheckLevels() {
        const DataSource& source = data_.levelSource;
        const auto& levels = data_.levelData.levels;
        if (levels.empty()) Add(source, "levels", "the table is empty; entry 0 must be the placeholder");
        // Starts at the first level the table lacks. With 3 entries (0 to 2) and a maximum of 5,
        // levels 3, 4 and 5 are each reported; the floor of 1 keeps an empty table from reporting
        // the placeholder as a level.
        for (int level = std::max<int>(1, static_cast<int>(levels.size())); level <= rules_.maxLevelPossible; ++level) {
            Add(source, "levels", fmt::format("no entry for level {} (levels 1 to {} must exist)", level,
                                              rules_.maxLevelPossible));
        }
        // Entry 0 is the placeholder and is not checked. Levels beyond maxLevelPossible are
        // checked as well.
        for (size_t l = 1; l < levels.size(); ++l) {
            const std::string levelPath = ElementPath("levels", l);
            const auto& checkpoints = levels[l].checkpointStations;
            if (checkpoints.empty()) Add(source, levelPath, fmt::format("level {} has no checkpoint", l));
            for (size_t c = 0; c < checkpoints.size(); ++c) {
                CheckCheckpoint(checkpoints[c], ElementPath(MemberPath(levelPath, "checkpointStations"), c));
            }
        }
    }

    void CheckCheckpoint(const CheckpointStation& checkpoint, const std::string& path) {
        const DataSource& source = data_.levelSource;
        if (checkpoint.moveToCheckpointDuration <= 0 || checkpoint.moveToCheckpointDuration > kMaxRideSeconds) {
            Add(source, MemberPath(path, "moveToCheckpointDuration"),
                fmt::format("riding time must be 1 to {} seconds, found {}", kMaxRideSeconds,
                            checkpoint.moveToCheckpointDuration));
        }
        if (checkpoint.waves.empty()) Add(source, MemberPath(path, "waves"), "checkpoint has no wave");
        for (size_t w = 0; w < checkpoint.waves.size(); ++w) {
            const Wave& wave = checkpoint.waves[w];
            const std::string wavePath = ElementPath(MemberPath(path, "waves"), w);
            if (wave.turns.empty()) Add(source, MemberPath(wavePath, "turns"), "wave has no turn");
            for (size_t t = 0; t < wave.turns.size(); ++t) {
                CheckTurn(wave.turns[t], ElementPath(MemberPath(wavePath, "turns"), t));
            }
        }
    }

    void CheckTurn(const Turn& turn, const std::string& path) {
        const DataSource& source = data_.levelSource;
        if (turn.enemies.empty()) Add(source, MemberPath(path, "enemies"), "turn has no enemy group");
        for (size_t e = 0; e < turn.enemies.size(); ++e) {
            const Enemy& group = turn.enemies[e];
            const std::string groupPath = ElementPath(MemberPath(path, "enemies"), e);
            const auto& types = rules_.enemyTypes;
            // The types are a list rather than a range, so the known ones may have gaps.
            if (std::find(types.begin(), types.end(), group.index) == types.end()) {
                Add(source, MemberPath(groupPath, "index"),
                    fmt::format("unknown enemy type {} (known: {})", group.index, fmt::join(types, ", ")));
            }
            CheckCountAndRates(group, groupPath);
        }
        // The boss is optional, so its fields are judged only when the turn has one.
        if (!turn.HasBoss()) return;
        const std::string bossPath = MemberPath(path, "boss");
        // With an unreadable boss table every index would look out of range, so only this test is
        // skipped; the count and rates below are still checked.
        if (data_.bossSource.usable) {
            const int size = static_cast<int>(data_.bossData.baseBoss.size());
            // Index 0 means no boss, so a table of 4 entries allows 1 to 3. The message has a
            // second form because a table with only the placeholder has no range to name.
            if (turn.boss.index < 1 || turn.boss.index >= size) {
                Add(source, MemberPath(bossPath, "index"),
                    size > 1 ? fmt::format("boss index {} is outside the boss table (1 to {})", turn.boss.index,
                                           size - 1)
                             : fmt::format("boss index {} but the boss table has no boss", turn.boss.index));
            }
        }
        CheckCountAndRates(turn.boss, bossPath);
    }

    // Serves both enemy groups and bosses, since a turn's boss is described by the same record.
    void CheckCountAndRates(const Enemy& enemy, const std::string& path) {
        const DataSource& source = data_.levelSource;
        if (enemy.count < 1 || enemy.count > kMaxGroupCount) {
            Add(source, MemberPath(path, "count"),
                fmt::format("count must be 1 to {}, found {}", kMaxGroupCount, enemy.count));
        }
        // Written as a negated range because NaN fails every comparison: "rate <= 0 || rate >
        // kMaxRate" would let it through, while this form reports it. The other float checks here
        // follow the same pattern.
        if (!(enemy.damageRate > 0.0f && enemy.damageRate <= kMaxRate)) {
            Add(source, MemberPath(path, "damageRate"),
                fmt::format("damage rate must be above 0 and at most {}, found {}", kMaxRate, enemy.damageRate));
        }
        if (!(enemy.hpRate > 0.0f && enemy.hpRate <= kMaxRate)) {
            Add(source, MemberPath(path, "hpRate"),
                fmt::format("health rate must be above 0 and at most {}, found {}", kMaxRate, enemy.hpRate));
        }
    }

    void CheckTrains() {
        const DataSource& source = data_.trainSource;
        const auto& trains = data_.trainData.trains;
        if (trains.empty()) Add(source, "trains", "no train (the saved train index starts at 0)");
        for (size_t i = 0; i < trains.size(); ++i) {
            if (trains[i].hp < 1) {
                Add(source, MemberPath(ElementPath("trains", i), "hp"),
                    fmt::format("health must be at least 1, found {}", trains[i].hp));
            }
        }
    }

    void CheckGuns() {
        const DataSource& source = data_.gunSource;
        const auto& guns = data_.gunData.guns;
        if (guns.empty()) Add(source, "guns", "no gun (the saved gun index starts at 0)");
        for (size_t i = 0; i < guns.size(); ++i) {
            const GunInfo& gun = guns[i];
            const std::string path = ElementPath("guns", i);
            if (gun.damage < 1) Add(source, MemberPath(path, "damage"), fmt::format("damage must be at least 1, found {}", gun.damage));
            if (!(gun.shootDuration > 0.0f)) {
                Add(source, MemberPath(path, "shootDuration"),
                    fmt::format("time between shots must be above 0 seconds, found {}", gun.shootDuration));
            }
            if (!(gun.critPercent >= 0.0f && gun.critPercent <= 100.0f)) {
                Add(source, MemberPath(path, "critPercent"),
                    fmt::format("critical chance must be 0 to 100 percent, found {}", gun.critPercent));
            }
            if (!(gun.damageCritPercent >= 0.0f)) {
                Add(source, MemberPath(path, "damageCritPercent"),
                    fmt::format("critical bonus must not be negative, found {}", gun.damageCritPercent));
            }
        }
    }

    void CheckExperience() {
        const DataSource& source = data_.expSource;
        const TrainExpData& table = data_.trainExpData;

        // Recomputes the thresholds from a copy of expInput, leaving the loaded table untouched,
        // to detect an exps list that was not regenerated after its input changed. If the input is
        // rejected, the exception's text becomes the problem, and the stored exps are still
        // checked below.
        TrainExpData rebuilt;
        rebuilt.expInput = table.expInput;
        try {
            rebuilt.UpdateExp();
            if (rebuilt.exps != table.exps) {
                Add(source, "exps", "does not match expInput (run: railguard-author update-exp)");
            }
        } catch (const ExpInputError& error) {
            Add(source, "expInput", error.what());
        }

        const auto& exps = table.exps;
        if (exps.size() < 3) {
            Add(source, "exps", fmt::format("needs 0, 0 and at least one threshold, found {} entries", exps.size()));
            // The checks below index entries 0 and 1 and take the last one as a threshold, so a
            // shorter table cannot go on.
            return;
        }
        if (exps[0] != 0 || exps[1] != 0) Add(source, "exps", "must start with 0, 0 (the train starts at level 1)");
        bool rising = true;
        // Starts at 2 because entries 0 and 1 are both 0 and would fail the strict comparison. For
        // 0, 0, 100, 90 the problem lands on index 3, since 90 is not above 100.
        for (size_t i = 2; i < exps.size(); ++i) {
            if (exps[i] <= exps[i - 1]) {
                Add(source, ElementPath("exps", i),
                    fmt::format("threshold {} of level {} is not above the one before ({})", exps[i], i, exps[i - 1]));
                rising = false;
            }
        }
        // The length check takes the last entry as the highest threshold, which holds only for a
        // rising table. It also needs the levels to add up what they can give.
        if (rising && data_.levelSource.usable) CheckTableLength();
    }

    // The train reads the threshold after its new level, so reaching the last entry would read
    // past the table; no level may give that much experience.
    void CheckTableLength() {
        const auto& levels = data_.levelData.levels;
        const int last = data_.trainExpData.exps.back();
        // Levels missing from the table were reported by CheckLevels, so the loop stops at the
        // last one present. An empty table gives -1 and the loop does not run.
        const int lastLevel = std::min<int>(rules_.maxLevelPossible, static_cast<int>(levels.size()) - 1);
        const long long bossCeiling = BossKillCeiling();
        for (int l = 1; l <= lastLevel; ++l) {
            long long most = 0;
            for (const CheckpointStation& checkpoint : levels[static_cast<size_t>(l)].checkpointStations) {
                for (const Wave& wave : checkpoint.waves) {
                    for (const Turn& turn : wave.turns) {
                        for (const Enemy& group : turn.enemies) {
                            // Widened before multiplying so that large counts cannot overflow an
                            // int. A negative count, already reported by CheckCountAndRates,
                            // counts as 0 so that it cannot lower the total and hide a table that
                            // is too short.
                            most += static_cast<long long>(std::max(group.count, 0)) * rules_.maxExpPerEnemyKill;
                        }
                        if (turn.HasBoss()) most += bossCeiling;
                    }
                }
            }
            // Equality is a problem too, because reaching the last threshold is already too far.
            // If a level can give 450, a last threshold of 450 is reported and 451 passes. Each
            // level is measured on its own, without adding up earlier ones.
            if (most >= last) {
                Add(data_.expSource, "expInput",
                    fmt::format("too short: level {} can give up to {} experience but the last threshold is {}; "
                                "add thresholds",
                                l, most, last));
            }
        }
    }

    // An upper bound for one boss kill, used for whichever boss a turn names. Without seed values
    // or a usable boss table it falls back to the fixed maximum in the rules; otherwise it is the
    // largest seed value times seed count over the real bosses, and 0 if there are none.
    long long BossKillCeiling() const {
        if (!rules_.seedExp || !data_.bossSource.usable) return rules_.maxExpPerBossKill;
        long long most = 0;
        const auto& bosses = data_.bossData.baseBoss;
        for (size_t i = 1; i < bosses.size(); ++i) {
            const int type = bosses[i].expSeedType;
            // Also keeps the type within the indexes 0 to 2 used on the next line.
            if (type < 0 || type > 2) continue;  // reported by CheckBosses
            const double exp = (*rules_.seedExp)[static_cast<size_t>(type)] * std::max(bosses[i].expSeedCount, 0);
            // Rounds up so that the bound is never below the exact product: a seed value of 2.5
            // with a count of 3 gives 7.5, which counts as 8.
            most = std::max(most, static_cast<long long>(std::ceil(exp)));
        }
        return most;
    }

    void CheckBosses() {
        const DataSource& source = data_.bossSource;
        const auto& bosses = data_.bossData.baseBoss;
        if (bosses.empty()) {
            Add(source, "baseBoss", "entry 0, the no-boss placeholder {\"kind\": \"None\"}, is missing");
            // Entry 0 is read next, so an empty table has to end here.
            return;
        }
        if (bosses[0].kind != BossKind::None) {
            Add(source, ElementPath("baseBoss", 0),
                "entry 0 is never spawned (boss index 0 means no boss); make it {\"kind\": \"None\"}");
        }
        for (size_t i = 1; i < bosses.size(); ++i) {
            const BossTemplate& boss = bosses[i];
            const std::string path = ElementPath("baseBoss", i);
            if (boss.kind == BossKind::None) {
                Add(source, MemberPath(path, "kind"), "only entry 0 may be the placeholder None");
                // A misplaced placeholder gets this one problem; going on would judge its fields
                // as if it were a real boss.
                continue;
            }
            // Comparing as double lets one helper serve integer and float fields alike, and the
            // negated test also reports NaN. The floor itself is accepted: Hp 1 passes and 0 is
            // reported.
            auto atLeast = [&](const char* field, double value, double floor, const char* what) {
                if (!(value >= floor)) Add(source, MemberPath(path, field), fmt::format("{}, found {}", what, value));
            };
            atLeast("Hp", boss.Hp, 1, "health must be at least 1");
            atLeast("BaseDamage", boss.BaseDamage, 1, "damage must be at least 1");
            if (!(boss.speedMove > 0.0f)) {
                Add(source, MemberPath(path, "speedMove"), fmt::format("speed must be above 0, found {}", boss.speedMove));
            }
            // BossKillCeiling skips types outside this range and counts on their being reported
            // here, so the two ranges must change together.
            if (boss.expSeedType < 0 || boss.expSeedType > 2) {
                Add(source, MemberPath(path, "expSeedType"),
                    fmt::format("seed type must be 0 (blue), 1 (orange) or 2 (red), found {}", boss.expSeedType));
            }
            atLeast("expSeedCount", boss.expSeedCount, 0, "seed count must not be negative");
            atLeast("delayTimeStartAttack", boss.delayTimeStartAttack, 0, "delay must not be negative");
            atLeast("delayTimeAttack80", boss.delayTimeAttack80, 0, "delay must not be negative");
            atLeast("delayTimeAttack5080", boss.delayTimeAttack5080, 0, "delay must not be negative");
            atLeast("delayTimeAttack50", boss.delayTimeAttack50, 0, "delay must not be negative");
        }
    }

    const GameData& data_;
    const DataCheckRules& rules_;
    DataProblems problems_;
};

}  // namespace

DataProblems CheckGameData(const GameData& data, const DataCheckRules& rules) {
    return Checker(data, rules).Run();
}

int RunDataCheck(const std::string& dataFolder, std::ostream& out, const DataCheckRules& rules) {
    GameDataLoad load = LoadGameData(dataFolder, rules);
    if (load.problems.empty()) {
        // Data is present exactly when the problem list is empty, which makes this dereference
        // valid.
        const GameData& data = *load.data;
        // The counts leave out the placeholders: entry 0 of the levels and bosses, and the two
        // leading zeros of the thresholds. The unsigned subtractions cannot wrap, because an empty
        // level or boss table, or fewer than 3 thresholds, would have been reported as a problem.
        out << fmt::format("{}: data OK ({} levels, {} trains, {} guns, {} experience thresholds, {} bosses)\n",
                           dataFolder, data.levelData.levels.size() - 1, data.trainData.trains.size(),
                           data.gunData.guns.size(), data.trainExpData.exps.size() - 2,
                           data.bossData.baseBoss.size() - 1);
        return 0;
    }
    // Problems come out in list order, first those from reading and then those from checking, one
    // per line with a total at the end. The result is 1 however many there are.
    for (const DataProblem& problem : load.problems) out << problem.ToString() << '\n';
    out << fmt::format("{}: {} data problem{} found\n", dataFolder, load.problems.size(),
                       load.problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace rg
