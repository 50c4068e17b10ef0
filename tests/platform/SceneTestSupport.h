#pragma once
// Small fixtures for scene tests: a component that records its lifecycle calls, and stepping.

#include "platform/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace rg::platform::testing {

inline constexpr double kFrame = 1.0 / 120.0;

using Journal = std::vector<std::string>;

// Appends "<label>.<Hook>" to a shared journal for every lifecycle call.
class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& then) {
        if (journal) journal->push_back(label + "." + hook);
        if (then) then(*this);
    }
};

inline Recorder& AddRecorder(GameObject& go, Journal& journal, std::string label) {
    Scene::Assembly assembly(go.scene());
    auto& r = go.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

inline void StepFrames(Scene& scene, int frames, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) scene.Frame(dt);
}

inline void StepSeconds(Scene& scene, double seconds, double dt = kFrame) {
    StepFrames(scene, static_cast<int>(seconds / dt + 0.5), dt);
}

// Steps frame by frame until `done` holds; false once `maxSeconds` of game time pass without it.
inline bool StepUntil(Scene& scene, const std::function<bool()>& done, double maxSeconds) {
    const double end = scene.time().GameTime() + maxSeconds;
    while (!done()) {
        if (scene.time().GameTime() > end) return false;
        scene.Frame(kFrame);
    }
    return true;
}

}  // namespace rg::platform::testing
