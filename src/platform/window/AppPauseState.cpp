/*
 * Combines focus, minimise and requested pauses into one flag, and tells the scene and then the
 * listeners when that flag flips. Each setter stores its own input and calls Update, so one cause
 * ending does not resume the app while another holds.
 */
#include "platform/window/AppPauseState.h"

#include "platform/Log.h"
#include "platform/Scene.h"

namespace rg::platform {

AppPauseState::AppPauseState(Scene& scene) : scene_(scene) { scene_.AddSystem(*this); }

AppPauseState::~AppPauseState() { scene_.RemoveSystem(*this); }

AppPauseState* AppPauseState::Of(const Scene& scene) { return scene.GetSystem<AppPauseState>(); }

void AppPauseState::SetFocused(bool focused) {
    if (windowObserver_) windowObserver_(WindowChange::Focus, focused);
    focused_ = focused;
    Update();
}

void AppPauseState::SetMinimised(bool minimised) {
    if (windowObserver_) windowObserver_(WindowChange::Minimise, minimised);
    minimised_ = minimised;
    Update();
}

void AppPauseState::RequestPause(bool paused) {
    requested_ = paused;
    Update();
}

void AppPauseState::AddListener(std::function<void(bool)> listener) {
    listeners_.push_back(std::move(listener));
}

void AppPauseState::Update() {
    const bool paused = requested_ || minimised_ || !focused_;
    if (paused == paused_) return;
    // Stored before anyone is told, so a callback reading Paused() sees the new value, and one
    // repeating the same request stops at the check above.
    paused_ = paused;
    Log::Infof("App {}", paused ? "paused" : "resumed");
    scene_.SendApplicationPause(paused);
    // A copy: a listener may add another.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(paused);
}

}  // namespace rg::platform
