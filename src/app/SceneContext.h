#pragma once
// What the application hands to the code that assembles a scene: the engine services it made
// for the scene and the places the game keeps its files.

#include <cstdint>
#include <optional>

namespace rg::platform {
class AnalyticsClient;
struct HouseAdServices;
class AppPauseState;
class AudioSystem;
class EventSystem;
class InputSystem;
class KeyValueStore;
class RemoteConfigClient;
class RenderSystem;
struct GamePaths;
}  // namespace rg::platform

namespace rg {
struct GameData;
struct SoundData;
}

namespace rg::app {

struct SceneContext {
    platform::InputSystem& input;
    platform::EventSystem& ui;
    platform::AudioSystem& audio;
    platform::RenderSystem& render;
    platform::AppPauseState& pause;
    platform::KeyValueStore& store;
    const platform::GamePaths& paths;
    const GameData& data;  // the designer data, checked at start-up
    SoundData* sounds;     // the sound table and music, checked at start-up; the scene may take it
    bool headless = false;
    // A test game (railguard --verbose) shows its log on stderr.
    bool isTestGame = false;
    // The outside services (not owned; kept until after the quit callbacks). Without them the
    // events only reach the log and the remote settings keep their saved or default values.
    platform::AnalyticsClient* analytics = nullptr;
    platform::RemoteConfigClient* remoteConfig = nullptr;
    platform::HouseAdServices* ads = nullptr;
    // UTC ticks of the session's start: the ads' clock runs from it with the frames. When unset,
    // a headless scene starts at a fixed date and a window follows the wall clock.
    std::optional<std::int64_t> clockStartUtc = std::nullopt;
};

}  // namespace rg::app
