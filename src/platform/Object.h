#pragma once
// Base of everything that lives in a scene (game objects and components): a name, an instance id
// that is never reused, and a life token that references watch to learn when the object is gone.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace rg::platform {

// Shared between an object and the references to it. `destroyed` turns true the moment the
// object is marked for destruction; the token itself expires when the object is freed.
struct LifeToken {
    bool destroyed = false;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Never reused within a run. Ids are negative, as for objects made at run time in
    // mainstream engines; text ids built from them keep the minus sign.
    int GetInstanceID() const { return instanceId_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True once Destroy has been asked for, even before the frame's end frees the object.
    bool IsDestroyed() const { return life_->destroyed; }

    std::weak_ptr<const LifeToken> Life() const { return life_; }

protected:
    void MarkDestroyed() { life_->destroyed = true; }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    static int NextInstanceId();

    int instanceId_;
    // Live routines this object owns: deactivating one that owns none skips the scheduler's walk.
    mutable int ownedRoutines_ = 0;
    std::string name_;
    std::shared_ptr<LifeToken> life_;
};

// True while `token` belongs to a live object that was not marked destroyed.
inline bool IsAlive(const std::weak_ptr<const LifeToken>& token) {
    auto locked = token.lock();
    return locked && !locked->destroyed;
}

}  // namespace rg::platform
