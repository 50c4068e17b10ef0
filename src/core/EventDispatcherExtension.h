#pragma once
// The bus operations for any code: each calls the same operation on EventDispatcher::Instance().
// With no bus registered they do nothing (the game's scene always has one from the start).

#include "core/EventCallback.h"
#include "core/EventID.h"

#include <any>

namespace rg {

struct EventDispatcherExtension {
    static void RegisterListener(EventID id, const EventCallback& callback);
    static void PostEvent(EventID id);
    static void PostEvent(EventID id, const std::any& param);
    static void RemoveListener(EventID id, const EventCallback& callback);
    static void ClearAllListener();
};

}  // namespace rg
