/*
 * Hashes the data files and the game's state, files live inputs under frames while recording, and
 * feeds them back on playback. The recorder sorts an input by the phase the frame loop has
 * reached: between frames it waits, otherwise it goes straight to the writers. The player needs
 * NextStep before BeforeScene and AfterScene, since NextStep selects the frame whose events those
 * two hand in.
 */
#include "app/ReplaySession.h"

#include "combat/BaseBoss.h"
#include "combat/BaseEnemy.h"
#include "core/GameManager.h"
#include "core/ListExtension.h"
#include "level/LevelManager.h"
#include "train/TrainController.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/window/AppPauseState.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rg::app {

using namespace rg::platform;

namespace {

// 64-bit FNV-1a: xor with the byte, then multiply, so the order of the bytes changes the result.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            // Without the unsigned cast, a byte above 127 would sign-extend where char is signed
            // and change the hash between platforms.
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    // The semicolon keeps neighbouring numbers apart: 1 then 23 adds "1;23;", while 12 then 3 adds
    // "12;3;".
    void AddNumber(std::int64_t value) { Add(std::to_string(value) + ";"); }
    // A file's contents; a file that cannot be read hashes as its name alone.
    void AddFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::array<char, 65536> buffer{};
        // The last, partial block makes read fail but still has a count. A file of 70000 bytes
        // gives 65536, then 4464, then a count of 0 that ends the loop.
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
            Add(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Streaming a standard random engine writes its whole state as text, so its position is captured
// without drawing a number.
template <typename Engine>
std::string EngineState(const Engine& engine) {
    std::ostringstream out;
    out << engine;
    return out.str();
}

}  // namespace

std::uint64_t GameDataHash(const std::string& dataFolder, const std::vector<std::string>& extraFiles) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory iteration has no fixed order; without the sort the same files could hash
    // differently.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const fs::path& file : files) {
        // The path relative to the folder, with forward slashes, keeps the hash the same wherever
        // the folder lies.
        hash.Add(fs::relative(file, dataFolder, ec).generic_string());
        // The explicit length is needed because a plain "\0" would be taken as empty. The zero
        // byte marks where the name stops and the contents start.
        hash.Add(std::string_view("\0", 1));
        hash.AddFile(file.string());
    }
    for (const std::string& file : extraFiles) {
        hash.Add(file);
        hash.Add(std::string_view("\0", 1));
        hash.AddFile(file);
    }
    return hash.Value();
}

std::string GameStateSummary::Line() const {
    return fmt::format("state: train {} hp, coins {}, level {}, enemies alive {}, hash {:016x}", trainHp, coins, level,
                       enemiesAlive, hash);
}

// A manager that does not exist leaves its numbers at 0 and is not created by asking.
GameStateSummary GameStateSummary::Of(const Scene& scene) {
    GameStateSummary s;
    if (TrainController::Instantiated()) s.trainHp = TrainController::Instance().currentHp;
    if (GameManager::Instantiated()) s.coins = GameManager::Instance().currentCoin;
    if (LevelManager::Instantiated()) {
        const LevelManager& level = LevelManager::Instance();
        s.level = level.currentLevel;
        if (const BaseBoss* boss = level.currentBoss.Get(); boss && boss->currentHp > 0) ++s.enemiesAlive;
    }
    for (const BaseEnemy* enemy : scene.FindObjectsOfType<BaseEnemy>()) {
        if (enemy->currentHp > 0) ++s.enemiesAlive;
    }
    Fnv1a hash;
    for (const int value : {s.trainHp, s.coins, s.level, s.enemiesAlive}) hash.AddNumber(value);
    // Two runs can agree on all four numbers and still have drawn different random values; the
    // engines' states expose that.
    hash.Add(EngineState(Random::Engine()));
    hash.Add(EngineState(ListExtension::rng()));
    s.hash = hash.Value();
    return s;
}

// The frame line must be written first, since events belong to the frame before them in the file.
// The phase must change before the waiting inputs are added, or Add would put them back in the
// queue.
void ReplayRecorder::BeforeScene(double step) {
    for (auto& writer : writers_) writer->Frame(step);
    phase_ = Phase::Before;
    auto pending = std::move(pending_);
    pending_.clear();
    for (ReplayEvent& event : pending) Add(event);
}

void ReplayRecorder::Add(ReplayEvent event) {
    if (phase_ == Phase::Between) {
        pending_.push_back(event);
        return;
    }
    event.duringScene = phase_ == Phase::During;
    for (auto& writer : writers_) writer->Event(event);
}

void ReplayRecorder::OnPointerInjected(const PointerEvent& event) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Pointer;
    e.pointer = event;
    Add(e);
}

void ReplayRecorder::OnKeyInjected(const KeyEvent& event) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Key;
    e.key = event;
    Add(e);
}

void ReplayRecorder::OnGamepadInjected(const GamepadEvent& event) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Gamepad;
    e.gamepad = event;
    Add(e);
}

void ReplayRecorder::OnWindow(AppPauseState::WindowChange change, bool value) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Window;
    e.window = change;
    e.windowValue = value;
    Add(e);
}

// Inputs still waiting for a next frame are not written. The writers are dropped, so a second call
// returns an empty list.
std::vector<std::string> ReplayRecorder::Finish() {
    std::vector<std::string> failed;
    for (auto& writer : writers_) {
        if (!writer->Finish()) failed.push_back(writer->Path());
    }
    writers_.clear();
    return failed;
}

ReplayPlayer::ReplayPlayer(Replay replay, InputSystem& input, AppPauseState& pause)
    : replay_(std::move(replay)), input_(input), pause_(pause) {}

std::optional<double> ReplayPlayer::NextStep() {
    if (frame_ >= replay_.Frames()) return std::nullopt;
    return replay_.steps[frame_++];
}

void ReplayPlayer::BeforeScene() { Hand(false); }

void ReplayPlayer::AfterScene() { Hand(true); }

// Events are handed in as recorded, from this frame's first index up to the next frame's, or to
// the end of the list for the last frame. With firstEvent 0, 2, 2 and five events, the frames get
// events 0-1, none, and 2-4.
void ReplayPlayer::Hand(bool duringScene) {
    // Before the first NextStep there is no frame, and the subtraction below would wrap around.
    if (frame_ == 0) return;
    const std::size_t index = frame_ - 1;
    const std::size_t begin = replay_.firstEvent[index];
    const std::size_t end = index + 1 < replay_.Frames() ? replay_.firstEvent[index + 1] : replay_.events.size();
    for (std::size_t i = begin; i < end; ++i) {
        const ReplayEvent& e = replay_.events[i];
        if (e.duringScene != duringScene) continue;
        switch (e.kind) {
            case ReplayEvent::Kind::Pointer: input_.InjectPointer(e.pointer); break;
            case ReplayEvent::Kind::Key: input_.InjectKey(e.key); break;
            case ReplayEvent::Kind::Gamepad: input_.InjectGamepad(e.gamepad); break;
            case ReplayEvent::Kind::Window:
                if (e.window == AppPauseState::WindowChange::Focus) {
                    pause_.SetFocused(e.windowValue);
                } else {
                    pause_.SetMinimised(e.windowValue);
                }
                break;
        }
    }
}

}  // namespace rg::app
