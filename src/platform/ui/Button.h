#pragma once
// A clickable UI element. The click fires when the finger goes down on the button (on its own
// graphic or on a child's) and comes up over the same button, while the button is interactable
// and no canvas group above it says otherwise. While pressed, the target graphic is tinted with
// pressedColor; while not interactable, with disabledColor. The target graphic is the Graphic on
// the button's object unless another one is set.
//
//   GameObject& go = scene.CreateObject("Play", &canvasObject.transform());
//   go.AddComponent<Image>().SetSprite("PillButton");
//   Button& play = go.AddComponent<Button>();
//   play.onClick.AddListener([&] { StartLevel(); });

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace rg::platform {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool pressed_ = false;
};

}  // namespace rg::platform
