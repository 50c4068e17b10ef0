/*
 * Turns the tuning JSON into a GameTuning and gathers its mistakes in one list instead of stopping
 * at the first. Loading parses the file and hands it to FromJson, which starts from the struct's
 * defaults, lets one reader per section overwrite them, and then runs the checks that compare
 * fields with each other. The sections and helpers append to the same error list, and its growth
 * since entry decides whether a result is returned at all. Section order matters in one place: the
 * gift prices are checked against the level count read earlier. The bat's tour is checked by a
 * separate function, since it also needs the bat's own list of stops.
 */
#include "app/GameTuning.h"

#include "combat/BaseEnemy.h"
#include "view/BackgroundBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace rg::app {

using platform::DataErrors;
using platform::JsonReader;
using platform::Vector2;
using platform::Vector3;

namespace {

// Numbers of a JSON array of exactly `size` numbers, or nothing (after one error).
std::optional<std::vector<float>> Numbers(const nlohmann::json& value, std::size_t size, const std::string& where,
                                          DataErrors& errors) {
    // The array test is needed besides the size: an object such as {"x": 1, "y": 2} also has size
    // 2 and holds only numbers. Whole numbers count as numbers, so [1, -3] passes.
    if (!value.is_array() || value.size() != size ||
        !std::all_of(value.begin(), value.end(), [](const nlohmann::json& n) { return n.is_number(); })) {
        // The sample in the message has two numbers for size 2 and three for any other size, which
        // fits the two sizes asked for below.
        errors.push_back(fmt::format("{}: expected {} numbers such as {}, got {}", where, size,
                                     size == 2 ? "[1.5, -3]" : "[1.5, -3, 0]", platform::DescribeJson(value)));
        return std::nullopt;
    }
    std::vector<float> out;
    for (const auto& n : value) out.push_back(n.get<float>());
    return out;
}

// An absent key gives the fallback silently. A wrong value also gives the fallback, but Numbers
// has then added an error, so reading can go on while the final result is still refused.
// Coordinates have no range limit here.
Vector2 Point(JsonReader& reader, std::string_view key, Vector2 fallback, DataErrors& errors) {
    const nlohmann::json* value = reader.Raw(key);
    if (!value) return fallback;
    auto n = Numbers(*value, 2, reader.PathOf(key), errors);
    return n ? Vector2{(*n)[0], (*n)[1]} : fallback;
}

// Works as Point does, with exactly three numbers: [1, 2] is an error, not a vector whose z is
// filled in.
Vector3 Vector(JsonReader& reader, std::string_view key, Vector3 fallback, DataErrors& errors) {
    const nlohmann::json* value = reader.Raw(key);
    if (!value) return fallback;
    auto n = Numbers(*value, 3, reader.PathOf(key), errors);
    return n ? Vector3{(*n)[0], (*n)[1], (*n)[2]} : fallback;
}

// Stricter than a cast from a number: 3.0 is refused because JSON parsing stores it as a
// floating-point value. Both limits are inclusive. The fallback is returned as it is, without
// being held to the limits.
int WholeNumber(JsonReader& reader, std::string_view key, int fallback, int min, int max) {
    if (reader.Has(key)) {
        const nlohmann::json* value = reader.Raw(key);
        if (!value->is_number_integer()) {
            reader.Error(key, fmt::format("expected a whole number, got {}", platform::DescribeJson(*value)));
            return fallback;
        }
        // Read wide and narrowed only after the range test, so 3000000000 is reported with its
        // real value instead of being cut down to an int first.
        const auto number = value->get<long long>();
        if (number < min || number > max) {
            reader.Error(key, fmt::format("{} is outside {} to {}", number, min, max));
            return fallback;
        }
        return static_cast<int>(number);
    }
    reader.Raw(key);
    return fallback;
}

// An optional list of gift prices, one per level: empty when absent or wrong (after the errors).
std::vector<int> PricesByLevel(JsonReader& reader, std::string_view key, int levels, DataErrors& errors) {
    const nlohmann::json* list = reader.Array(key);
    // No list at all is fine and gives an empty result, while a list that is present but empty is
    // an error further down.
    if (!list) return {};
    std::vector<int> prices;
    bool sound = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& price = (*list)[i];
        if (!price.is_number_integer() || price.get<long long>() < 0 || price.get<long long>() > 1000000) {
            errors.push_back(fmt::format("{}[{}]: expected a whole number of coins from 0 to 1000000, got {}",
                                         reader.PathOf(key), i, platform::DescribeJson(price)));
            // Reading goes on after a bad price, so several wrong entries are reported in one run.
            sound = false;
            continue;
        }
        prices.push_back(price.get<int>());
    }
    // Levels past the list pay its last price; a price for a level that does not exist is a slip.
    if (list->empty() || static_cast<int>(list->size()) > levels) {
        reader.Error(key, fmt::format("{} prices for {} levels (levelManager.maxLevelPossible); one per level, "
                                      "the last also for the levels after it",
                                      list->size(), levels));
        sound = false;
    }
    // The prices are matched to levels by place, and bad entries were skipped above. From [50,
    // "x", 70] the vector holds 50 and 70, with 70 one level too early, so a list with any mistake
    // is dropped whole.
    return sound ? prices : std::vector<int>{};
}

