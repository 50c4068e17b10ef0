#pragma once
// The game's event bus: a scene component that decouples news (an enemy died, shooting starts)
// from whoever reacts to it. The first bus created registers itself as the class-wide Instance;
// a later one destroys itself. Posting calls, in registration order and before it returns, the
// callbacks registered for the id when the post began; what they register or remove counts from
// the next post. Other code reaches the bus through EventDispatcherExtension.

#include "core/EventCallback.h"
#include "core/EventID.h"

#include "platform/Component.h"

#include <any>
#include <deque>
#include <map>
#include <vector>

namespace rg {

class EventDispatcher : public platform::Component {
public:
    // The registered bus, or null.
    static EventDispatcher* Instance();

    // The same callback registered twice runs twice per post.
    void RegisterListener(EventID id, const EventCallback& callback);
    void PostEvent(EventID id);
    void PostEvent(EventID id, const std::any& param);
    // Room for `listeners` of every event, registered and being called (two nested posts), so
    // pooled objects coming and going in a fight allocate nothing here.
    void Reserve(std::size_t listeners);
    // Removes the most recent registration of `callback` for `id`; an id left with no callback
    // loses its entry.
    void RemoveListener(EventID id, const EventCallback& callback);
    void ClearAllListener();

    // Whether `id` has an entry, and how many registrations it holds (0 when it has none).
    bool HasEntry(EventID id) const;
    int ListenerCount(EventID id) const;

    void Awake() override;
    void OnDestroy() override;

private:
    // An id's entry; a removed entry keeps its list's room (listeners come and go with pooled
    // objects) and only reads as gone.
    struct Entry {
        std::vector<EventCallback> list;
        bool present = false;
    };
    std::map<EventID, Entry> _listeners;
    std::deque<std::vector<EventCallback>> _posting;  // stays put while a nested post grows it
    std::size_t _postDepth = 0;
};

}  // namespace rg
