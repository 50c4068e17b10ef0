/*
 * Runs the aiming lesson as a routine that feeds an animated hand's position to the real joystick.
 * Start opens the spotlight, wires the tap, locks the joystick and launches Demonstrate. After a
 * short delay Demonstrate sets isInTutorial, presses the joystick and then drags it on fixed
 * steps. The same flag is what lets EndTutorial act, and clearing it stops the drags. References
 * missing from the template or the UI manager are logged, and the lesson goes on without that
 * part.
 */
#include "ui/Tutorial.h"

#include "combat/BaseGun.h"
#include "combat/GameJoystick.h"
#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "services/AnalyticsService.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace rg {

using platform::Log;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

namespace {

// Null when the train has no gun; callers then skip their gun step.
platform::Transform* GunNode() {
    BaseGun* gun = TrainController::Instance().gun.Get();
    return gun ? &gun->transform() : nullptr;
}

}  // namespace

void Tutorial::Start() {
    OpenSpotlight();
    AnalyticsService::Instance().PushEventWithVersion(AnalyticsEventID::TUTORIAL_START_, "");
    if (myButton) {
        myButton->onClick.AddListener([this] { EndTutorial(); });
    } else {
        Log::Error("Tutorial: myButton is not set; the lesson cannot be ended by a tap");
    }
    if (handAnim) handAnim->Play("Idle");
    PutHandAtTop();

    platform::FloatingJoystick* stick = UiManager::Instance().joystick.Get();
    // The cast gives null both for a missing joystick and for one of another type; `stick` tells
    // the two apart in the message below.
    joystick = dynamic_cast<GameJoystick*>(stick);
    if (joystick) {
        joystick->SetStateClick(false);
    } else {
        Log::Error(stick ? "Tutorial: UiManager.joystick is not the game's joystick; the hand drives nothing"
                         : "Tutorial: UiManager.joystick is not set; the hand drives nothing");
    }
    StartRoutine(Demonstrate());
}

void Tutorial::OpenSpotlight() {
    if (!bgRect) {
        Log::Error("Tutorial: bgRect is not set; no spotlight");
        return;
    }
    // The dim layer must sit directly under the spotlight, and the spotlight under the overlay's
    // root, since both are found by walking up from bgRect.
    platform::Transform* spotNode = bgRect->transform().Parent();
    platform::Transform* root = spotNode ? spotNode->Parent() : nullptr;
    if (!spotNode || !root) {
        Log::Error("Tutorial: bgRect needs a spotlight parent under the overlay's root; no spotlight");
        return;
    }
    RectTransform& spotlight = RectTransform::Of(spotNode->gameObject());
    if (platform::Transform* gun = GunNode()) spotlight.SetWorldPosition(gun->Position());
    // The dim layer stays over the whole screen wherever the spotlight went.
    bgRect->SetWorldPosition(Vector3());
    // Done after the spotlight has moved, because the dim layer is its child and moves along with
    // it. A root of 1080 by 1920 gives a dim layer of 1080 by 2220.
    bgRect->SetSize(RectTransform::Of(root->gameObject()).Size() + Vector2{0, 300});
    spotlight.SetSize({0, 0});
    // With the default timings a tap can end the lesson after 0.2 s while the opening still runs
    // to 0.5 s, so the tween checks that its target is still there.
    platform::Ref<RectTransform> target(&spotlight);
    scene().tweens().To<Vector2>(
        &spotlight, [target] { return target ? target->Size() : Vector2{}; },
        [target](Vector2 size) {
            if (target) target->SetSize(size);
        },
        spotlightSize, spotlightOpenDuration);
}

void Tutorial::PutHandAtTop() {
    if (handAnim && top) handAnim->transform().SetPosition(top->Position());
}

platform::Routine Tutorial::Demonstrate() {
    co_await platform::Wait(startDelay);
    isInTutorial = true;
    PutHandAtTop();
    if (handSkeleton) {
        if (joystick) {
            const Vector3 hand = RectTransform::Of(handSkeleton->gameObject()).WorldPosition();
            joystick->OnPointerDownCustom({hand.x, hand.y});
        }
        auto entry = handSkeleton->state().SetAnimation(0, "Touch", false);
        // "Touch" plays once, and its end switches the hand to "Move". The callback holds its own
        // reference to the animator instead of `this`.
        platform::Ref<platform::Animator> anim = handAnim;
        entry->Complete += [anim](platform::TrackEntry&) {
            if (anim) anim->Play("Move");
        };
    } else {
        Log::Error("Tutorial: handSkeleton is not set; the hand cannot drive the joystick");
    }
    while (true) {
        co_await platform::NextFixedStep();
        // Checked after the wait, so a lesson ended between two steps sends no further drag.
        if (!isInTutorial) break;
        // The loop idles without these; the flag is already set, so a tap can still end the
        // lesson.
        if (!handSkeleton || !joystick) continue;
        const platform::Camera* camera = platform::Camera::Main(scene());
        if (!camera) continue;
        const Vector3 hand = RectTransform::Of(handSkeleton->gameObject()).WorldPosition();
        joystick->OnDragCustom(camera->WorldToScreen(hand));
    }
    if (platform::Transform* gun = GunNode()) gun->SetEulerAngles(Vector3());
}

// Clearing the flag first makes a second tap do nothing, so the events are not sent twice and the
// train is not started twice.
void Tutorial::EndTutorial() {
    if (!isInTutorial) return;  // the hand has not pressed yet
    isInTutorial = false;
    GamePrefs::SetInt(SaveKeyName::TutorialShowed, 1);
    // The lines below still read `joystick`, so they rely on this component outliving the call.
    scene().Destroy(gameObject());
    AnalyticsService& analytics = AnalyticsService::Instance();
    analytics.PushEventWithVersionString(AnalyticsEventName(AnalyticsEventID::TUTORIAL_STEP_) + "1_", "");
    analytics.PushEventWithVersion(AnalyticsEventID::TUTORIAL_COMPLETE_, "");
    if (joystick) joystick->transform().SetAsFirstSibling();
    LevelManager::Instance().StartMoveAndSpawnEnemy(true);
    if (joystick) {
        joystick->SetStateClick(true);
        joystick->ShowBackground(false);
        // The hand's last drag must not keep aiming the gun once the player has the joystick.
        joystick->Release();
    }
}

}  // namespace rg