// Runs `read` on every object of the array field `key` with a reader named "where.key[i]".
template <typename Read>
void EachObject(JsonReader& reader, std::string_view key, DataErrors& errors, Read read) {
    const nlohmann::json* list = reader.Array(key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The reader's name carries the index, so a mistake in the third entry is reported under
        // "[2]".
        JsonReader item((*list)[i], fmt::format("{}[{}]", reader.PathOf(key), i), errors);
        if (!item.IsObject()) continue;
        read(item, i);
        // The reader is given no list of known fields, so this has to come after `read` has asked
        // for the ones it uses.
        item.RejectUnknownFields();
    }
}

// Limit in both directions for single world coordinates: the camera's height, the train's riding x
// and a layer's y.
constexpr float kHuge = 1000;

// Fills the spawner field by field and checks only what one value can show by itself. Whatever
// depends on the number of points waits for CheckSpawner. A list that is present replaces the old
// one whole; it is not merged with it.
void ReadSpawner(JsonReader& r, GameTuning::EnemySpawner& s, DataErrors& errors) {
    s.position = Point(r, "position", s.position, errors);
    if (const nlohmann::json* points = r.Array("spawnPoints")) {
        s.spawnPoints.clear();
        for (std::size_t i = 0; i < points->size(); ++i) {
            auto n = Numbers((*points)[i], 2, fmt::format("{}[{}]", r.PathOf("spawnPoints"), i), errors);
            // A wrong point still takes its place as a zero point. With the third of six points
            // wrong, the list keeps six entries, so the later checks don't add a false complaint
            // about too few points or a mismatch with percentDirs.
            s.spawnPoints.push_back(n ? Vector2{(*n)[0], (*n)[1]} : Vector2{});
        }
    }
    if (const nlohmann::json* dirs = r.Array("percentDirs")) {
        s.percentDirs.clear();
        for (std::size_t i = 0; i < dirs->size(); ++i) {
            const auto& d = (*dirs)[i];
            if (!d.is_number()) {
                errors.push_back(fmt::format("{}[{}]: expected a number, got {}", r.PathOf("percentDirs"), i,
                                             platform::DescribeJson(d)));
            }
            // The 0 is a placeholder that keeps the later factors beside their own points. The
            // error just added makes sure it doesn't leave FromJson.
            s.percentDirs.push_back(d.is_number() ? d.get<float>() : 0.0f);
        }
    }
    s.enemySpawnPoses.clear();
    EachObject(r, "enemySpawnPoses", errors, [&](JsonReader& item, std::size_t i) {
        GameTuning::SpawnRange range;
        // Defaults to the entry's own place in the list. The checks in this code look a range up
        // by that place, not by this field.
        range.index = WholeNumber(item, "index", static_cast<int>(i), 0, 1000);
        range.startSpawnHour = WholeNumber(item, "startSpawnHour", 0, 0, 1000);
        range.endSpawnHour = WholeNumber(item, "endSpawnHour", 1, 0, 1000);
        s.enemySpawnPoses.push_back(range);
    });
    // The 0 to 1000 here is a coarse limit; the real one is the last spawn point, tested in
    // CheckSpawner.
    s.oldSpawnPos = WholeNumber(r, "oldSpawnPos", s.oldSpawnPos, 0, 1000);
}

