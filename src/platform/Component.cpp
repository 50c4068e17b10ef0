/*
 * Forwards a component's questions to its game object and that object's scene, so the accessors
 * need gameObject_ to be set. Switching and routines are likewise carried out by the scene.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace rg::platform {

Component::~Component() = default;

int Component::NextListId() {
    // Ids start at 0, which leaves -1 free to mark an empty slot in lists_.
    static int next = 0;
    return next++;
}

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Time& Component::time() const { return gameObject_->scene().time(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    // A transform cannot be switched, and setting the present value again does nothing.
    if (isTransform_ || enabled_ == enabled) return;
    enabled_ = enabled;
    Scene& s = scene();
    // While the scene is assembling, the component is queued in assembled_ instead of being synced
    // at once.
    if (s.Assembling()) {
        s.assembled_.push_back(this);
    } else {
        s.Sync(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !gameObject_->activeInHierarchy()) {
        Log::Warningf("A routine could not be started because the game object '{}' is inactive",
                      gameObject_->Name());
        return {};
    }
    return scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }

void Component::StopAllRoutines() { scene().routines().StopAll(*this); }

}  // namespace rg::platform
