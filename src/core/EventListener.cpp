/*
 * Ties one callback to one event id, so that the pair used to register is the pair used to remove.
 */
#include "core/EventListener.h"

#include "core/EventDispatcherExtension.h"

namespace rg {

void EventListener::Register(EventID id, EventCallback::Function function) {
    // This must come before id_ changes, because Remove looks under the old id.
    Remove();
    id_ = id;
    callback_ = EventCallback(std::move(function));
    EventDispatcherExtension::RegisterListener(id_, callback_);
}

void EventListener::Register(EventID id, std::function<void()> function) {
    Register(id, EventCallback::Function([f = std::move(function)](const std::any&) {
                 if (f) f();
             }));
}

void EventListener::Remove() {
    if (!callback_) return;
    EventDispatcherExtension::RemoveListener(id_, callback_);
    callback_ = EventCallback();
}

}  // namespace rg
