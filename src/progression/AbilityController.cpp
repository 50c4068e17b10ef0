/*
 * Drives one reel: Reload stores a strip, the scroller reads its count, sizes and cells back
 * through the data source methods, and a looping tween moves the scroll position to the last cell.
 * The tween's end asks for a snap, and the snap callback enables the select button if armOnSnap_
 * is still set. Tween and snap callbacks hold Refs and look up the column or reel at each call.
 * LateUpdate works out the blur and the button's pulse from the current state every frame.
 */
#include "progression/AbilityController.h"

#include "audio/SoundManager.h"
#include "progression/AbilitesSystem.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace rg {

using platform::Image;
using platform::RecyclingScroller;
using platform::Ref;
using platform::ScrollerCellView;

void AbilityCellView::SetData(const Ability& shown) {
    ability = shown;
    platform::SpriteRef sprite = platform::SpriteLibrary::Find(shown.sprite);
    if (!sprite) {
        platform::Log::Errorf("AbilityCellView: the icon '{}' of the ability '{}' is not in the sprite library",
                              shown.sprite, shown.name);
    }
    if (Image* icon = avt.Get()) {
        icon->SetSprite(sprite);
        if (sprite) icon->SetNativeSize();
        // SetMotion reads this active flag, so hiding the icon of an unknown sprite keeps its
        // trails hidden too.
        icon->gameObject().SetActive(sprite != nullptr);
    }
    for (const Ref<Image>& trail : trails) {
        if (Image* ghost = trail.Get()) {
            ghost->SetSprite(sprite);
            if (sprite) ghost->SetNativeSize();
        }
    }
}

void AbilityCellView::SetMotion(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const float size = platform::RectTransform::Of(gameObject()).Size().y;
    if (Image* icon = avt.Get()) {
        // A little stretch along the reel sells the speed.
        icon->transform().SetLocalScale({1 - 0.08f * amount, 1 + 0.22f * amount, 1});
    }
    // The strip moves up, so what trails an icon lies below it.
    const float offsets[] = {0.2f, 0.4f};
    // Both tables are indexed by trail, so they need an entry for each element of trails.
    const float alphas[] = {0.45f, 0.2f};
    for (std::size_t i = 0; i < trails.size(); ++i) {
        Image* ghost = trails[i].Get();
        if (!ghost) continue;
        ghost->gameObject().SetActive(amount > 0.05f && avt && avt->gameObject().activeSelf());
        ghost->color.a = alphas[i] * amount;
        platform::RectTransform::Of(ghost->gameObject()).SetAnchoredPosition({0, -offsets[i] * size * amount});
    }
}

// Armed is read from the button itself rather than kept in a flag, so clearing either the handler
// or interactable ends it.
bool AbilityController::IsArmed() const {
    const platform::Button* button = selectAbilityRepresentButton.Get();
    return button && button->interactable && button->onClick.ListenerCount() > 0;
}

bool AbilityController::IsSpinning() const { return spinning_; }

void AbilityController::Start() { Connect(); }

void AbilityController::Connect() {
    RecyclingScroller* reel = scroller.Get();
    // Start and Reload both come here in either order; this test makes the second call do nothing.
    if (reel && reel->DataSource() == this) return;
    if (!reel) {
        platform::Log::Errorf("AbilityController '{}': the column has no scroller; it cannot spin",
                              gameObject().Name());
        return;
    }
    reel->SetDataSource(this);
    Ref<AbilityController> self(this);
    reel->scrollerSnapped = [self](RecyclingScroller& snappedReel, int cellIndex, int dataIndex,
                                   ScrollerCellView* view) {
        if (AbilityController* column = self.Get()) column->ScrollerSnapped(snappedReel, cellIndex, dataIndex, view);
    };
    lastPosition_ = reel->ScrollPosition();
}

void AbilityController::Reload(const std::vector<Ability>& sprites) {
    // The data source methods answer from _data, so the new strip has to be in place before the
    // reel reloads.
    _data = sprites;
    if (RecyclingScroller* reel = scroller.Get()) {
        // Reloading may come before this column's Start (the screen opens in the same frame).
        Connect();
        reel->ReloadData();
        // The plate names what the window shows before the spin too.
        ShowRunning(reel->GetCellViewIndexAtPosition(reel->ScrollPosition() + kNameProbeOffset));
    } else {
        platform::Log::Errorf("AbilityController '{}': Reload without a scroller", gameObject().Name());
    }
}

