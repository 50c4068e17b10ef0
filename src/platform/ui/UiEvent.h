#pragma once
// A list of listeners a widget calls (a button's click). Listeners may add or remove listeners,
// themselves included, while it is being invoked: an invocation calls the listeners that were
// registered when it began and are still registered when their turn comes.
//
//   int id = button.onClick.AddListener([&] { Open(); });
//   button.onClick.RemoveListener(id);
//   button.onClick.RemoveAllListeners();

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rg::platform {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty listener is not added and gets 0.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot) {
            bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                          [&](const Entry& now) { return now.id == e.id; });
            if (stillThere) (*e.listener)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;  // shared so a listener removed mid-call stays alive
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace rg::platform