// Compares the spawner's lists with each other once they have been read. It changes nothing and
// doesn't stop at a mistake, so one call can add several errors. `where` starts each message, and
// `enemyTypes` are indices into enemySpawnPoses.
void CheckSpawner(const GameTuning::EnemySpawner& s, const std::string& where, const std::vector<int>& enemyTypes,
                  DataErrors& errors) {
    const int points = static_cast<int>(s.spawnPoints.size());
    // The boss comes in at the sixth point.
    if (points < 6) {
        errors.push_back(fmt::format("{}.spawnPoints: {} points, at least 6 needed (the boss uses the sixth)",
                                     where, points));
    }
    if (s.percentDirs.size() != s.spawnPoints.size()) {
        errors.push_back(fmt::format("{}.percentDirs: {} factors for {} spawn points (one per point)", where,
                                     s.percentDirs.size(), s.spawnPoints.size()));
    }
    for (std::size_t i = 0; i < s.enemySpawnPoses.size(); ++i) {
        const auto& range = s.enemySpawnPoses[i];
        const std::string at = fmt::format("{}.enemySpawnPoses[{}]", where, i);
        // Both ends belong to the range, so points 3 to 4 give a difference of 1 and pass, while 3
        // to 3 gives 0 and fails. A reversed range gives a negative number and fails too.
        if (range.endSpawnHour - range.startSpawnHour < 1) {
            errors.push_back(fmt::format("{}: points {} to {}; a range needs at least two points, or the same "
                                         "point would come twice in a row",
                                         at, range.startSpawnHour, range.endSpawnHour));
        }
        // Points count from 0: with 8 points an end of 7 passes and 8 fails. The start needs no
        // test of its own, because the check above already demands that it lies below the end.
        if (range.endSpawnHour >= points) {
            errors.push_back(fmt::format("{}.endSpawnHour: {} is past the last spawn point ({})", at,
                                         range.endSpawnHour, points - 1));
        }
    }
    // Types are indices, so type 3 needs four ranges. With the default types 1, 2 and 3, the list
    // must therefore also have an entry at place 0.
    for (int type : enemyTypes) {
        if (type >= static_cast<int>(s.enemySpawnPoses.size())) {
            errors.push_back(fmt::format("{}.enemySpawnPoses: enemy type {} has no range ({} ranges, indexed by "
                                         "the enemy type)",
                                         where, type, s.enemySpawnPoses.size()));
        }
    }
    // With no points at all the limit becomes 1 instead of 0, so the default 0 passes and the
    // empty list isn't reported a second time here.
    if (s.oldSpawnPos >= std::max(points, 1)) {
        errors.push_back(fmt::format("{}.oldSpawnPos: {} is past the last spawn point ({})", where, s.oldSpawnPos,
                                     points - 1));
    }
}

}  // namespace

