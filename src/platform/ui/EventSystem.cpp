/*
 * Turns one finger's down, drags and up into calls on UI components. A down raycasts the canvases
 * and, on a hit, fixes the objects that will get the drags and the click; later events reuse them
 * until the up clears the press. Objects are held through Ref and their handlers looked up again
 * at delivery, since a handler may disable or destroy what the next call would go to. Coordinates
 * are logical screen pixels throughout.
 */
#include "platform/ui/EventSystem.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SmallSort.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <vector>

namespace rg::platform {
namespace {

// The first active, enabled component of `object` that implements I.
template <typename I>
I* HandlerOn(GameObject* object) {
    // Callers may pass null or an object that has died or been switched off since the down; such
    // an object simply gets no call.
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return nullptr;
    for (const auto& c : object->Components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(c.get())) return handler;
    }
    return nullptr;
}

// `from` or its nearest ancestor with a component implementing I.
template <typename I>
GameObject* NearestHandlerObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->Parent()) {
        if (HandlerOn<I>(&t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

// Registers with both the scene and the input system, which must outlive this object because the
// destructor unregisters from them through the stored references.
EventSystem::EventSystem(Scene& scene, InputSystem& input) : scene_(scene), input_(input) {
    scene_.AddSystem(*this);
    input_.AddReceiver(*this);
}

EventSystem::~EventSystem() {
    input_.RemoveReceiver(*this);
    scene_.RemoveSystem(*this);
}

EventSystem* EventSystem::Of(const Scene& scene) { return scene.GetSystem<EventSystem>(); }

Graphic* EventSystem::Raycast(Vector2 screen) const {
    // Buffers kept between presses; a raycast runs no handler, so it never nests.
    std::vector<Canvas*>& canvases = raycastCanvases_;
    scene_.FindObjectsOfType(canvases);
    std::erase_if(canvases, [](Canvas* c) { return !c->isActiveAndEnabled(); });
    // The drawing order, walked backwards: the canvas drawn last is on top.
    SmallStableSort(canvases.begin(), canvases.end(),
                    [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Canvas::GraphicEntry>& entries = raycastEntries_;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        entries.clear();
        (*canvas)->CollectGraphics(entries);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->receivesTouches || !e->graphic->raycastTarget) continue;
            // The clipped part of a graphic is not drawn, so a touch there falls through to what
            // lies behind.
            if (e->clipped && !e->clip.Contains(screen)) continue;
            if (e->graphic->RaycastHit(screen, e->toScreen)) return e->graphic;
        }
    }
    return nullptr;
}

bool EventSystem::OnPointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            return Down(event.position);
        case PointerPhase::Drag:
            // Without a press taken by the UI, the event is left to the other receivers.
            if (!pressing_) return false;
            Drag(event.position);
            return true;
        case PointerPhase::Up:
            if (!pressing_) return false;
            Up(event.position);
            return true;
    }
    return false;
}

PointerEventData EventSystem::MakeData(Vector2 position, GameObject* hit) const {
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition_;
    // Measured from the previous event, so callers build the data before they move lastPosition_.
    data.delta = position - lastPosition_;
    data.pressTarget = target_.Get();
    data.hitObject = hit;
    data.dragging = dragging_;
    return data;
}

bool EventSystem::Down(Vector2 position) {
    Graphic* hit = Raycast(position);
    if (!hit) return false;
    GameObject* object = &hit->gameObject();
    pressing_ = true;
    dragging_ = false;
    // Set before MakeData, which makes the delta of a down zero.
    pressPosition_ = lastPosition_ = position;
    target_ = object;
    downObject_ = NearestHandlerObject<IPointerDownHandler>(object);
    clickObject_ = NearestHandlerObject<IPointerClickHandler>(object);
    dragObject_ = NearestHandlerObject<IDragHandler>(object);
    clickEligible_ = static_cast<bool>(clickObject_);
    const PointerEventData data = MakeData(position, object);
    if (auto* handler = HandlerOn<IPointerDownHandler>(downObject_.Get())) handler->OnPointerDown(data);
    return true;
}

void EventSystem::Drag(Vector2 position) {
    // A drag goes to the object pressed, whatever is under the finger now: it raycasts nothing,
    // which kept a held joystick walking every canvas each frame.
    PointerEventData data = MakeData(position, nullptr);
    lastPosition_ = position;
    GameObject* dragObject = dragObject_.Get();
    // The drag still counts as consumed, because OnPointer returns true whatever happens here.
    if (!dragObject) return;
    // With the default threshold of 10, a press at (100, 100) becomes a drag at (106, 108),
    // exactly 10 away. Once started it stays a drag, even if the finger returns.
    if (!dragging_ && Vector2::Distance(position, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        // The data was built while dragging_ was still false, so its copy is updated by hand.
        data.dragging = true;
        // Dragging something else (a list under a button) cancels the click.
        if (dragObject != clickObject_.Get()) clickEligible_ = false;
        if (auto* handler = HandlerOn<IBeginDragHandler>(dragObject)) handler->OnBeginDrag(data);
    }
    if (dragging_) {
        // Read from the Ref again, as OnBeginDrag may have destroyed or disabled the object.
        if (auto* handler = HandlerOn<IDragHandler>(dragObject_.Get())) handler->OnDrag(data);
    }
}

void EventSystem::Up(Vector2 position) {
    Graphic* hit = Raycast(position);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    const PointerEventData data = MakeData(position, hitObject);
    // The press ends before the handlers run, so they see no press in progress.
    const bool wasDragging = dragging_;
    // The released graphic may differ from the pressed one as long as both lead to the same click
    // object: down on a button's label and up on its background still clicks. This is settled
    // before OnPointerUp can change the tree.
    const bool click = clickEligible_ && clickObject_ && hitObject &&
                       NearestHandlerObject<IPointerClickHandler>(hitObject) == clickObject_.Get();
    // Copied out because the members are cleared before the handlers run.
    Ref<GameObject> target = target_, clickObject = clickObject_, dragObject = dragObject_;
    pressing_ = dragging_ = clickEligible_ = false;
    target_.Reset();
    downObject_.Reset();
    clickObject_.Reset();
    dragObject_.Reset();
    lastPosition_ = position;

    // The search starts at the pressed object, not at the one under the finger, so a control hears
    // its up even when the finger has slid off it.
    if (auto* handler = HandlerOn<IPointerUpHandler>(NearestHandlerObject<IPointerUpHandler>(target.Get()))) {
        handler->OnPointerUp(data);
    }
    if (click) {
        // The calls run in the order up, click, end of drag.
        if (auto* handler = HandlerOn<IPointerClickHandler>(clickObject.Get())) handler->OnPointerClick(data);
    }
    if (wasDragging) {
        if (auto* handler = HandlerOn<IEndDragHandler>(dragObject.Get())) handler->OnEndDrag(data);
    }
}

}  // namespace rg::platform