void AbilityController::JumpToSpecifiedIndex() {
    RecyclingScroller* reel = scroller.Get();
    if (!reel || _data.empty()) {
        platform::Log::Errorf("AbilityController '{}': nothing to spin ({})", gameObject().Name(),
                              reel ? "the strip is empty" : "no scroller");
        return;
    }
    // An earlier spin must go first, or two tweens would move the same reel. StopSpin also clears
    // spinning_, so the flags are set after it.
    StopSpin();
    // With the last cell at 2700 and the default offset of -90 the target is 2610. From position 0
    // at 5000 units per second one run takes about 0.52 s, and four runs about 2.1 s.
    const float target = reel->GetScrollPositionForDataIndex(static_cast<int>(_data.size()) - 1) + offsetPosition;
    Ref<RecyclingScroller> reelRef(reel);
    Ref<AbilityController> self(this);
    spinning_ = true;
    armOnSnap_ = true;
    scene()
        .tweens()
        .To<float>(
            reel, [reelRef] { return reelRef ? reelRef->ScrollPosition() : 0.0f; },
            [reelRef](float position) {
                if (RecyclingScroller* r = reelRef.Get()) r->SetScrollPosition(position);
            },
            target, speedSpin)
        .SetSpeedBased()
        .SetLoops(loopCount, platform::LoopType::Restart)
        .SetEase(platform::Ease::Linear)
        .SetId(kSpinTweenId)
        .OnUpdate([self] {
            AbilityController* column = self.Get();
            RecyclingScroller* r = column ? column->scroller.Get() : nullptr;
            if (r) column->ShowRunning(r->GetCellViewIndexAtPosition(r->ScrollPosition() + kNameProbeOffset));
        })
        .OnComplete([self] {
            AbilityController* column = self.Get();
            if (!column) return;
            // From here UpdateMotion measures the reel's real speed, so the blur fades as the snap
            // settles. armOnSnap_ stays set for ScrollerSnapped to use.
            column->spinning_ = false;
            if (RecyclingScroller* r = column->scroller.Get()) r->Snap();
            UiSound::Play(SingleSoundFx::SnapAbility);
        });
}

void AbilityController::StopSpin() {
    if (RecyclingScroller* reel = scroller.Get()) scene().tweens().KillTarget(reel);
    spinning_ = false;
}

void AbilityController::ScrollerSnapped(RecyclingScroller&, int, int dataIndex, ScrollerCellView*) {
    // An index outside the strip is ignored before armOnSnap_ is touched, so a later valid snap
    // can still arm the button.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return;
    ShowRunning(dataIndex);
    // One spin arms the button at most once; a snap that no spin asked for just updates the name
    // and frame.
    if (!armOnSnap_) return;
    armOnSnap_ = false;
    platform::Button* button = selectAbilityRepresentButton.Get();
    if (!button) {
        platform::Log::Errorf("AbilityController '{}': the column has no select button", gameObject().Name());
        return;
    }
    // The type is copied into the click handler, which therefore does not depend on _data staying
    // the same after a Reload.
    const AbilityType type = _data[static_cast<std::size_t>(dataIndex)].abilityType;
    button->interactable = true;
    // Old handlers are dropped first, so one click makes one choice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([type] {
        UiSound::PlayTap();
        AbilitesSystem::Instance().ChooseAbilityEndWave(type);
    });
    armedTime_ = 0;
}

void AbilityController::ResetButton() {
    // A reel still turning finishes on its own offer, unarmed: the choice was made on another one.
    armOnSnap_ = false;
    if (platform::Button* button = selectAbilityRepresentButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->interactable = false;
    }
}

void AbilityController::ResetScrollPosition() {
    // Disarming comes before the spin is stopped and the reel moved, so a snap during those steps
    // cannot enable the button.
    ResetButton();
    StopSpin();
    if (RecyclingScroller* reel = scroller.Get()) {
        reel->SetScrollPosition(0);
        // Without this the jump back would count as movement in the next UpdateMotion and flash
        // the trails at full length.
        lastPosition_ = 0;
    }
}

