/*
 * Turns parsed JSON into the designer records and records back into formatted text. When loading,
 * ReadJsonFile and ParseJsonText produce the tree, then a Read function walks it downwards,
 * handing on the path of each element so that a problem can name its place. Problems collect in
 * the shared reader, and a bad record keeps its defaults instead of ending the walk. When saving,
 * a ToJson overload builds the tree, FormatDataJson lays it out and WriteTextFileAtomically stores
 * it. A reader and its ToJson must agree on member names and on which members may be absent, or a
 * saved file will not read back.
 */
#include "core/GameDataJson.h"

#include "audio/SoundData.h"

#include "platform/BoundedInput.h"
#include "platform/FileSystem.h"

#include <charconv>
#include <fmt/format.h>
#include <system_error>

namespace rg {
namespace {

// Floats are stored with the fewest digits that read back as the same float, so 1.2f is
// written "1.2" and not "1.2000000476837158".
Json FloatJson(float value) {
    // The shortest text of a float fits easily in 64 characters, so no allocation is needed.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Starts as the plain widened value, so if to_chars fails the result is still the same number,
    // only printed with more digits.
    double shortest = value;
    // Reading the text back as a double is what shortens the output: 1.2f gives the text "1.2",
    // which becomes the double nearest to 1.2, and the library prints that as 1.2 again.
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

// ---- level table ----

Json EnemyJson(const Enemy& enemy) {
    // Used for enemy groups and for the boss of a turn. The two rates are written even though
    // ReadEnemy lets them be absent, so a saved file shows the values in force.
    Json json = Json::object();
    if (!enemy.name.empty()) json["name"] = enemy.name;
    json["index"] = enemy.index;
    json["count"] = enemy.count;
    json["damageRate"] = FloatJson(enemy.damageRate);
    json["hpRate"] = FloatJson(enemy.hpRate);
    return json;
}

// Starts the object of a record whose name is optional. An empty name writes no member, which the
// readers accept because they ask for "name" as not required.
Json Named(const std::string& name) {
    Json json = Json::object();
    if (!name.empty()) json["name"] = name;
    return json;
}

// The list given to Object names the members this record knows, so a new field has to be added
// there as well as read below. A trailing false marks a member that may be absent; the field then
// keeps the default of Enemy.
Enemy ReadEnemy(const Json& value, const std::string& path, JsonRecordReader& reader) {
    Enemy enemy;
    if (!reader.Object(value, path, {"name", "index", "count", "damageRate", "hpRate"})) return enemy;
    reader.Text(value, path, "name", enemy.name, false);
    reader.Int(value, path, "index", enemy.index);
    reader.Int(value, path, "count", enemy.count);
    reader.Float(value, path, "damageRate", enemy.damageRate, false);
    reader.Float(value, path, "hpRate", enemy.hpRate, false);
    return enemy;
}

// Reads every element of the array member `key` with `readOne`, appending to `out`.
template <typename T, typename ReadOne>
void ReadList(const Json& object, const std::string& path, std::string_view key, JsonRecordReader& reader,
              std::vector<T>& out, ReadOne readOne) {
    // Without a usable array there is nothing to walk, and `out` stays as it was.
    const Json* array = reader.Array(object, path, key);
    if (!array) return;
    const std::string listPath = MemberPath(path, key);
    for (size_t i = 0; i < array->size(); ++i) {
        // An element is appended even when readOne met problems in it. That keeps record i at the
        // same position as element i of the file, so a later message that names a record by its
        // index still points to the right place.
        out.push_back(readOne((*array)[i], ElementPath(listPath, i)));
    }
}

// Like the other record readers, returns a default record when the value is not a usable object,
// so the caller still gets an entry for it.
Turn ReadTurn(const Json& value, const std::string& path, JsonRecordReader& reader) {
    Turn turn;
    if (!reader.Object(value, path, {"name", "enemies", "boss"})) return turn;
    reader.Text(value, path, "name", turn.name, false);
    // The lambda may capture by reference because ReadList calls it only before returning; the
    // same holds for the other lists.
    ReadList(value, path, "enemies", reader, turn.enemies,
             [&](const Json& item, const std::string& itemPath) { return ReadEnemy(item, itemPath, reader); });
    // Every turn carries a boss record; index 0 says it has none.
    if (const Json* boss = reader.Member(value, path, "boss", true)) {
        // The boss of a turn has the same shape as an enemy group, so ReadEnemy serves both and
        // only the path differs.
        turn.boss = ReadEnemy(*boss, MemberPath(path, "boss"), reader);
    }
    return turn;
}

Wave ReadWave(const Json& value, const std::string& path, JsonRecordReader& reader) {
    Wave wave;
    if (!reader.Object(value, path, {"name", "turns"})) return wave;
    reader.Text(value, path, "name", wave.name, false);
    ReadList(value, path, "turns", reader, wave.turns,
             [&](const Json& item, const std::string& itemPath) { return ReadTurn(item, itemPath, reader); });
    return wave;
}

CheckpointStation ReadCheckpoint(const Json& value, const std::string& path, JsonRecordReader& reader) {
    CheckpointStation checkpoint;
    if (!reader.Object(value, path, {"name", "moveToCheckpointDuration", "waves"})) return checkpoint;
    reader.Text(value, path, "name", checkpoint.name, false);
    // The duration is a whole number here, unlike the float durations of the gun and boss records.
    reader.Int(value, path, "moveToCheckpointDuration", checkpoint.moveToCheckpointDuration);
    ReadList(value, path, "waves", reader, checkpoint.waves,
             [&](const Json& item, const std::string& itemPath) { return ReadWave(item, itemPath, reader); });
    return checkpoint;
}

Level ReadLevel(const Json& value, const std::string& path, JsonRecordReader& reader) {
    Level level;
    if (!reader.Object(value, path, {"name", "checkpointStations"})) return level;
    reader.Text(value, path, "name", level.name, false);
    ReadList(value, path, "checkpointStations", reader, level.checkpointStations,
             [&](const Json& item, const std::string& itemPath) { return ReadCheckpoint(item, itemPath, reader); });
    return level;
}

// ---- balance assets ----

TrainInfo ReadTrain(const Json& value, const std::string& path, JsonRecordReader& reader) {
    TrainInfo train;
    if (!reader.Object(value, path, {"hp"})) return train;
    reader.Int(value, path, "hp", train.hp);
    return train;
}

GunInfo ReadGun(const Json& value, const std::string& path, JsonRecordReader& reader) {
    GunInfo gun;
    if (!reader.Object(value, path, {"gunName", "damage", "shootDuration", "critPercent", "damageCritPercent"})) {
        return gun;
    }
    // The field is an enum, so the text is read into a local first and converted afterwards.
    std::string name;
    reader.Text(value, path, "gunName", name);
    // Looks the name up only when there is text to look up; otherwise a missing or wrongly typed
    // member would also draw an unknown-gun message with an empty name. The contains test must
    // come first, because operator[] on a const object may not be used with an absent key.
    if (value.contains("gunName") && value["gunName"].is_string()) {
        if (auto parsed = GunNameFromText(name)) {
            gun.gunName = *parsed;
        } else {
            // The record keeps its default gun and reading goes on, so problems in the numbers
            // below are listed in the same run.
            reader.Problem(MemberPath(path, "gunName"), fmt::format("unknown gun \"{}\" (known: AF1)", name));
        }
    }
    reader.Int(value, path, "damage", gun.damage);
    reader.Float(value, path, "shootDuration", gun.shootDuration);
    reader.Float(value, path, "critPercent", gun.critPercent);
    reader.Float(value, path, "damageCritPercent", gun.damageCritPercent);
    return gun;
}

BossTemplate ReadBoss(const Json& value, const std::string& path, JsonRecordReader& reader) {
    BossTemplate boss;
    if (!reader.Object(value, path,
                       {"kind", "BaseDamage", "Hp", "speedMove", "expSeedType", "expSeedCount", "offsetDamageY",
                        "startX", "positionAttack1X", "positionPrepareAttack2X", "positionAttack2X",
                        "delayTimeStartAttack", "delayTimeAttack80", "delayTimeAttack5080", "delayTimeAttack50",
                        "deadSound"})) {
        return boss;
    }
    // The kind is read before everything else because it decides whether the other members are
    // required. `kind` also keeps the text as written in the file, which the death sound uses
    // below.
    std::string kind;
    reader.Text(value, path, "kind", kind);
    if (value.contains("kind") && value["kind"].is_string()) {
        if (auto parsed = BossKindFromText(kind)) {
            // When this assignment is not reached, the default kind of BossTemplate stays and
            // decides what is required below.
            boss.kind = *parsed;
        } else {
            reader.Problem(MemberPath(path, "kind"),
                           fmt::format("unknown boss kind \"{}\" (known: None, SpiderTrainBoss, "
                                       "SmallSpiderTrainBoss)", kind));
        }
    }
    // The placeholder needs no values; a real boss needs them all.
    const bool required = boss.kind != BossKind::None;
    // Not required does not mean ignored: a None record that carries these members has them read
    // too. ToJson writes only the kind of such a record, so the extra values are gone after a
    // save.
    reader.Int(value, path, "BaseDamage", boss.BaseDamage, required);
    reader.Int(value, path, "Hp", boss.Hp, required);
    reader.Float(value, path, "speedMove", boss.speedMove, required);
    reader.Int(value, path, "expSeedType", boss.expSeedType, required);
    reader.Int(value, path, "expSeedCount", boss.expSeedCount, required);
    reader.Float(value, path, "offsetDamageY", boss.offsetDamageY, required);
    reader.Float(value, path, "startX", boss.startX, required);
    reader.Float(value, path, "positionAttack1X", boss.positionAttack1X, required);
    reader.Float(value, path, "positionPrepareAttack2X", boss.positionPrepareAttack2X, required);
    reader.Float(value, path, "positionAttack2X", boss.positionAttack2X, required);
    reader.Float(value, path, "delayTimeStartAttack", boss.delayTimeStartAttack, required);
    reader.Float(value, path, "delayTimeAttack80", boss.delayTimeAttack80, required);
    reader.Float(value, path, "delayTimeAttack5080", boss.delayTimeAttack5080, required);
    reader.Float(value, path, "delayTimeAttack50", boss.delayTimeAttack50, required);
    // The death sound is optional: a boss without one dies silently.
    if (value.contains("deadSound")) {
        // ReadSingleSound reports into a plain list of texts, so its errors are gathered apart and
        // then passed to the reader with the path of this boss.
        platform::DataErrors soundErrors;
        // The raw record is kept beside the parsed sound so that ToJson can write back exactly
        // what the file held.
        boss.deadSoundRecord = value["deadSound"];
        // The name passed along is built from the kind text, for example "SpiderTrainBossDead".
        boss.deadSound = ReadSingleSound(boss.deadSoundRecord, "deadSound", kind + "Dead", soundErrors);
        for (const std::string& problem : soundErrors) reader.Problem(MemberPath(path, "deadSound"), problem);
    }
    return boss;
}

// ---- text layout ----

bool IsInline(const Json& value) {
    // Decides whether a value goes on one line: it does when no child is a container with
    // something in it. {"index": 1, "count": 5} is inline, while {"boss": {"index": 0}} is spread
    // over several lines.
    if (!value.is_structured()) return true;
    if (value.empty()) return true;
    for (const auto& child : value) {
        // An empty child prints as {} or [], so it counts as a plain value.
        if (child.is_structured() && !child.empty()) return false;
    }
    return true;
}

// Writes from the current end of `out` and adds no line feed after the value; the caller has
// already written the indent and key before it. With indent 0, {"guns": [{"damage": 5}]} gives
// "{", then "guns" and "[" after two spaces, the gun on one line after four, and the closing
// brackets at two and zero spaces.
void Format(const Json& value, int indent, std::string& out) {
    if (!value.is_structured()) {
        // dump puts strings in quotes and escapes them, which plain appending would not do.
        out += value.dump();
        return;
    }
    const bool isObject = value.is_object();
    const char open = isObject ? '{' : '[';
    const char close = isObject ? '}' : ']';
    if (value.empty()) {
        out += open;
        out += close;
        return;
    }
    if (IsInline(value)) {
        out += open;
        bool first = true;
        for (const auto& item : value.items()) {
            if (!first) out += ", ";
            first = false;
            // The key goes through a Json string so that it is quoted and escaped just as values
            // are.
            if (isObject) out += Json(item.key()).dump() + ": ";
            // This recursion goes no deeper than one step, since the children of an inline value
            // are plain or empty; the indent is therefore never used.
            Format(item.value(), indent, out);
        }
        out += close;
        return;
    }
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    out += open;
    out += '\n';
    bool first = true;
    for (const auto& item : value.items()) {
        // The separator is written before each item but the first, so no comma is left after the
        // last one, which JSON would not allow.
        if (!first) out += ",\n";
        first = false;
        out += inner;
        if (isObject) out += Json(item.key()).dump() + ": ";
        Format(item.value(), indent + 2, out);
    }
    out += '\n';
    out += std::string(static_cast<size_t>(indent), ' ');
    out += close;
}

// The library's message starts with its own id and place; we give the place as line:column.
std::string ParseErrorReason(const std::string& what) {
    const size_t column = what.find("column ");
    if (column != std::string::npos) {
        const size_t colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    // A message without a column loses only its bracketed id; one without a bracket is returned
    // whole.
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

// The root has an empty path, so the paths in messages start at the "levels" member. The other
// root readers below do the same.
LevelData ReadLevelData(const Json& root, JsonRecordReader& reader) {
    LevelData data;
    if (!reader.Object(root, "", {"levels"})) return data;
    ReadList(root, "", "levels", reader, data.levels,
             [&](const Json& item, const std::string& path) { return ReadLevel(item, path, reader); });
    return data;
}

TrainData ReadTrainData(const Json& root, JsonRecordReader& reader) {
    TrainData data;
    if (!reader.Object(root, "", {"trains"})) return data;
    ReadList(root, "", "trains", reader, data.trains,
             [&](const Json& item, const std::string& path) { return ReadTrain(item, path, reader); });
    return data;
}

GunData ReadGunData(const Json& root, JsonRecordReader& reader) {
    GunData data;
    if (!reader.Object(root, "", {"guns"})) return data;
    ReadList(root, "", "guns", reader, data.guns,
             [&](const Json& item, const std::string& path) { return ReadGun(item, path, reader); });
    return data;
}

TrainExpData ReadTrainExpData(const Json& root, JsonRecordReader& reader) {
    TrainExpData data;
    if (!reader.Object(root, "", {"expInput", "exps"})) return data;
    reader.Text(root, "", "expInput", data.expInput);
    // The entries are bare numbers rather than objects, hence IntValue on the element itself. An
    // entry that cannot be read still takes its place in the list, so the thresholds after it keep
    // their level.
    ReadList(root, "", "exps", reader, data.exps, [&](const Json& item, const std::string& path) {
        int threshold = 0;
        reader.IntValue(item, path, threshold);
        return threshold;
    });
    return data;
}

BossData ReadBossData(const Json& root, JsonRecordReader& reader) {
    BossData data;
    if (!reader.Object(root, "", {"baseBoss"})) return data;
    ReadList(root, "", "baseBoss", reader, data.baseBoss,
             [&](const Json& item, const std::string& path) { return ReadBoss(item, path, reader); });
    return data;
}

// Builds the tree from the inside out: each list is filled completely and then moved into its
// parent, which saves copying whole subtrees at every depth. After a move the local must not be
// used again.
Json ToJson(const LevelData& data) {
    Json levels = Json::array();
    for (const Level& level : data.levels) {
        Json levelJson = Named(level.name);
        Json checkpoints = Json::array();
        for (const CheckpointStation& checkpoint : level.checkpointStations) {
            Json checkpointJson = Named(checkpoint.name);
            checkpointJson["moveToCheckpointDuration"] = checkpoint.moveToCheckpointDuration;
            Json waves = Json::array();
            for (const Wave& wave : checkpoint.waves) {
                Json waveJson = Named(wave.name);
                Json turns = Json::array();
                for (const Turn& turn : wave.turns) {
                    Json turnJson = Named(turn.name);
                    // Written even when the index is 0, because ReadTurn requires the member.
                    turnJson["boss"] = EnemyJson(turn.boss);
                    Json enemies = Json::array();
                    for (const Enemy& enemy : turn.enemies) enemies.push_back(EnemyJson(enemy));
                    turnJson["enemies"] = std::move(enemies);
                    turns.push_back(std::move(turnJson));
                }
                waveJson["turns"] = std::move(turns);
                waves.push_back(std::move(waveJson));
            }
            checkpointJson["waves"] = std::move(waves);
            checkpoints.push_back(std::move(checkpointJson));
        }
        levelJson["checkpointStations"] = std::move(checkpoints);
        levels.push_back(std::move(levelJson));
    }
    Json root = Json::object();
    root["levels"] = std::move(levels);
    return root;
}

Json ToJson(const TrainData& data) {
    Json trains = Json::array();
    // A braced pair whose first part is text makes an object, so a train with 100 hp becomes
    // {"hp": 100} and not a list.
    for (const TrainInfo& train : data.trains) trains.push_back(Json{{"hp", train.hp}});
    return Json{{"trains", std::move(trains)}};
}

Json ToJson(const GunData& data) {
    Json guns = Json::array();
    for (const GunInfo& gun : data.guns) {
        Json json = Json::object();
        // The enum is stored as text. Whatever GunNameText gives has to be known to
        // GunNameFromText, or ReadGun will refuse the saved file.
        json["gunName"] = std::string(GunNameText(gun.gunName));
        json["damage"] = gun.damage;
        json["shootDuration"] = FloatJson(gun.shootDuration);
        json["critPercent"] = FloatJson(gun.critPercent);
        json["damageCritPercent"] = FloatJson(gun.damageCritPercent);
        guns.push_back(std::move(json));
    }
    return Json{{"guns", std::move(guns)}};
}

Json ToJson(const TrainExpData& data) {
    Json root = Json::object();
    root["expInput"] = data.expInput;
    root["exps"] = data.exps;
    return root;
}

Json ToJson(const BossData& data) {
    Json bosses = Json::array();
    for (const BossTemplate& boss : data.baseBoss) {
        Json json = Json::object();
        json["kind"] = std::string(BossKindText(boss.kind));
        // Mirrors `required` in ReadBoss: a None entry is saved with its kind alone. The entry
        // itself must stay in the list, since dropping it would shift the index of the bosses
        // after it.
        if (boss.kind != BossKind::None) {
            json["BaseDamage"] = boss.BaseDamage;
            json["Hp"] = boss.Hp;
            json["speedMove"] = FloatJson(boss.speedMove);
            json["expSeedType"] = boss.expSeedType;
            json["expSeedCount"] = boss.expSeedCount;
            json["offsetDamageY"] = FloatJson(boss.offsetDamageY);
            json["startX"] = FloatJson(boss.startX);
            json["positionAttack1X"] = FloatJson(boss.positionAttack1X);
            json["positionPrepareAttack2X"] = FloatJson(boss.positionPrepareAttack2X);
            json["positionAttack2X"] = FloatJson(boss.positionAttack2X);
            json["delayTimeStartAttack"] = FloatJson(boss.delayTimeStartAttack);
            json["delayTimeAttack80"] = FloatJson(boss.delayTimeAttack80);
            json["delayTimeAttack5080"] = FloatJson(boss.delayTimeAttack5080);
            json["delayTimeAttack50"] = FloatJson(boss.delayTimeAttack50);
            // Null stands for a boss without a sound record; a file that says "deadSound": null is
            // therefore saved without the member.
            if (!boss.deadSoundRecord.is_null()) json["deadSound"] = boss.deadSoundRecord;
        }
        bosses.push_back(std::move(json));
    }
    return Json{{"baseBoss", std::move(bosses)}};
}

std::string FormatDataJson(const Json& value) {
    std::string out;
    Format(value, 0, out);
    out += '\n';
    return out;
}

JsonFile ParseJsonText(std::string_view text, const std::string& file, DataProblems& problems) {
    JsonFile result;
    result.source.file = file;
    // The limits are checked on the raw text, before the parser gets to build anything from it.
    if (auto problem = platform::FindJsonLimitProblem(text)) {
        const auto at = platform::LineColumnOf(text, problem->offset);
        problems.push_back({file, at.line, at.column, problem->what});
        // From here on `usable` is false on each failing path and `value` stays empty, so a caller
        // must test one of them before reading records.
        result.source.usable = false;
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // error.byte counts the characters read, the offending one included.
        const size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        // The parser counts from 1 and the position lookup from 0: an error at byte 2 becomes
        // offset 1, the second character.
        const TextPosition position = PositionOfOffset(text, offset);
        problems.push_back({file, position.line, position.column,
                            "not valid JSON: " + ParseErrorReason(error.what())});
        result.source.usable = false;
        return result;
    } catch (const Json::exception& error) {
        // Other library errors carry no byte position, so line and column are 0. This handler has
        // to follow the one for parse_error, which derives from Json::exception and would
        // otherwise be caught here and lose its place.
        problems.push_back({file, 0, 0, "not valid JSON: " + ParseErrorReason(error.what())});
        result.source.usable = false;
        return result;
    }
    // Scanned from the same text once it is known to parse, so that later problems with a record
    // can be traced to a line and column.
    result.source.positions = JsonPositions::Scan(text);
    return result;
}

JsonFile ReadJsonFile(const std::string& path, DataProblems& problems) {
    platform::PosixFileSystem files;
    std::string text;
    // ReadFile returns 0 for success and an error number otherwise. A file that cannot be read has
    // no position, hence the zeros in the problem.
    if (int error = files.ReadFile(path, text); error != 0) {
        JsonFile result;
        result.source.file = path;
        result.source.usable = false;
        problems.push_back({path, 0, 0, "cannot read the file: " + platform::ReadErrorText(error)});
        return result;
    }
    return ParseJsonText(text, path, problems);
}

std::string WriteTextFileAtomically(const std::string& path, std::string_view text) {
    platform::PosixFileSystem files;
    // The temporary file sits in the same folder so that the rename stays within one file system,
    // where it replaces the target in a single step.
    const std::string temporary = path + ".tmp";
    int fd = -1;
    if (int error = files.OpenForWrite(temporary, fd); error != 0) {
        return fmt::format("cannot create {}: {}", temporary, platform::ErrnoText(error));
    }
    int error = files.Write(fd, text);
    // The data is synced before the rename; otherwise a power cut could leave the final name on a
    // file whose contents never reached the disk.
    if (error == 0) error = files.Sync(fd);
    // Close runs whether or not the write worked, so the descriptor is not leaked. Its own error
    // counts only when nothing failed earlier, which keeps the first cause in the message.
    const int closeError = files.Close(fd);
    if (error == 0) error = closeError;
    if (error == 0) error = files.Rename(temporary, path);
    if (error != 0) {
        // The file at `path` has not been replaced at this point, so only the temporary is cleared
        // away. The result of Remove is not looked at; the caller gets the first error.
        files.Remove(temporary);
        return fmt::format("cannot write {}: {}", path, platform::ErrnoText(error));
    }
    return {};
}

}  // namespace rg
