#pragma once
// Routes the finger to the UI. It is the input system's first pointer receiver (priority 0): on
// a down it hit-tests the active canvases, the highest sorting order first and, inside a canvas,
// the graphic drawn last first, considering only graphics that receive touches (raycastTarget)
// and are not under a canvas group that lets touches through (blocksRaycasts false), nor outside
// a RectMask. The first graphic hit is the target: the down goes to the nearest
// IPointerDownHandler on its object or above, and the press's drags and its up go to the handlers
// found from that object, wherever the finger is by then (see PointerHandlers.h). A down that
// hits a graphic is consumed even when no handler takes it (the touch barrier), and so are the
// drags and the up of that press; a down that hits nothing goes on to the world's receivers.
//
//   InputSystem input(scene);
//   EventSystem events(scene, input);   // declared after the input system, so it goes first

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"

#include <vector>

namespace rg::platform {

class Canvas;
class GameObject;
class Graphic;
class InputSystem;
class Scene;

class EventSystem final : public SceneSystem, public PointerReceiver {
public:
    EventSystem(Scene& scene, InputSystem& input);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Of(const Scene& scene);

    // Logical pixels the finger must travel before a press becomes a drag.
    float dragThreshold = 10;

    int PointerPriority() const override { return 0; }
    bool OnPointer(const PointerEvent& event) override;

    // The topmost graphic at `screen` that receives touches, or null.
    Graphic* Raycast(Vector2 screen) const;
    // True while a press that the UI took is held.
    bool IsPressing() const { return pressing_; }
    // The object whose graphic got the current press's down, or null.
    GameObject* PressTarget() const { return target_.Get(); }

private:
    bool Down(Vector2 position);
    void Drag(Vector2 position);
    void Up(Vector2 position);
    PointerEventData MakeData(Vector2 position, GameObject* hit) const;

    Scene& scene_;
    InputSystem& input_;
    bool pressing_ = false;
    bool dragging_ = false;
    bool clickEligible_ = false;
    Vector2 pressPosition_, lastPosition_;
    Ref<GameObject> target_;
    Ref<GameObject> downObject_, clickObject_, dragObject_;
    mutable std::vector<Canvas*> raycastCanvases_;
    mutable std::vector<Canvas::GraphicEntry> raycastEntries_;
};

}  // namespace rg::platform
