/*
 * Builds a small picture under an object that stays active and matches the picture's active state
 * to the audio system's master mute each frame. The split into root and child matters: the builder
 * puts the component on the root, so hiding the child does not stop the polling.
 */
#include "ui/MuteMark.h"

#include "ui/HomeLayout.h"
#include "ui/HomeSprites.h"

#include "platform/audio/AudioSystem.h"

namespace rg {

using home_layout::AddImage;
using home_layout::Placed;
using platform::Color;

void MuteMark::Update() {
    platform::GameObject* picture = mark.Get();
    if (!picture) return;
    const platform::AudioSystem* audio = platform::AudioSystem::Of(scene());
    // A scene without an audio system counts as not muted, so the mark is hidden.
    const bool muted = audio && audio->MasterMute();
    if (picture->activeSelf() != muted) picture->SetActive(muted);
}

MuteMark& BuildMuteMark(platform::Scene& scene, platform::Transform& canvas) {
    HomeSprites::Register();
    platform::Scene::Assembly assembly(scene);
    // Beside the pause button in a level, clear of the home screen's settings button.
    platform::GameObject& root = Placed(scene, "MuteMark", canvas, {0, 1}, {92, 92}, {236, -110});
    MuteMark& component = root.AddComponent<MuteMark>();
    platform::GameObject& picture = Placed(scene, "Mark", root.transform(), {0.5f, 0.5f}, {92, 92});
    AddImage(picture, "Circle", Color{0.1f, 0.11f, 0.16f, 0.72f});
    AddImage(Placed(scene, "Speaker", picture.transform(), {0.5f, 0.5f}, {58, 58}, {-4, 0}), HomeSprites::Sound,
             Color::Hex(0xFFFFFF));
    AddImage(Placed(scene, "Cross", picture.transform(), {0.5f, 0.5f}, {40, 40}, {22, -20}), "Cross",
             Color::Hex(0xE63946));
    // Starts hidden; the first Update shows it if the game is already muted.
    picture.SetActive(false);
    component.mark = &picture;
    return component;
}

}  // namespace rg