void AbilityController::AddVelocity(float amount) {
    if (RecyclingScroller* reel = scroller.Get()) reel->SetLinearVelocity(amount);
}

void AbilityController::ShowRunning(int dataIndex) {
    // An index outside the strip, as with an empty one, leaves the previous name and frame
    // showing.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return;
    const Ability& shown = _data[static_cast<std::size_t>(dataIndex)];
    if (platform::Text* label = nameText.Get()) label->text = shown.DisplayName();
    if (Image* frame = borderImg.Get()) frame->SetSprite(abilityBorder.BorderFor(shown.abilityGenType));
}

int AbilityController::GetNumberOfCells(RecyclingScroller&) { return static_cast<int>(_data.size()); }

float AbilityController::GetCellViewSize(RecyclingScroller&, int) { return height; }

ScrollerCellView& AbilityController::GetCellView(RecyclingScroller& reel, int dataIndex, int) {
    // The fallback is built once and kept as the template. Its cells have an icon but no trails,
    // which SetData and SetMotion skip.
    if (!slotCellViewTemplate) {
        platform::Log::Errorf("AbilityController '{}': no cell template; using a plain cell", gameObject().Name());
        slotCellViewTemplate = platform::Prefab<AbilityCellView>(
            "PlainAbilityCell", [](platform::Scene& scene, platform::Transform* parent) -> AbilityCellView& {
                platform::GameObject& cell = scene.CreateObject("AbilityCell", parent);
                platform::GameObject& icon = scene.CreateObject("Avt", &cell.transform());
                AbilityCellView& view = cell.AddComponent<AbilityCellView>();
                view.avt = &icon.AddComponent<Image>();
                return view;
            });
    }
    AbilityCellView& cell = reel.GetCellView(slotCellViewTemplate);
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size())) {
        cell.SetData(_data[static_cast<std::size_t>(dataIndex)]);
    }
    return cell;
}

void AbilityController::LateUpdate() {
    UpdateMotion();
    UpdateArmedLook();
}

// The blur is the distance moved since the last frame, as a speed over fullBlurSpeed: 20 units in
// 0.02 s is 1000 per second, or 0.25 at the default 4000. SetMotion clamps larger results.
void AbilityController::UpdateMotion() {
    RecyclingScroller* reel = scroller.Get();
    if (!reel) return;
    const float position = reel->ScrollPosition();
    const float dt = time().UnscaledDeltaTime();
    float amount = 0;
    // A spin counts as full speed without measuring, since each loop restart throws the position
    // back to the start.
    if (spinning_) {
        amount = 1;
    } else if (dt > 0) {
        // The lower bound of 1 prevents a division by zero when fullBlurSpeed is 0.
        amount = std::abs(position - lastPosition_) / dt / std::max(1.0f, fullBlurSpeed);
    }
    lastPosition_ = position;
    reel->Container().gameObject().GetComponentsInChildren(cells_);
    for (AbilityCellView* cell : cells_) {
        cell->SetMotion(amount);
    }
}

// The pulse swings between 0 and 1 about every 0.9 s, taking the glow's alpha from 0.35 to 0.8 and
// the button's scale from 1 to 1.05. Time is held at 0 while unarmed, so each arming starts at the
// middle of the swing.
void AbilityController::UpdateArmedLook() {
    const bool armed = IsArmed();
    armedTime_ = armed ? armedTime_ + time().UnscaledDeltaTime() : 0;
    const float pulse = 0.5f + 0.5f * std::sin(armedTime_ * 7.0f);
    if (Image* glow = armedGlow.Get()) {
        glow->gameObject().SetActive(armed);
        glow->color.a = 0.35f + 0.45f * pulse;
    }
    if (platform::Button* button = selectAbilityRepresentButton.Get()) {
        if (platform::Graphic* face = button->targetGraphic.Get()) {
            const float s = armed ? 1.0f + 0.05f * pulse : 1.0f;
            face->transform().SetLocalScale({s, s, 1});
        }
    }
}

}  // namespace rg