std::optional<GameTuning> GameTuning::FromJson(const nlohmann::json& json, const std::string& label,
                                               DataErrors& errors, const std::vector<int>& enemyTypes) {
    // The caller's list may already hold errors from other files. Comparing with this count at the
    // end makes only the new ones spoil the result.
    const std::size_t before = errors.size();
    GameTuning t;
    JsonReader root(json, label, errors);
    if (!root.IsObject()) return std::nullopt;
    // Messages read "tuning.json: levelManager.delayWarning: ...".
    auto path = [&label](std::string_view key) { return fmt::format("{}: {}", label, key); };
    // Runs `read` on one section with a reader named after it. When there is no object to read,
    // `read` doesn't run, so the defaults stay and the checks written inside that section are
    // skipped as well.
    auto section = [&](std::string_view key, auto read) {
        const nlohmann::json* object = root.Object(key);
        if (!object) return;
        JsonReader reader(*object, path(key), errors);
        read(reader);
        reader.RejectUnknownFields();
    };

    section("camera", [&](JsonReader& r) {
        t.camera.orthographicSize = r.Number("orthographicSize", t.camera.orthographicSize, 1, 100);
        t.camera.lockY = r.Number("lockY", t.camera.lockY, -kHuge, kHuge);
    });
    section("scaleCamera", [&](JsonReader& r) {
        auto& c = t.scaleCamera;
        c.originOrthor = r.Number("originOrthor", c.originOrthor, 0.1f, 100);
        c.canChangeOrthographicSize = r.Bool("canChangeOrthographicSize", c.canChangeOrthographicSize);
        c.punchDur = r.Number("punchDur", c.punchDur, 0, 10);
        c.vibrato = WholeNumber(r, "vibrato", c.vibrato, 0, 100);
        c.strength = Vector(r, "strength", c.strength, errors);
    });
    section("levelManager", [&](JsonReader& r) {
        auto& l = t.levelManager;
        // Must be read before the gifts section, which uses it as the longest allowed price list.
        l.maxLevelPossible = WholeNumber(r, "maxLevelPossible", l.maxLevelPossible, 1, 10000);
        l.delayToStartCheckpoint = r.Number("delayToStartCheckpoint", l.delayToStartCheckpoint, 0, 60);
        l.delaySpawnEnemyNextWave = r.Number("delaySpawnEnemyNextWave", l.delaySpawnEnemyNextWave, 0, 60);
        l.delayWarning = r.Number("delayWarning", l.delayWarning, 0, 60);
        l.startToBeforeBarrierTime = r.Number("startToBeforeBarrierTime", l.startToBeforeBarrierTime, 0.05f, 60);
    });
    section("enemySpawner", [&](JsonReader& r) { ReadSpawner(r, t.enemySpawner, errors); });
    section("stationPoint", [&](JsonReader& r) {
        auto& p = t.stationPoint;
        p.position = Point(r, "position", p.position, errors);
        p.startPoint = Point(r, "startPoint", p.startPoint, errors);
        p.beforeBarierPoint = Point(r, "beforeBarierPoint", p.beforeBarierPoint, errors);
        p.endPoint = Point(r, "endPoint", p.endPoint, errors);
        // Points left out of the file take part with their defaults. Setting only startPoint to x
        // 2 fails, since the default beforeBarierPoint lies at 2.5. Equal values fail too.
        if (!(p.startPoint.x > p.beforeBarierPoint.x && p.beforeBarierPoint.x > p.endPoint.x)) {
            errors.push_back(fmt::format("{}: the station slides in from the right and leaves to the left, so "
                                         "startPoint.x ({}) > beforeBarierPoint.x ({}) > endPoint.x ({})",
                                         r.Where(), p.startPoint.x, p.beforeBarierPoint.x, p.endPoint.x));
        }
    });
    section("station", [&](JsonReader& r) {
        t.station.checkpointGateX = r.Number("checkpointGateX", t.station.checkpointGateX, 0, 50);
        t.station.stationGateX = r.Number("stationGateX", t.station.stationGateX, 0, 50);
    });
    section("train", [&](JsonReader& r) {
        auto& tr = t.train;
        tr.position = Point(r, "position", tr.position, errors);
        tr.trainTarget = r.Number("trainTarget", tr.trainTarget, -kHuge, kHuge);
        tr.durrationFillAmount = r.Number("durrationFillAmount", tr.durrationFillAmount, 0, 10);
        tr.forceSmokeFx = Vector(r, "forceSmokeFx", tr.forceSmokeFx, errors);
        // The movement tells idle from move by the name.
        auto animation = [&r](std::string_view key, std::string& name, bool idle) {
            name = r.Text(key, name);
            // An error when the name's content and the expected kind disagree: "Run" fails as an
            // idle, "IdleMove" fails as a move. The search is case-sensitive, so "idle1" doesn't
            // count as an idle. A default name is tested as well.
            if ((name.find("Idle") != std::string::npos) != idle) {
                r.Error(key, fmt::format("\"{}\" {} contain \"Idle\"", name, idle ? "must" : "must not"));
            }
        };
        animation("idle1Anim", tr.idle1Anim, true);
        animation("idle2Anim", tr.idle2Anim, true);
        animation("moveState1Anim", tr.moveState1Anim, false);
        animation("moveState2Anim", tr.moveState2Anim, false);
        tr.dieAnim = r.Text("dieAnim", tr.dieAnim);
        tr.hitNormalAnim = r.Text("hitNormalAnim", tr.hitNormalAnim);
        tr.hitHalfAnim = r.Text("hitHalfAnim", tr.hitHalfAnim);
        tr.colliderSize = Point(r, "colliderSize", tr.colliderSize, errors);
        tr.colliderOffset = Point(r, "colliderOffset", tr.colliderOffset, errors);
        if (!(tr.colliderSize.x > 0 && tr.colliderSize.y > 0)) {
            r.Error("colliderSize", fmt::format("[{}, {}] is not a box; both sides must be positive",
                                                tr.colliderSize.x, tr.colliderSize.y));
        }
    });
    section("parallax", [&](JsonReader& r) {
        t.parallax.speedMove = r.Number("speedMove", t.parallax.speedMove, 0, 100);
        t.parallax.tileWidth = r.Number("tileWidth", t.parallax.tileWidth, 1, 1000);
        EachObject(r, "layers", errors, [&](JsonReader& item, std::size_t i) {
            Layer layer;
            layer.name = item.Text("name", "");
            const auto& known = BackgroundLayerNames();
            if (std::find(known.begin(), known.end(), layer.name) == known.end()) {
                std::string names;
                for (const std::string& name : known) names += (names.empty() ? "" : ", ") + name;
                item.Error("name", fmt::format("no layer art is called \"{}\" ({})", layer.name, names));
            }
            // The rest of the layer is read and stored even after a wrong name, so its other
            // mistakes show up in the same run and the count of layers below stays right.
            layer.parallaxEffect = item.Number("parallaxEffect", layer.parallaxEffect, 0, 10);
            layer.y = item.Number("y", layer.y, -kHuge, kHuge);
            // Without a value the order follows the place in the list: the first layer gets -100,
            // the third -98. Layers that give their own number don't shift the others.
            layer.sortingOrder = WholeNumber(item, "sortingOrder", static_cast<int>(i) - 100, -10000, 10000);
            t.parallax.layers.push_back(std::move(layer));
        });
        if (t.parallax.layers.size() < 3) {
            errors.push_back(fmt::format("{}.layers: {} layers, at least 3 needed (sky, hills, ground)", r.Where(),
                                         t.parallax.layers.size()));
        }
    });
    section("loadingUi", [&](JsonReader& r) {
        auto& l = t.loadingUi;
        l.fadingTime = r.Number("fadingTime", l.fadingTime, 0, 10);
        l.firstLoadingTime = r.Number("firstLoadingTime", l.firstLoadingTime, 0, 30);
        l.lastLoadingTime = r.Number("lastLoadingTime", l.lastLoadingTime, 0, 30);
    });
    section("selectAbility", [&](JsonReader& r) {
        auto& a = t.selectAbility;
        a.delayScroll = r.Number("delayScroll", a.delayScroll, 0, 10);
        a.snapTweenTime = r.Number("snapTweenTime", a.snapTweenTime, 0, 10);
        if (const nlohmann::json* reels = r.Array("reels")) {
            if (reels->size() != a.reels.size()) {
                // Fewer reels are as wrong as more. Leaving the field out is fine and keeps the
                // default reels.
                r.Error("reels", fmt::format("{} reels, the machine has exactly {}", reels->size(), a.reels.size()));
            }
        }
        EachObject(r, "reels", errors, [&](JsonReader& item, std::size_t i) {
            // Reels past the machine's count were reported above; without this return they would
            // index past the end of a.reels.
            if (i >= a.reels.size()) return;
            auto& reel = a.reels[i];
            reel.height = item.Number("height", reel.height, 10, 2000);
            reel.offsetPosition = item.Number("offsetPosition", reel.offsetPosition, -2000, 2000);
            reel.speedSpin = item.Number("speedSpin", reel.speedSpin, 1, 100000);
            reel.loopCount = WholeNumber(item, "loopCount", reel.loopCount, 1, 100);
        });
    });
    section("gifts", [&](JsonReader& r) {
        t.gifts.boostsPrice = WholeNumber(r, "boostsPrice", t.gifts.boostsPrice, 0, 1000000);
        t.gifts.healthsPrice = WholeNumber(r, "healthsPrice", t.gifts.healthsPrice, 0, 1000000);
        // Relies on levelManager having been read. With maxLevelPossible at 20, a list of 15
        // prices is fine; read before that section, it would be measured against the default of 10
        // and refused.
        t.gifts.boostsPriceByLevel = PricesByLevel(r, "boostsPriceByLevel", t.levelManager.maxLevelPossible, errors);
        t.gifts.healthsPriceByLevel = PricesByLevel(r, "healthsPriceByLevel", t.levelManager.maxLevelPossible, errors);
    });
    section("egg", [&](JsonReader& r) {
        t.egg.speedMove = r.Number("speedMove", t.egg.speedMove, 0.01f, 30);
        t.egg.delayMoveToUi = r.Number("delayMoveToUi", t.egg.delayMoveToUi, 0, 30);
    });
    section("winPopup", [&](JsonReader& r) {
        auto& w = t.winPopup;
        if (const nlohmann::json* rates = r.Array("coinRates")) {
            w.coinRates.clear();
            for (std::size_t i = 0; i < rates->size(); ++i) {
                const auto& rate = (*rates)[i];
                if (!rate.is_number_integer() || rate.get<long long>() < 1 || rate.get<long long>() > 100) {
                    errors.push_back(fmt::format("{}[{}]: expected a whole multiplier from 1 to 100, got {}",
                                                 r.PathOf("coinRates"), i, platform::DescribeJson(rate)));
                    // Unlike the spawner's lists, a bad rate leaves no placeholder. One wrong rate
                    // among six therefore gives two errors: its own and the one about five rates
                    // being too few.
                    continue;
                }
                w.coinRates.push_back(rate.get<int>());
            }
            // Five bands and the exact end point, which pays the sixth rate.
            if (w.coinRates.size() < 6) {
                r.Error("coinRates", fmt::format("{} rates, at least 6 needed (five bands and the end point)",
                                                 w.coinRates.size()));
            }
        }
        w.delayNothankButton = r.Number("delayNothankButton", w.delayNothankButton, 0, 60);
        w.triangleMoveDur = r.Number("triangleMoveDur", w.triangleMoveDur, 0.05f, 60);
        w.scaleWidth = r.Number("scaleWidth", w.scaleWidth, 10, 1080);
    });
    section("pools", [&](JsonReader& r) {
        auto& p = t.pools;
        constexpr int kMost = 10000;
        p.gunBullets = WholeNumber(r, "gunBullets", p.gunBullets, 0, kMost);
        p.gunMuzzles = WholeNumber(r, "gunMuzzles", p.gunMuzzles, 0, kMost);
        p.gunImpacts = WholeNumber(r, "gunImpacts", p.gunImpacts, 0, kMost);
        p.damageTexts = WholeNumber(r, "damageTexts", p.damageTexts, 0, kMost);
        p.floatingTexts = WholeNumber(r, "floatingTexts", p.floatingTexts, 0, kMost);
        p.routines = WholeNumber(r, "routines", p.routines, 0, kMost);
        p.tweens = WholeNumber(r, "tweens", p.tweens, 0, kMost);
        p.sequences = WholeNumber(r, "sequences", p.sequences, 0, kMost);
        p.sequenceItems = WholeNumber(r, "sequenceItems", p.sequenceItems, 0, 100);
        // Reads a list whose places are pool slots. A bad entry becomes 0 instead of being
        // skipped, so [4, "x", 2] gives 4, 0, 2 and the last count stays with its own slot. The
        // length isn't compared with the number of slots.
        auto counts = [&](std::string_view key, std::vector<int>& out) {
            const nlohmann::json* list = r.Array(key);
            if (!list) return;
            out.clear();
            for (std::size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& v = (*list)[i];
                if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kMost) {
                    r.Error(key, fmt::format("entry {} is {}, expected a whole number from 0 to {}", i,
                                             platform::DescribeJson(v), kMost));
                    out.push_back(0);
                } else {
                    out.push_back(v.get<int>());
                }
            }
        };
        counts("enemies", p.enemies);
        counts("enemyDeathFx", p.enemyDeathFx);
        counts("enemyBullets", p.enemyBullets);
        counts("enemyMeleeAttackFx", p.enemyMeleeAttackFx);
        counts("enemyImpactFx", p.enemyImpactFx);
        counts("seeds", p.seeds);
        counts("abilityFx", p.abilityFx);
    });
    section("revival", [&](JsonReader& r) {
        t.revival.delayLoseTime = WholeNumber(r, "delayLoseTime", t.revival.delayLoseTime, 1, 60);
    });
    section("bounds", [&](JsonReader& r) {
        t.bounds.left = Point(r, "left", t.bounds.left, errors);
        t.bounds.right = Point(r, "right", t.bounds.right, errors);
        t.bounds.top = Point(r, "top", t.bounds.top, errors);
        t.bounds.bot = Point(r, "bot", t.bounds.bot, errors);
    });
    section("playArea", [&](JsonReader& r) {
        auto& a = t.playArea;
        a.center = Point(r, "center", a.center, errors);
        a.size = Point(r, "size", a.size, errors);
        a.thickness = r.Number("thickness", a.thickness, 0.1f, 100);
        // The camera shows 10.8 x 19.2 units; bullets and bats live inside the walls.
        if (!(a.size.x >= 10.8f && a.size.y >= 19.2f)) {
            r.Error("size", fmt::format("[{}, {}] is smaller than the view (10.8 x 19.2); bullets would vanish on "
                                        "screen",
                                        a.size.x, a.size.y));
        }
    });
    // Has to stay after the last section call: a section read below this line would not yet have
    // been asked for.
    root.RejectUnknownFields();

    // These must be present although the struct has defaults. For the spawner and the parallax the
    // default lists are empty, and the checks on them would not run for an absent section.
    for (const char* required : {"levelManager", "enemySpawner", "stationPoint", "parallax"}) {
        if (!json.contains(required)) errors.push_back(fmt::format("{}: {}: missing section", label, required));
    }
    // Skipped when the section is absent, since its empty lists would bury the one useful message
    // under several that follow from it.
    if (json.contains("enemySpawner")) CheckSpawner(t.enemySpawner, path("enemySpawner"), enemyTypes, errors);
    // A single new error withholds the whole result, so the fallbacks and placeholders used to
    // keep reading don't reach the caller.
    if (errors.size() != before) return std::nullopt;
    return t;
}

