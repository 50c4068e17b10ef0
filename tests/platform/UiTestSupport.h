#pragma once
// A small UI scene for tests: a scene with an input system, the UI event system and one canvas,
// plus helpers that build images and buttons and act as a finger would.

#include "SceneTestSupport.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace rg::platform::testing {

class UiScene {
public:
    Scene scene;
    InputSystem input{scene};
    EventSystem events{scene, input};
    GameObject& canvasObject = MakeCanvas("Canvas", 0);
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();

    GameObject& MakeCanvas(std::string name, int sortingOrder) {
        GameObject& go = scene.CreateObject(std::move(name));
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }

    // An image centred at `center` (canvas units from the canvas centre, y up).
    Image& MakeImage(std::string name, Transform& parent, Vector2 center, Vector2 size, bool touches = true) {
        GameObject& go = scene.CreateObject(std::move(name), &parent);
        RectTransform& rt = RectTransform::Of(go);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(center);
        Image& image = go.AddComponent<Image>();
        image.raycastTarget = touches;
        return image;
    }
    Image& MakeImage(std::string name, Vector2 center, Vector2 size, bool touches = true) {
        return MakeImage(std::move(name), canvasObject.transform(), center, size, touches);
    }

    // A button that appends its name to `clicks` when clicked.
    Button& MakeButton(std::string name, Vector2 center, Vector2 size, std::vector<std::string>& clicks) {
        Image& image = MakeImage(name, center, size);
        Button& button = image.gameObject().AddComponent<Button>();
        button.onClick.AddListener([&clicks, name] { clicks.push_back(name); });
        return button;
    }

    // Canvas units (y up, origin at the centre) to logical screen pixels.
    Vector2 Screen(Vector2 canvasPoint) const { return canvas.CanvasToScreen().Apply(canvasPoint); }

    void Press(Vector2 screen) { Inject(PointerPhase::Down, screen); }
    void Move(Vector2 screen) { Inject(PointerPhase::Drag, screen); }
    void Release(Vector2 screen) { Inject(PointerPhase::Up, screen); }
    void Tap(Vector2 screen) {
        Press(screen);
        Release(screen);
    }
    void Frame() { scene.Frame(kFrame); }

private:
    void Inject(PointerPhase phase, Vector2 screen) {
        input.InjectPointer({phase, screen});
        scene.Frame(kFrame);
    }
};

// A world-side receiver behind the UI that counts what reaches it.
class WorldTouches final : public PointerReceiver {
public:
    explicit WorldTouches(InputSystem& input) : input_(input) { input_.AddReceiver(*this); }
    ~WorldTouches() override { input_.RemoveReceiver(*this); }
    WorldTouches(const WorldTouches&) = delete;
    WorldTouches& operator=(const WorldTouches&) = delete;

    int PointerPriority() const override { return 10; }
    bool OnPointer(const PointerEvent& event) override {
        events.push_back(event.phase);
        return true;
    }
    std::vector<PointerPhase> events;

private:
    InputSystem& input_;
};

}  // namespace rg::platform::testing
