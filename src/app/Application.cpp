/*
 * Runs one session of the game from its options to the exit code. Run sets the order: load a
 * replay if asked, open the folders, log and saved values, check the game data, open a display,
 * make the systems and services, build the scene, then loop. A stage that fails returns false or
 * an exit code, and Run stops there. Once looping, Step does a frame's work, AfterFrame the
 * saving, screenshots and window events that follow it, and Finish closes the session. Seed, start
 * clock and saved values are settled before the scene exists, which is what lets a replay start
 * from the same state.
 */
#include "app/Application.h"

#include "app/AppKeys.h"
#include "app/AutoplayBot.h"
#include "app/DemoScene.h"
#include "app/GameAssetCheck.h"
#include "app/GamePhysics.h"
#include "app/GamepadNavigator.h"
#include "app/GameScene.h"
#include "app/GameTuning.h"
#include "app/ReplaySession.h"
#include "audio/SoundData.h"
#include "combat/BossBuilder.h"
#include "core/DataErrorPlaces.h"
#include "core/DateTime.h"
#include "core/GameData.h"
#include "core/GameDataCheck.h"
#include "core/ListExtension.h"
#include "core/PopupMessages.h"
#include "core/SaveKeyName.h"
#include "core/Strings.h"
#include "level/CampaignCoins.h"
#include "progression/AbilityData.h"
#include "progression/AbilityType.h"
#include "progression/ExpSeedData.h"
#include "services/RemoteConfig.h"
#include "ui/BackKey.h"
#include "ui/Popup.h"
#include "ui/UiManager.h"
#include "platform/FrameLoop.h"
#include "platform/services/HouseAdServices.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Paths.h"
#include "platform/PrefsFile.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Version.h"
#include "platform/ProcessStats.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/services/AnalyticsFileClient.h"
#include "platform/services/LocalRemoteConfigServer.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/AppPauseState.h"
#include "platform/window/EventPump.h"
#include "platform/window/GamepadRumble.h"
#include "platform/window/Window.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

