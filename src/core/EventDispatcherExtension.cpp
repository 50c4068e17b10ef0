/*
 * Forwards each operation to the registered bus, which is looked up anew at every call, so no
 * pointer to a destroyed bus is kept.
 */
#include "core/EventDispatcherExtension.h"

#include "core/EventDispatcher.h"

namespace rg {

// A registration made before the bus exists is dropped, not queued for later.
void EventDispatcherExtension::RegisterListener(EventID id, const EventCallback& callback) {
    if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RegisterListener(id, callback);
}

void EventDispatcherExtension::PostEvent(EventID id) {
    if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(id);
}

void EventDispatcherExtension::PostEvent(EventID id, const std::any& param) {
    if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(id, param);
}

void EventDispatcherExtension::RemoveListener(EventID id, const EventCallback& callback) {
    if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RemoveListener(id, callback);
}

void EventDispatcherExtension::ClearAllListener() {
    if (EventDispatcher* bus = EventDispatcher::Instance()) bus->ClearAllListener();
}

}  // namespace rg