// Gathers the points the bat can stop at from two sources, its spawn range and its tour, and
// checks the factor of each. For a tour of 5, 2, 5 and a range of 1 to 3, the stops checked are 1,
// 2, 3 and 5.
void CheckBatTour(const GameTuning::EnemySpawner& spawner, const std::vector<int>& hourPosLoop,
                  const std::string& label, DataErrors& errors) {
    std::vector<int> stops = hourPosLoop;
    const auto bat = static_cast<std::size_t>(EnemyName::BatCreep);
    // Without a range for the bat, only the tour's stops are checked.
    if (bat < spawner.enemySpawnPoses.size()) {
        const auto& range = spawner.enemySpawnPoses[bat];
        for (int k = range.startSpawnHour; k <= range.endSpawnHour; ++k) stops.push_back(k);
    }
    std::sort(stops.begin(), stops.end());
    // std::unique drops only neighbouring repeats, hence the sort before it. Each bad stop is then
    // reported once, however often the tour returns to it.
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (int stop : stops) {
        const auto at = static_cast<std::size_t>(stop);
        // The tour's numbers come from the caller, so they may be negative or too large. This
        // branch has to come first, because the next one indexes percentDirs with the stop.
        if (stop < 0 || at >= spawner.percentDirs.size()) {
            errors.push_back(fmt::format("{}: enemySpawner.percentDirs: the bat visits spawn point {}, which has no "
                                         "factor ({} factors)",
                                         label, stop, spawner.percentDirs.size()));
        } else if (spawner.percentDirs[at] == 0) {
            // Only a factor of exactly 0 is refused; small or negative ones pass.
            errors.push_back(fmt::format("{}: enemySpawner.percentDirs[{}]: 0 would put every bat at spawn point {} "
                                         "on the world origin; the bat visits it (its spawn range or bat.json's "
                                         "hourPosLoop)",
                                         label, stop, stop));
        }
    }
}

std::optional<GameTuning> GameTuning::Load(const std::string& path, DataErrors& errors) {
    // Messages carry just the file's name: "assets/data/tuning.json" becomes "tuning.json".
    const std::string label = std::filesystem::path(path).filename().string();
    auto json = platform::ReadJsonFile(path, label, errors);
    if (!json) return std::nullopt;
    // Uses the default enemy types of FromJson. A caller whose level table names other types has
    // to call FromJson with its own list.
    return FromJson(*json, label, errors);
}

}  // namespace rg::app