namespace rg::app {

using namespace rg::platform;

namespace {

constexpr int kTargetFrameRate = 120;
constexpr const char* kLastSessionReplay = "last-session.replay";

// A headless session's clocks start at a fixed date, so the same seed makes the same ads.
std::int64_t HeadlessClockStart() {
    // Noon is local time, so the player's clock reads the same in any time zone while the stored
    // UTC ticks differ: at UTC+2 this gives 10:00 UTC.
    return DateTime(2026, 1, 1, 12, 0, 0, DateTimeKind::Local).ToUniversalTime().Ticks();
}

nlohmann::json AbilityNames(const std::vector<int>& types) {
    // Starting from an explicit array makes an empty list print as [] and not as null.
    nlohmann::json names = nlohmann::json::array();
    for (int type : types) names.push_back(std::string(AbilityTypeName(static_cast<AbilityType>(type))));
    return names;
}

std::string ReportLine(const AutoplayLevel& played, double wallSeconds) {
    // dump() without an indent keeps the report to one JSON object per line, so a file of appended
    // lines can be read line by line. The train's health is held at 0 from below: a train that
    // ended at -15 is reported as 0, while lowestHp goes out as it is.
    return nlohmann::json{{"level", played.level},
                          {"won", played.won},
                          {"gameSeconds", played.gameSeconds},
                          {"trainHp", std::max(played.trainHp, 0)},
                          {"trainMaxHp", played.trainMaxHp},
                          {"lowestHp", played.lowestHp},
                          {"levelUps", played.levelUps},
                          {"coins", played.coins},
                          {"revivals", played.revivals},
                          {"fightSeconds", played.fightSeconds},
                          {"abilities", AbilityNames(played.abilities)},
                          {"gifts", AbilityNames(played.gifts)},
                          {"wallSeconds", wallSeconds}}
        .dump();
}

// Field readers name the record; the file's text gives the line and column.
DataErrors Placed(DataErrors errors) {
    // The list is taken by value and changed here, so callers can pass a const list and still
    // print its size afterwards.
    PlaceDataErrors(errors, std::filesystem::path(DataFile(kLevelDataFileName)).parent_path().string());
    return errors;
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

// Deletes the replay's scratch folder with all it holds when the owner goes away. The path is
// empty unless LoadReplay made a folder, and then nothing is removed. Failure goes into ec, since
// an exception leaving a destructor would end the program.
Application::ScratchFolder::~ScratchFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// Defined here, where the headers of the systems are included: a unique_ptr can destroy its object
// only where the type is complete.
Application::~Application() = default;

int Application::Run() {
    // The data check comes before anything is opened, so it needs no data folder, log, saved
    // values or display.
    if (options_.checkData) return CheckData();
    // Must come before OpenFiles: it replaces the seed, the options and the data folder that
    // OpenFiles goes on to use, and sets the start clock that OpenFiles then leaves alone.
    if (options_.replay) {
        if (const int code = LoadReplay(); code != 0) return code;
    }
    if (!OpenFiles() || !LoadData()) return 1;
    // Needs both the store and the level table, and has to write its values before the scene is
    // built and before StartRecording copies the store into the replay's header.
    if (options_.startLevel && !PlaceAtLevel(*options_.startLevel)) return 2;
    Strings::Use(Strings::Resolve(options_.language));
    Log::Infof("Texts in {}", Strings::Code(Strings::Current()));
    // A local of Run, so it lives through the loop and through Finish, which still asks whether a
    // signal ended the run.
    QuitSignals quitSignals;
    Network::ForceOffline(options_.offline);
    scene_ = std::make_unique<Scene>();
    // The game's release switch sets the rate itself; the demo has none.
    if (options_.demo) scene_->time().SetTargetFrameRate(kTargetFrameRate);
    if (!OpenDisplay()) return 1;
    MakeSystems();
    if (!options_.demo) MakeServices();
    // Comes after MakeSystems, since it hooks into the input and pause systems, and before the
    // scene is built, so the header holds the saved values as the scene will first find them.
    if (!options_.demo && !StartRecording()) return 1;
    {
        // The braces end the assembly as soon as the scene is built, well before the loop runs its
        // first frame.
        Scene::Assembly assembly(*scene_);
        // In the demo MakeServices is not called, so the last three pointers here are null and the
        // context carries no analytics file, remote server or ads.
        SceneContext context{*input_, *ui_,          *audio_,       *render_,          *pause_, *store_,
                             paths_,  *data_,        sounds_.get(), options_.headless, options_.verbose,
                             analyticsFile_.get(), remoteServer_.get(), houseAds_.get()};
        context.clockStartUtc = clockStart_;
        if (options_.demo) {
            BuildDemoScene(*scene_, context);
        } else {
            BuildGameScene(*scene_, context, *tuning_);
            // Headless too: a replay's gamepad inputs need it.
            GamepadNavigator::Create(*scene_, *input_, houseAds_ ? &houseAds_->network : nullptr);
            if (options_.autoplay) StartBot();
        }
    }
    // The level manager took its own copy of the table; nothing here reads it again.
    data_->levelData = LevelData{};
    // Leaving the game from its home screen's exit question ends the run as closing the window does.
    if (BackKey* back = scene_->FindObjectOfType<BackKey>()) {
        // The loop is made further down, so the callback looks at loop_ when it is called and does
        // nothing if there is none yet.
        back->onQuit = [this] {
            if (loop_) loop_->RequestQuit();
        };
    }
    if (options_.screenshot) screenshots_ = ScreenshotSchedule(*options_.screenshot, options_.screenshotAt);
    if (!options_.headless) {
        fmt::print("railguard {}: running in a window; close it or press Ctrl-C to quit\n", kAppVersion);
    }
    loop_ = std::make_unique<FrameLoop>(
        *scene_, FrameLoopSettings{.headless = options_.headless, .speed = options_.speed,
                                   .seconds = options_.seconds});
    loop_->SetStepper([this](double dt) { Step(dt); });
    // A replay takes each step's length from the recording and not from the running clock, so the
    // frames are cut as they were in the recorded session.
    if (player_) loop_->SetStepSource([this] { return player_->NextStep(); });
    loop_->Run([this](double clock) { AfterFrame(clock); });
    return Finish();
}

// One frame of the session. The player or the recorder brackets the work: StartRecording makes one
// or the other, and the demo has neither. With ads present their network runs the frame in place
// of a direct call to the scene, so the dt must go to just one of the two, or time would pass
// twice.
void Application::Step(double dt) {
    if (player_) player_->BeforeScene();
    if (recorder_) recorder_->BeforeScene(dt);
    // A full-screen ad suspends the scene's frames while it is up; the bot closes it from here,
    // before the frame, since it gets no frames of its own meanwhile.
    if (AutoplayBot* bot = bot_.Get(); bot && houseAds_) bot->TendAd(houseAds_->network);
    if (recorder_) recorder_->SceneBegins();
    if (houseAds_) {
        houseAds_->network.RunFrame(dt);
    } else {
        scene_->Frame(dt);
    }
    if (recorder_) recorder_->AfterScene();
    if (player_) player_->AfterScene();
}

// Hashes the data folder together with the named outside files, in the fixed order remote config,
// then ad network. MakeHeader and LoadReplay both call it with the header's own two fields, so the
// same files give the same number on both sides. A field left empty adds nothing: the shipped file
// already counts as part of the folder.
std::uint64_t Application::DataHash(const std::optional<std::string>& remoteConfig,
                                    const std::optional<std::string>& adNetwork) const {
    const std::string folder = std::filesystem::path(DataFile(kLevelDataFileName)).parent_path().string();
    std::vector<std::string> extra;
    if (remoteConfig) extra.push_back(*remoteConfig);
    if (adNetwork) extra.push_back(*adNetwork);
    return GameDataHash(folder, extra);
}

// Reads the replay and turns this session into a copy of the recorded one's start. Nothing in the
// options changes until the version and the data hash have matched. Returns 0 to go on, 2 when the
// replay cannot be read or does not fit this build or its data, and 1 when the scratch folder
// cannot be made or filled.
int Application::LoadReplay() {
    ReplayLoad loaded = ReadReplay(*options_.replay);
    if (!loaded.replay) {
        fmt::print(stderr, "railguard: {}\n", loaded.error);
        return 2;
    }
    Replay& replay = *loaded.replay;
    const ReplayHeader& header = replay.header;
    // The versions must be equal, not merely close: changed game code could send the same inputs
    // down another path.
    if (header.version != kAppVersion) {
        fmt::print(stderr, "railguard: the replay '{}' was recorded by railguard {}, this is railguard {}\n",
                   *options_.replay, header.version, kAppVersion);
        return 2;
    }
    const std::uint64_t hash = DataHash(header.remoteConfig, header.adNetwork);
    if (header.dataHash != hash) {
        fmt::print(stderr,
                   "railguard: the replay '{}' was recorded with other game data (data hash {:016x}, here {:016x})\n",
                   *options_.replay, header.dataHash, hash);
        return 2;
    }
    // A missing end line is not an error: the frames that were written can still be played, so
    // this tells the user and goes on.
    if (!replay.complete) {
        fmt::print(stderr, "railguard: the replay '{}' has no end line (its session stopped early); playing its {} frames\n",
                   *options_.replay, replay.Frames());
    }
    // These four replace what the command line said, even with an empty value: a header without an
    // ad network file clears the option, and AdNetworkFile then falls back to the shipped one.
    options_.seed = header.seed;
    options_.offline = header.offline;
    options_.remoteConfig = header.remoteConfig;
    options_.adNetwork = header.adNetwork;
    // The player's own saved values stay untouched: the run starts from the recorded ones.
    std::string folder = (std::filesystem::temp_directory_path() / "railguard-replay-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters in place, so the string must be a
    // writable one and holds the real folder name afterwards.
    if (!mkdtemp(folder.data())) {
        fmt::print(stderr, "railguard: cannot make a scratch folder for the replay: {}\n", std::strerror(errno));
        return 1;
    }
    // Recorded before the values are written, so the folder is removed at the end even if that
    // write fails.
    replayFolder_.path = folder;
    PrefsFile prefs(folder, std::make_shared<PosixFileSystem>());
    if (!prefs.Save(header.prefs)) {
        fmt::print(stderr, "railguard: cannot write the replay's saved values into '{}'\n", folder);
        return 1;
    }
    clockStart_ = header.clockStart;
    // The header is a reference into this replay, so the move has to come after the last use of
    // it.
    replay_ = std::move(replay);
    return 0;
}

// Describes the session's start for a later replay. The seed, clock and store come from OpenFiles,
// so that must have run, and the store is copied as it stands at this moment.
ReplayHeader Application::MakeHeader() const {
    ReplayHeader header;
    header.version = kAppVersion;
    header.seed = seed_;
    header.clockStart = clockStart_;
    header.offline = options_.offline;
    // Only files other than the shipped ones are named: the shipped ones are in the data hash.
    if (RemoteConfigFile() != DataFile(RemoteConfig::kDataFileName)) header.remoteConfig = RemoteConfigFile();
    if (AdNetworkFile() != DataFile(AdNetworkSettings::kDataFileName)) header.adNetwork = AdNetworkFile();
    header.dataHash = DataHash(header.remoteConfig, header.adNetwork);
    header.prefs = store_->Values();
    return header;
}

// Sets up either playback or recording. A replay is handed to the player and no recorder is made,
// so replaying leaves the last session's recording in place. Otherwise the session is recorded to
// the last-session file and, if asked, to a second file with the same header. Only a failure of
// the file the user asked for stops the start; the other one costs a warning.
bool Application::StartRecording() {
    if (replay_) {
        player_ = std::make_unique<ReplayPlayer>(std::move(*replay_), *input_, *pause_);
        replay_.reset();
        return true;
    }
    recorder_ = std::make_unique<ReplayRecorder>();
    const ReplayHeader header = MakeHeader();
    if (options_.record) {
        std::string error;
        auto writer = ReplayWriter::Create(*options_.record, header, error);
        if (!writer) {
            fmt::print(stderr, "railguard: {}\n", error);
            return false;
        }
        recorder_->AddWriter(std::move(writer));
    }
    // The one before is kept, so a player who restarted after a bug can still send it.
    const std::string last = paths_.dataDir + "/" + kLastSessionReplay;
    std::error_code ec;
    // The rename replaces an older .1 file, so one earlier session is kept and the folder does not
    // fill up. A failure here is left in ec and does not stop the start.
    if (std::filesystem::exists(last, ec)) std::filesystem::rename(last, last + ".1", ec);
    std::string error;
    if (auto writer = ReplayWriter::Create(last, header, error)) {
        recorder_->AddWriter(std::move(writer));
    } else {
        Log::Warning(error);
    }
    // The input system holds a plain pointer to the recorder, and the pause callback reaches it
    // through this object; Finish takes both away again before it closes the recorder.
    input_->SetObserver(recorder_.get());
    pause_->SetWindowObserver(
        [this](AppPauseState::WindowChange change, bool value) { recorder_->OnWindow(change, value); });
    return true;
}

// Prepares the folders, log, random seeds, start clock and saved values, in that order. A folder
// that cannot be made or a store that cannot be opened ends the start; a log file that cannot be
// written is reported and the game runs without it.
bool Application::OpenFiles() {
    paths_ = GamePaths::Resolve(options_.dataDir);
    // Just the data folder moves to the scratch folder. The log folder stays as resolved, so a
    // replay's log is still there once the scratch folder is deleted.
    if (!replayFolder_.path.empty()) paths_.dataDir = replayFolder_.path;
    for (const std::string& folder : {paths_.dataDir, paths_.logDir}) {
        if (std::string error = EnsureFolder(folder); !error.empty()) {
            fmt::print(stderr, "railguard: {}\n", error);
            return false;
        }
    }
    // In the game the release switch puts the log on stderr for a test game (--verbose).
    if (options_.verbose && options_.demo) Log::AddSink(std::make_shared<StreamLogSink>(stderr));
    auto fileSink = std::make_shared<FileLogSink>(paths_.LogFile(), FileLogOptions{.traces = options_.verbose});
    if (fileSink->IsOpen()) {
        Log::AddSink(fileSink);
    } else {
        fmt::print(stderr, "railguard: cannot write the log file '{}'\n", paths_.LogFile());
    }
    // Always seeded, so the session's replay can make the same run.
    seed_ = options_.seed ? *options_.seed : std::random_device{}();
    Random::Seed(seed_);
    ListExtension::Seed(seed_);
    // The start clock has three sources: the replay's header, already set by LoadReplay, the fixed
    // date for a headless run, or the present time.
    if (!options_.replay) clockStart_ = options_.headless ? HeadlessClockStart() : DateTime::UtcNow().Ticks();
    Log::Infof("railguard {} starting (data in '{}')", kAppVersion, paths_.dataDir);

    auto opened = KeyValueStore::Open(paths_.dataDir);
    if (!opened.store) {
        fmt::print(stderr, "railguard: {}\n", opened.error);
        return false;
    }
    store_ = std::move(opened.store);
    prefs_ = std::make_unique<GamePrefs::Attachment>(*store_);
    return true;
}

// Loads what the session keeps and checks what the scene will read for itself. It stops at the
// first group of data with problems but prints all the problems found in that group, and no window
// has been opened yet.
bool Application::LoadData() {
    // The tuning first: it says how many levels the table must hold.
    DataErrors tuningErrors;
    auto tuning = GameTuning::Load(DataFile(kTuningFileName), tuningErrors);
    if (!tuning) {
        fmt::print(stderr, "railguard: the scene tuning has {} problem(s):\n", tuningErrors.size());
        for (const std::string& error : Placed(tuningErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    tuning_ = std::make_unique<GameTuning>(std::move(*tuning));

    const std::string folder = std::filesystem::path(DataFile(kLevelDataFileName)).parent_path().string();
    GameDataLoad loaded = LoadGameData(folder, DesignerCheckRules(tuning_.get()));
    if (!loaded.data) {
        // Designer data is checked like code: list everything, start nothing.
        fmt::print(stderr, "railguard: the game data in '{}' has {} problem(s):\n", folder,
                   loaded.problems.size());
        for (const auto& problem : loaded.problems) fmt::print(stderr, "{}\n", problem.ToString());
        return false;
    }
    data_ = std::make_unique<GameData>(std::move(*loaded.data));
    // Entry 0 of the table is not a playable level, so a table of 31 entries is logged as 30
    // levels.
    Log::Infof("Game data loaded from '{}' ({} levels)", folder, data_->levelData.levels.size() - 1);

    DataErrors soundErrors;
    auto sounds = SoundData::Load(DataFile(kSoundDataFileName), soundErrors);
    if (!sounds) {
        fmt::print(stderr, "railguard: the sound data has {} problem(s):\n", soundErrors.size());
        for (const std::string& error : Placed(soundErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    sounds_ = std::make_unique<SoundData>(std::move(*sounds));


    // The scene reads these itself; a broken one stops the start here, with every problem.
    DataErrors seedErrors;
    if (!ExpSeedData::Load(DataFile(ExpSeedData::kFileName), seedErrors)) {
        fmt::print(stderr, "railguard: the seed data has {} problem(s):\n", seedErrors.size());
        for (const std::string& error : Placed(seedErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    DataErrors abilityErrors;
    CheckAbilityDataFile(abilityErrors);
    const DataErrors bossErrors = BossBuilder::CheckData();
    // Ability, boss and asset problems are gathered in one list, so a mistake in one does not hide
    // mistakes in the others.
    abilityErrors.insert(abilityErrors.end(), bossErrors.begin(), bossErrors.end());
    const DataErrors assetErrors = CheckGameAssets(tuning_.get());
    abilityErrors.insert(abilityErrors.end(), assetErrors.begin(), assetErrors.end());
    if (!abilityErrors.empty()) {
        fmt::print(stderr, "railguard: the ability, enemy and skeleton data have {} problem(s):\n",
                   abilityErrors.size());
        for (const std::string& error : Placed(abilityErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    DataProblems remoteProblems;
    if (!RemoteConfig::LoadDefaults(DataFile(RemoteConfig::kDataFileName), remoteProblems)) {
        fmt::print(stderr, "railguard: the remote settings' defaults have {} problem(s):\n", remoteProblems.size());
        for (const DataProblem& problem : remoteProblems) fmt::print(stderr, "{}\n", problem.ToString());
        return false;
    }
    // Read again at each fetch; a mistake found now is the designer's, not the network's.
    const DataErrors serverErrors = LocalRemoteConfigServer::CheckFile(RemoteConfigFile());
    if (!serverErrors.empty()) {
        fmt::print(stderr, "railguard: the remote configuration server's file '{}' has {} problem(s):\n",
                   RemoteConfigFile(), serverErrors.size());
        for (const std::string& error : Placed(serverErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    const DataErrors stringErrors = Strings::Check(folder);
    if (!stringErrors.empty()) {
        fmt::print(stderr, "railguard: the string tables have {} problem(s):\n", stringErrors.size());
        for (const std::string& error : stringErrors) fmt::print(stderr, "{}\n", error);
        return false;
    }
    DataErrors adErrors;
    adSettings_ = AdNetworkSettings::Load(AdNetworkFile(), adErrors);
    if (!adSettings_) {
        fmt::print(stderr, "railguard: the ad network's settings '{}' have {} problem(s):\n", AdNetworkFile(),
                   adErrors.size());
        for (const std::string& error : Placed(adErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    return true;
}

std::string Application::AdNetworkFile() const {
    // A file from the options wins over the shipped one. After LoadReplay that option is the
    // recorded one, so a replay reads the file its session used.
    return options_.adNetwork.value_or(DataFile(AdNetworkSettings::kDataFileName));
}

std::string Application::RemoteConfigFile() const {
    return options_.remoteConfig.value_or(DataFile(RemoteConfig::kDataFileName));
}

// Called after each frame of the game, so a notice that cannot be shown yet stays pending and is
// tried again on the next one.
void Application::ShowStoreNotice() {
    const KeyValueStore::Notice notice = store_->PendingNotice();
    if (notice == KeyValueStore::Notice::None) return;
    // Wait for the dialog to exist and be free: another notice's button must keep its action.
    Popup* popup = UiManager::Instance().confirmPopup.Get();
    if (!popup || popup->gameObject().activeSelf()) return;
    const std::string text = Strings::Get(notice == KeyValueStore::Notice::StartedFromDefaults
                                              ? PopupMessages::SavedProgressUnreadable
                                              : PopupMessages::SavingFails);
    std::string logged = text;
    // The text's line breaks become spaces so that the message stays on one line of the log.
    std::replace(logged.begin(), logged.end(), '\n', ' ');
    Log::Warningf("Telling the player: {}", logged);
    popup->ShowConfirmToClose("", text, Strings::Get(PopupMessages::Ok), nullptr);
    // Told after the dialog is up, and not on the early returns above, or a notice could be
    // dropped before the player saw it.
    store_->NoticeShown();
}

// Checks the data files and prints the result of each. Unlike LoadData it carries on after a
// failure, so one run lists the problems of all the files; a later success does not reset the
// result, which stays non-zero once a check has failed.
int Application::CheckData() {
    const std::string folder = std::filesystem::path(DataFile(kLevelDataFileName)).parent_path().string();
    DataErrors tuningErrors;
    const auto tuning = GameTuning::Load(DataFile(kTuningFileName), tuningErrors);
    // Broken tuning gives a null pointer here, and the other data is still checked without it. The
    // tuning's own problems are printed further down.
    int result = RunDataCheck(folder, std::cout, DesignerCheckRules(tuning ? &*tuning : nullptr));
    DataErrors soundErrors;
    if (SoundData::Load(DataFile(kSoundDataFileName), soundErrors)) {
        fmt::print("{}: sounds OK\n", DataFile(kSoundDataFileName));
    } else {
        for (const std::string& error : Placed(soundErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} sound data problem(s) found\n", DataFile(kSoundDataFileName), soundErrors.size());
        result = 1;
    }
    if (tuning) {
        fmt::print("{}: tuning OK\n", DataFile(kTuningFileName));
    } else {
        for (const std::string& error : Placed(tuningErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} tuning problem(s) found\n", DataFile(kTuningFileName), tuningErrors.size());
        result = 1;
    }
    DataErrors seedErrors;
    if (CheckExpSeedData(DataFile(ExpSeedData::kFileName), seedErrors)) {
        fmt::print("{}: seeds OK\n", DataFile(ExpSeedData::kFileName));
    } else {
        for (const std::string& error : Placed(seedErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} seed data problem(s) found\n", DataFile(ExpSeedData::kFileName), seedErrors.size());
        result = 1;
    }
    DataErrors abilityErrors;
    CheckAbilityDataFile(abilityErrors);
    if (abilityErrors.empty()) {
        fmt::print("{}: abilities OK\n", DataFile("abilities.json"));
    } else {
        for (const std::string& error : Placed(abilityErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} ability data problem(s) found\n", DataFile("abilities.json"), abilityErrors.size());
        result = 1;
    }
    const DataErrors bossErrors = BossBuilder::CheckData();
    if (bossErrors.empty()) {
        fmt::print("boss skeletons OK\n");
    } else {
        for (const std::string& error : Placed(bossErrors)) fmt::print("{}\n", error);
        fmt::print("{} boss skeleton problem(s) found\n", bossErrors.size());
        result = 1;
    }
    const DataErrors stringErrors = Strings::Check(folder);
    if (stringErrors.empty()) {
        fmt::print("{}: string tables OK\n", folder);
    } else {
        for (const std::string& error : stringErrors) fmt::print("{}\n", error);
        fmt::print("{}: {} string table problem(s) found\n", folder, stringErrors.size());
        result = 1;
    }
    const DataErrors assetErrors = CheckGameAssets(tuning ? &*tuning : nullptr);
    if (assetErrors.empty()) {
        fmt::print("enemies and skeletons OK\n");
    } else {
        for (const std::string& error : Placed(assetErrors)) fmt::print("{}\n", error);
        fmt::print("{} enemy and skeleton problem(s) found\n", assetErrors.size());
        result = 1;
    }
    if (RemoteConfig::CheckDataFile(DataFile(RemoteConfig::kDataFileName), std::cout) != 0) result = 1;
    if (AdNetworkSettings::CheckFile(AdNetworkFile(), std::cout, Placed) != 0) result = 1;
    // Another server file is checked here on its own; the shipped one was already covered by the
    // remote settings check above.
    if (options_.remoteConfig && *options_.remoteConfig != DataFile(RemoteConfig::kDataFileName)) {
        const DataErrors serverErrors = LocalRemoteConfigServer::CheckFile(*options_.remoteConfig);
        if (serverErrors.empty()) {
            fmt::print("{}: remote configuration server OK\n", *options_.remoteConfig);
        } else {
            for (const std::string& error : Placed(serverErrors)) fmt::print("{}\n", error);
            fmt::print("{}: {} remote configuration server problem(s) found\n", *options_.remoteConfig,
                       serverErrors.size());
            result = 1;
        }
    }
    return result;
}

// Makes the render backend, with a window unless the run is headless. In a headless run window_
// and windowBackend_ stay null, and later code tests them to leave out the window's events and the
// first-picture work.
bool Application::OpenDisplay() {
    if (options_.headless) {
        backend_ = std::make_unique<NullRenderBackend>();
        return true;
    }
    auto opened = Window::Open({.width = options_.window.width, .height = options_.window.height,
                                .fullscreen = options_.fullscreen});
    if (!opened.window) {
        fmt::print(stderr, "railguard: {} (--headless runs without a window)\n", opened.error);
        return false;
    }
    window_ = std::move(opened.window);
    // With no display SDL falls back to drawing off screen; nobody would see the game. Running
    // that way is fine when asked for (screenshots on a server), not by accident.
    const std::string driver = window_->VideoDriver();
    // What counts is that the variable is set, whatever its value: naming a driver oneself is
    // taken as asking for it.
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        fmt::print(stderr,
                   "railguard: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not "
                   "set); use --headless, or SDL_VIDEODRIVER=offscreen to draw without one\n");
        return false;
    }
    auto created = SdlRenderBackend::Create(window_->Handle());
    if (!created.backend) {
        fmt::print(stderr, "railguard: {}\n", created.error);
        return false;
    }
    // Keeps a pointer to the concrete type before ownership moves to backend_, because AfterFrame
    // asks it how many pictures were presented. The object itself does not move, so the pointer
    // stays good as long as backend_ holds it.
    windowBackend_ = created.backend.get();
    backend_ = std::move(created.backend);
    return true;
}

// Builds the systems on top of the scene and the backend, so both must exist. The order matters
// inside too: the event system takes the input system, and the keys take input, audio and backend
// by reference.
void Application::MakeSystems() {
    render_ = std::make_unique<RenderSystem>(*scene_, *backend_);
    // Nobody sees a headless frame: building its picture would only slow the run down.
    if (options_.headless) render_->SetSuspended(true);
    input_ = std::make_unique<InputSystem>(*scene_);
    ui_ = std::make_unique<EventSystem>(*scene_, *input_);
    pause_ = std::make_unique<AppPauseState>(*scene_);
    physics_ = MakeGamePhysics(*scene_);
    resources_ = std::make_unique<Resources>(*scene_);
    assets_ = std::make_unique<AssetLoader>(*scene_);
    // A paused app may be killed without warning: save now.
    pause_->AddListener([this](bool paused) {
        if (paused) store_->Flush();
    });
    audio_ = std::make_unique<AudioSystem>(*scene_, AudioSystem::OpenBackend(options_.headless || options_.mute));
    keys_ = std::make_unique<AppKeys>(*input_, *audio_, *backend_, paths_.dataDir);
    // Rumble, vibration and window events are tied to a real window; without one events_ stays
    // null and AfterFrame skips the pump.
    if (window_) {
        gamepads_ = std::make_unique<GamepadRumble>();
        vibration_ = std::make_unique<Vibration::Binding>(*gamepads_);
        // A replay brings its own inputs: the window's go no further than the window.
        const bool live = !options_.replay;
        events_ = std::make_unique<EventPump>(*window_, EventTargets{live ? input_.get() : nullptr,
                                                                     live ? pause_.get() : nullptr, gamepads_.get(),
                                                                     render_.get()});
    }
}

void Application::MakeServices() {
    serviceQueue_ = std::make_unique<MainThreadQueue>(*scene_);
    analyticsFile_ = std::make_unique<AnalyticsFileClient>(*serviceQueue_,
                                                           paths_.dataDir + "/" + AnalyticsFileClient::kFileName);
    // Its reachability follows Network, so --offline fails every fetch as a phone without network.
    // Its clock runs with the frames from the session's start, so a replay fetches the same way.
    LocalRemoteConfigServer::Options serverOptions;
    // The time is the session's start plus the loop's clock: a start at 12:00:00 with 90.5 seconds
    // played gives 12:01:30.5. The ticks are first moved to the Unix epoch that system_clock
    // counts from. Until Run makes the loop, the answer is the start itself.
    serverOptions.clock = [this] {
        const auto start = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(TimeSpan(clockStart_ - DateTime::UnixEpochTicks)));
        const double seconds = loop_ ? loop_->Clock() : 0.0;
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    };
    remoteServer_ = std::make_unique<LocalRemoteConfigServer>(*serviceQueue_, RemoteConfigFile(), std::move(serverOptions));
    // After the render, input and pause systems: the network takes pointer events before the game.
    if (adSettings_) houseAds_ = std::make_unique<HouseAdServices>(*scene_, *adSettings_, paths_.dataDir);
}

// Writes the saved values of a player who has reached the given level. The checks all come before
// the first write, so a refusal leaves the store as it was.
bool Application::PlaceAtLevel(int level) {
    // Levels count from 1 and entry 0 is unused, so the last level is the size less one: with 31
    // entries, level 30 is accepted and 31 refused.
    const int last = static_cast<int>(data_->levelData.levels.size()) - 1;
    if (level > last) {
        fmt::print(stderr, "railguard: --level {}: the level table has levels 1 to {}\n", level, last);
        return false;
    }
    // Only a fresh profile is placed: a player's saved progress and coins are never overwritten.
    for (const char* key : {SaveKeyName::CurrentLevel, SaveKeyName::CurrentCoin}) {
        // The key's presence decides, not its value, so a profile that saved 0 coins still counts
        // as used.
        if (store_->HasKey(key)) {
            fmt::print(stderr,
                       "railguard: --level {}: '{}' already holds saved progress; use --data-dir with a new "
                       "folder\n",
                       level, paths_.dataDir);
            return false;
        }
    }
    DataErrors errors;
    const EnemyCoins rewards = EnemyCoins::Load(errors);
    if (!errors.empty()) {
        fmt::print(stderr, "railguard: --level {}: the enemies' coins cannot be read: {}\n", level, errors.front());
        return false;
    }
    // Reads the full level table, so this has to run before Run empties it once the scene is
    // built.
    const int coins = CampaignCoins(data_->levelData, rewards, level);
    store_->SetInt(SaveKeyName::CurrentLevel, level);
    store_->SetInt(SaveKeyName::TutorialShowed, 1);
    store_->SetInt(SaveKeyName::CurrentCoin, coins);
    // A campaign past level 1 has had its first win, and with it the free multiplier.
    if (level > 1) store_->SetInt(SaveKeyName::FreeMoreRewardTutorial, 1);
    Log::Infof("Placed at level {} with {} coins", level, coins);
    return true;
}

// Creates the bot that plays the levels and connects its callbacks to the report, the console and
// the end of the run.
void Application::StartBot() {
    AutoplayBot& bot = AutoplayBot::Create(*scene_, *input_,
                                           {.levelsToWin = options_.levels, .policy = options_.botPolicy});
    if (options_.botReport) {
        // Opened for appending, so several runs can collect their lines in one file. If it cannot
        // be opened the bot plays on without a report, and onLevel returns at once.
        botReport_ = std::make_unique<std::ofstream>(*options_.botReport, std::ios::app);
        if (!*botReport_) {
            fmt::print(stderr, "railguard: cannot write the bot report '{}'\n", *options_.botReport);
            botReport_.reset();
        }
    }
    // The wall time since the previous level ended (or the start): what this one cost to run.
    bot.onLevel = [this, since = std::chrono::steady_clock::now()](const AutoplayLevel& played) mutable {
        if (!botReport_) return;
        const auto now = std::chrono::steady_clock::now();
        *botReport_ << ReportLine(played, std::chrono::duration<double>(now - since).count()) << std::endl;
        since = now;
    };
    bot_ = Ref<AutoplayBot>(&bot);
    bot.onLine = [](const std::string& line) {
        fmt::print("{}\n", line);
        // Flushed at once, because output to a pipe or file is otherwise held back in a buffer and
        // progress would show late.
        std::fflush(stdout);
    };
    bot.onFinish = [this](int code, const std::string& reason) {
        if (!reason.empty()) fmt::print(stderr, "railguard: autoplay: {}\n", reason);
        // The bot's code becomes the program's exit code, unless a failed last save in Finish
        // turns it into 1.
        exitCode_ = code;
        if (loop_) loop_->RequestQuit();
    };
}

// Does what follows a frame: saves, notices, screenshots, then window events. The loop is asked to
// quit rather than stopped here, so Run still reaches Finish and the saved values are written.
void Application::AfterFrame(double clock) {
    // Happens once, and only with a window: a headless run has no windowBackend_, so it also skips
    // preparing the sounds, which are then made when played.
    if (!firstPresentLogged_ && windowBackend_ && windowBackend_->Presented() > 0) {
        firstPresentLogged_ = true;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt_).count();
        Log::Infof("Start-up: first frame presented after {:.0f} ms, peak RSS {:.1f} MB", ms,
                   PeakResidentMegabytes().value_or(0));
        PrepareSounds();
    }
    store_->Tick();
    if (!options_.demo) ShowStoreNotice();
    for (const std::string& file : screenshots_.Due(clock)) {
        if (!backend_->SaveScreenshot(file)) {
            fmt::print(stderr, "railguard: cannot write the screenshot '{}' (see the log '{}')\n", file,
                       paths_.LogFile());
            // One failed screenshot ends the run with code 1, and the return leaves out the
            // remaining files and the event pump.
            exitCode_ = 1;
            loop_->RequestQuit();
            return;
        }
    }
    if (screenshots_.Finished()) loop_->RequestQuit();
    if (events_) {
        // Events read now reach the game at the start of the next frame.
        events_->Pump();
        if (events_->QuitRequested()) loop_->RequestQuit();
    }
}

void Application::PrepareSounds() {
    if (!sounds_ || !audio_) return;
    // After the first picture, which needs none of them; the music comes first, as it plays
    // first (a sound played before its turn is made on the spot).
    std::vector<std::shared_ptr<const AudioClip>> clips{sounds_->bgMusic};
    for (const SingleSound& sound : sounds_->singleSounds) clips.push_back(sound.clip);
    audio_->Backend().Prepare(std::move(clips));
}

// Ends the session and gives the exit code. The order counts: the state is summed up first, the
// recording is closed, the scene is told of the quit, and the values are saved last.
int Application::Finish() {
    if (player_ || options_.record) {
        // Printed before the quit message can change the scene, and in the same form for a
        // recorded and a replayed run, so the two lines can be compared to see whether the replay
        // ended in the same state.
        fmt::print("railguard {}: {} {}\n", kAppVersion, player_ ? "replayed" : "recorded",
                   GameStateSummary::Of(*scene_).Line());
    }
    if (recorder_) {
        input_->SetObserver(nullptr);
        pause_->SetWindowObserver({});
        for (const std::string& file : recorder_->Finish()) {
            fmt::print(stderr, "railguard: the replay '{}' could not be written whole (see the log)\n", file);
            // Failing to write the last-session file is just reported; the exit code changes when
            // it is the file the user asked for.
            if (options_.record && file == *options_.record) exitCode_ = 1;
        }
    }
    scene_->SendApplicationQuit();
    // Flushed after the quit message, so values that objects save while quitting are written too.
    const bool saved = store_->Flush();
    if (QuitSignals::Requested()) Log::Infof("Quit on signal {}", QuitSignals::Signal());
    fmt::print("railguard {}: ran {} frames ({:.2f} s){}; saved values in '{}'{}\n", kAppVersion,
               loop_->Frames(), loop_->Clock(), options_.headless ? " headless" : " in a window",
               paths_.dataDir, saved ? "" : " (the last save failed, see the log)");
    // A failed last save outranks the stored exit code, so a run that went well but lost its
    // progress still returns 1.
    if (!saved) return 1;
    return exitCode_;
}

}  // namespace rg::app
