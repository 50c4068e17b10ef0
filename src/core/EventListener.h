#pragma once
// The game's listener convention as a field a component keeps (`EventListener _OnEnemyDeath;`):
// Register first removes the callback it holds, then makes a new one, keeps it and registers it;
// the component calls Remove in OnDisable. Removal also happens when the field is destroyed, so a
// forgotten Remove never leaves the bus calling into a freed component.

#include "core/EventCallback.h"
#include "core/EventID.h"

#include <functional>

namespace rg {

class EventListener {
public:
    EventListener() = default;
    ~EventListener() { Remove(); }
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    void Register(EventID id, EventCallback::Function function);
    void Register(EventID id, std::function<void()> function);
    // Removes the held callback from the bus (if any is registered) and forgets it.
    void Remove();

    bool IsHeld() const { return static_cast<bool>(callback_); }
    EventID Id() const { return id_; }
    const EventCallback& Callback() const { return callback_; }

private:
    EventID id_ = EventID::StartShoot;
    EventCallback callback_;
};

}  // namespace rg
